/*
 * Lays out the LOG flags as twenty one-byte members and registers them as one parameter set, with
 * whatever editor the caller passes in.
 */
#include "params/LogFlags/LogFlagsSet.h"

namespace {

// A byte per member, member id = offset.
const MemberRow kRows[] = {
    ParamByte(0, 0),   ParamByte(1, 1),   ParamByte(2, 2),   ParamByte(3, 3),   ParamByte(4, 4),
    ParamByte(5, 5),   ParamByte(6, 6),   ParamByte(7, 7),   ParamByte(8, 8),   ParamByte(9, 9),
    ParamByte(10, 10), ParamByte(11, 11), ParamByte(12, 12), ParamByte(13, 13), ParamByte(14, 14),
    ParamByte(15, 15), ParamByte(16, 16), ParamByte(17, 17), ParamByte(18, 18), ParamByte(19, 19),
};


} // namespace

const CMemberTable kLogFlagsMembers(kRows, kNoKeyMember);

// Parameter 1600 + k carries member k, so 1607 is member 7; the Transmit state keeps its default,
// on.
const ParamSpan kLogFlagsSpans[1] = {{1600, LFL_WHERE, 20}};

bool RegisterLogFlagsSet(EcrEditorFactory editor)
{
    return RegisterParamSet(
        {TT_LOG_FLAGS, &CreateParamSetTable<CLogFlagsTable>, &kLogFlagsMembers, kLogFlagsSpans, 1}, editor);
}
