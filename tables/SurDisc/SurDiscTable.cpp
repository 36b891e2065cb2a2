#include "tables/SurDisc/SurDiscTable.h"

#include "records/TableSeams.h"

// id, offset, type, length, caption, rule, min, max, default
const MemberRow kSurDiscRows[kSurDiscMemberCount] = {
    {SD_ID, 0, MT_BYTE, 1, 3300, MR_CONVERT, 0, 0, 1},
    {SD_TEXT, 1, MT_TEXT, kSurDiscTextLen, 3301},
    {SD_LIMIT, 21, MT_BYTE, 1, 3302, MR_CONVERT, 0, 0, 1},
    {SD_KIND, 22, MT_BYTE, 1, 3303},
    {SD_TYPE, 23, MT_BYTE, 1, 3304, MR_CONVERT, 0, 0, 1},
    {SD_SINGLE_ITEM, 24, MT_BYTE, 1, 3305, MR_CONVERT, 0, 0, 1},
    {SD_SUBTOTAL, 25, MT_BYTE, 1, 3306, MR_CONVERT, 0, 0, 1},
    {SD_VALUE, 26, MT_AMOUNT, 8, 3307},
    {SD_DAILY_QTY, 34, MT_QUANTITY, 8, 3308},
    {SD_DAILY_VALUE, 42, MT_AMOUNT, 8, 3309},
    {SD_MONTHLY_QTY, 50, MT_QUANTITY, 8, 3310},
    {SD_MONTHLY_VALUE, 58, MT_AMOUNT, 8, 3311},
};

const CMemberTable kSurDiscMembers(kSurDiscRows, SD_ID);
const MemberListInfo kSurDiscList = {kSurDiscMembers, SD_TEXT, "AD", false};

// field, member, type, length, use, Display, Print, Transmit, Receive, report
// The register's value is its field 9 and its counters fields 10 to 13;
// fields 7 and 8 are not used.
#define SD_FLAG_ROW(id) {id, id, MT_BYTE, 1, 1, 2, 0, 1, 1, 0}
#define SD_COUNTER_ROW(field, member, type) {field, member, type, 8, 1, 2, 2, 2, 2, 3}
const EcrAttrRow kSurDiscEcrRows[kSurDiscEcrRowCount] = {
    {0, SD_ID, MT_BYTE, 1, 1, 3, 3, 3, 3, 3},
    {1, SD_TEXT, MT_TEXT, kSurDiscTextLen, 1, 3, 1, 1, 1, 1},
    SD_FLAG_ROW(2), SD_FLAG_ROW(3), SD_FLAG_ROW(4), SD_FLAG_ROW(5), SD_FLAG_ROW(6),
    {7, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {8, 0, MT_BYTE, 1, 0, 2, 2, 2, 2, 2},
    {9, SD_VALUE, MT_AMOUNT, 8, 1, 3, 0, 1, 1, 1},
    SD_COUNTER_ROW(10, SD_DAILY_QTY, MT_QUANTITY),
    SD_COUNTER_ROW(11, SD_DAILY_VALUE, MT_AMOUNT),
    SD_COUNTER_ROW(12, SD_MONTHLY_QTY, MT_QUANTITY),
    SD_COUNTER_ROW(13, SD_MONTHLY_VALUE, MT_AMOUNT),
};
#undef SD_FLAG_ROW
#undef SD_COUNTER_ROW

bool RegisterSurDiscTables(EcrEditorFactory editor)
{
    // The twin's rows are the programming table's (the type table names
    // TT_SUR_DISC as its row type).
    const TableModuleEntry entries[] = {
        {TT_SUR_DISC, &CreateListedTable<CSurDiscTable>, editor, nullptr, kSurDiscEcrRows, kSurDiscEcrRowCount,
         kSurDiscEcrRows, kSurDiscEcrRowCount, nullptr, 0, nullptr, 0},
        {TT_SUR_DISC_REPORT, &CreateListedTable<CSurDiscTable>, nullptr, nullptr, nullptr, 0, nullptr, 0, nullptr, 0,
         nullptr, 0},
    };
    return RegisterTableModule(entries, 2);
}
