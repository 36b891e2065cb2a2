/*
 * Ties the number and five text lines to dialog controls and supplies the factory that
 * registration passes on.
 */
#include "tables/CustText/win/CustTextDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/CustText.h"
#include "tables/CustText/CustTextTable.h"

namespace {

constexpr ControlRow Line(int k)
{
    // Control and member advance together, so the IDC_CTX_TEXT1 ids must be consecutive: Line(4)
    // binds member 5.
    return TextRow(IDC_CTX_TEXT1 + k, static_cast<uint16_t>(CTX_TEXT1 + k), kCustTextLen);
}

// Texts 1 to 5 only: text 6 is never shown.
const ControlRow kRows[] = {
    IntegerRow(IDC_CTX_ID, CTX_ID, 1, 999999999).Key(),
    Line(0), Line(1), Line(2), Line(3), Line(4),
};

}  // namespace

IRecordEditor* CreateCustTextEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterCustTextModule() { return RegisterCustTextTables(&CreateCustTextEditor); }
