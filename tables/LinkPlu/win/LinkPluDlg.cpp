/*
 * Ties each control of the linked-PLU dialog to a member of the record and registers the table
 * with an editor built from these rows.
 */
#include "tables/LinkPlu/win/LinkPluDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/LinkPlu.h"
#include "tables/LinkPlu/LinkPluTable.h"

namespace {

constexpr int64_t kU32Max = 4294967295;

// The control ids must run on without a gap, as the members do: k = 5 is member 7.
constexpr ControlRow Linked(int k)
{
    return IntegerRow(IDC_LPL_LINKED1 + k, static_cast<uint16_t>(LPL_LINKED1 + k), 0, kU32Max);
}

const ControlRow kRows[] = {
    IntegerRow(IDC_LPL_ID, LPL_ID, 1, 65535).Key(),
    IntegerRow(IDC_LPL_MASTER, LPL_MASTER, 0, kU32Max),
    Linked(0), Linked(1), Linked(2), Linked(3), Linked(4), Linked(5),
};

}  // namespace

IRecordEditor* CreateLinkPluEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterLinkPluModule() { return RegisterLinkPluTables(&CreateLinkPluEditor); }
