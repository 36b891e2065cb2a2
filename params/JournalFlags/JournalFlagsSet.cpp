#include "params/JournalFlags/JournalFlagsSet.h"

#include <array>

namespace {

constexpr MemberPart kKindParts[] = {{JFL_STORE_BINARY, 1, 1}, {JFL_STORE_TEXT, 0, 1}};
constexpr uint16_t kRowCount = JFL_LAST_DETAIL + 1;   // 55 members and the journal kind

// The line length, the occupancy, then a byte per flag: member 2 at 3,
// member 3 at 4, member k from 5 on at k.
constexpr std::array<MemberRow, kRowCount> MakeRows()
{
    std::array<MemberRow, kRowCount> rows{};
    rows[0] = ParamByte(JFL_LINE_LENGTH, 0, 21);
    rows[1] = ParamDec2(JFL_OCCUPANCY, 1, 8000);
    rows[2] = ParamByte(JFL_STORE_BINARY, 3);
    rows[3] = ParamByte(JFL_STORE_TEXT, 4);
    rows[4] = PackedMember(JFL_JOURNAL_KIND, kKindParts);
    for (uint16_t id = JFL_STORE_TRAINING; id <= JFL_LAST_DETAIL; ++id)
        rows[id] = ParamByte(id, id);
    return rows;
}

constexpr std::array<MemberRow, kRowCount> kRows = MakeRows();

} // namespace

const CMemberTable kJournalFlagsMembers(kRows.data(), static_cast<int>(kRows.size()), kNoKeyMember);

const ParamSpan kJournalFlagsSpans[3] = {
    {1500, JFL_LINE_LENGTH, 1, kParamOff},   // the register's own line length
    {1501, JFL_OCCUPANCY, 3},
    {1504, JFL_STORE_TRAINING, JFL_LAST_DETAIL - JFL_STORE_TRAINING + 1},
};

bool RegisterJournalFlagsSet(EcrEditorFactory editor)
{
    return RegisterParamSet({TT_JOURNAL_PARAM, &CreateParamSetTable<CJournalParamTable>, &kJournalFlagsMembers,
                             kJournalFlagsSpans, 3},
                            editor);
}
