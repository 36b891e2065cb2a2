#include "tables/AddText/win/AddTextDlg.h"

#include "records/win/RecordEditorFactory.h"
#include "resources/AddText.h"
#include "tables/AddText/AddTextTable.h"

namespace {

const ControlRow kRows[] = {
    ByteRow(IDC_ATX_ID, ATX_ID, 1, 255).Key(),
    TextRow(IDC_ATX_TEXT, ATX_TEXT, kAddTextLen),
};

}  // namespace

CAddTextDlg::CAddTextDlg(CWnd* parent)
    : CRecordNavDlg(IDD_ADD_TEXT, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]), parent)
{
}

bool RegisterAddTextModule() { return RegisterAddTextTables(&CreateRecordEditor<CAddTextDlg>); }
