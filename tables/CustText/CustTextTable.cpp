/*
 * Defines the customer-text record and its register rows, and registers the table type. One member
 * table gives the layout that the list and the register rows refer to by member id, and
 * InitNewRecord fills the texts of a new record.
 */
#include "tables/CustText/CustTextTable.h"

namespace {

constexpr MemberRow Line(uint16_t k)
{
    // The texts follow the 4-byte number without gaps: k = 5 gives member 6 at offset 4 + 24 * 5 =
    // 124, caption 3816.
    return {static_cast<uint16_t>(CTX_TEXT1 + k), static_cast<uint16_t>(4 + kCustTextLen * k), MT_TEXT,
            kCustTextLen, 3811u + k};
}

// id, offset, type, length, caption, rule, min, max, default: all taken as
// they come.
const MemberRow kRows[kCustTextMemberCount] = {
    {CTX_ID, 0, MT_DWORD, 4, 3810, MR_CONVERT, 0, 0, 1},
    Line(0), Line(1), Line(2), Line(3), Line(4), Line(5),
};

}  // namespace

const CMemberTable kCustTextMembers(kRows, CTX_ID);
// No single name member or default name is given here; InitNewRecord sets all six lines instead.
const MemberListInfo kCustTextList = {kCustTextMembers, -1, nullptr, false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
const EcrAttrRow kCustTextEcrRows[kCustTextEcrRowCount] = {
    {0, CTX_ID, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {1, 1, MT_TEXT, kCustTextLen, 1, 3, 1, 1, 1, 1},
    {2, 2, MT_TEXT, kCustTextLen, 1, 3, 1, 1, 1, 1},
    {3, 3, MT_TEXT, kCustTextLen, 1, 3, 1, 1, 1, 1},
    {4, 4, MT_TEXT, kCustTextLen, 1, 3, 1, 1, 1, 1},
    {5, 5, MT_TEXT, kCustTextLen, 1, 3, 1, 1, 1, 1},
};

ResultCode CCustTextTable::InitNewRecord(CRecord* record)
{
    CMemberRecord* r = record ? record->AsMemberRecord() : nullptr;
    // A null record, or one that is no member record, is left alone and still returns RC_OK.
    if (r) {
        for (uint16_t k = 0; k < kCustTextLines; ++k)
            r->SetText(static_cast<uint16_t>(CTX_TEXT1 + k), "CUSTTEXT");
    }
    return RC_OK;
}

bool RegisterCustTextTables(EcrEditorFactory editor)
{
    const TableModuleEntry entry = {TT_CUST_TEXT, &CreateListedTable<CCustTextTable>, editor, nullptr,
                                    kCustTextEcrRows, kCustTextEcrRowCount, kCustTextEcrRows,
                                    kCustTextEcrRowCount, nullptr, 0, nullptr, 0};
    return RegisterTableModule(&entry, 1);
}
