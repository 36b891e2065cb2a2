/*
 * Ties the forty memory range members to digit fields through a row table and registers the set
 * with this dialog as its editor.
 */
#include "params/MemRanges/win/MemRangesDlg.h"

#include "params/MemRanges/MemRangesSet.h"
#include "resources/ParamMemRanges.h"

namespace {

constexpr ParamControl I = ParamControl::Integer;
constexpr int64_t kUnsigned = 0xFFFFFFFF;

// Pair k: its set-ID field and its range field (the range keeps 16 bits).
#define PAIR(k, idControl)                                          \
    {idControl, MemRangeIdMember(k), I, 0, 255},                    \
    {idControl + 1, MemRangeMember(k), I, 0, kUnsigned}

// PAIR(3, 1051) puts member 6, a set ID, in control 1051 and member 7, its range, in 1052. The
// control ids have a gap, pair 17 ending at 1080 and pair 18 starting at 1083, so each pair states
// its own.
const ParamControlRow kControls[] = {
    PAIR(0, 1045),  PAIR(1, 1047),  PAIR(2, 1049),  PAIR(3, 1051),  PAIR(4, 1053),
    PAIR(5, 1055),  PAIR(6, 1057),  PAIR(7, 1059),  PAIR(8, 1061),  PAIR(9, 1063),
    PAIR(10, 1065), PAIR(11, 1067), PAIR(12, 1069), PAIR(13, 1071), PAIR(14, 1073),
    PAIR(15, 1075), PAIR(16, 1077), PAIR(17, 1079), PAIR(18, 1083), PAIR(19, 1085),
};

#undef PAIR

} // namespace

CMemRangesDlg::CMemRangesDlg(CWnd* parent) : CParamSetDlg(IDD_PARAM_MEM_RANGES, kControls, parent) {}

bool RegisterMemRangesModule() { return RegisterMemRangesSet(&CreateParamSetEditor<CMemRangesDlg>); }
