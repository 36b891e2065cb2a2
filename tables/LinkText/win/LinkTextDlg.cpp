/*
 * Ties each control of the link-text dialog to a member of the record and registers the table with
 * an editor built from these rows.
 */
#include "tables/LinkText/win/LinkTextDlg.h"

#include "records/win/RowsNavEditor.h"
#include "resources/LinkText.h"
#include "tables/LinkText/LinkTextTable.h"

namespace {

// The largest value the master's four bytes hold; it needs the 64-bit type because a signed 32-bit
// number ends at 2147483647.
constexpr int64_t kU32Max = 4294967295;

// A text number is a u16 member: the row refuses what it cannot hold.
constexpr ControlRow Linked(int k)
{
    return IntegerRow(IDC_LTX_LINKED1 + k, static_cast<uint16_t>(LTX_LINKED1 + k), 0, 65535);
}

const ControlRow kRows[] = {
    IntegerRow(IDC_LTX_ID, LTX_ID, 1, 65535).Key(),
    IntegerRow(IDC_LTX_MASTER, LTX_MASTER, 0, kU32Max),
    Linked(0), Linked(1), Linked(2), Linked(3), Linked(4), Linked(5),
};

}  // namespace

IRecordEditor* CreateLinkTextEditor(void* parentWindow, int templateId)
{
    return CreateRowsNavEditor(parentWindow, templateId, kRows);
}

bool RegisterLinkTextModule() { return RegisterLinkTextTables(&CreateLinkTextEditor); }
