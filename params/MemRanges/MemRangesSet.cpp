#include "params/MemRanges/MemRangesSet.h"

namespace {

// Twenty {set ID, range} pairs of three bytes: PLU, "DTP", surcharge and
// discount, payment, cashier, table, customer, bill items, bill, DPT group,
// link PLU, promotion, unit, descriptive text, link text, direct key,
// additive text, customer text, promo, cashier payments. The register
// gives no default for the last pair: it starts at zero.
const MemberRow kRows[] = {
    ParamByte(0, 0, 0),    ParamWord(1, 1, 1000),
    ParamByte(2, 3, 1),    ParamWord(3, 4, 16),
    ParamByte(4, 6, 2),    ParamWord(5, 7, 7),
    ParamByte(6, 9, 3),    ParamWord(7, 10, 12),
    ParamByte(8, 12, 4),   ParamWord(9, 13, 6),
    ParamByte(10, 15, 5),  ParamWord(11, 16, 99),
    ParamByte(12, 18, 6),  ParamWord(13, 19, 20),
    ParamByte(14, 21, 7),  ParamWord(15, 22, 500),
    ParamByte(16, 24, 8),  ParamWord(17, 25, 100),
    ParamByte(18, 27, 9),  ParamWord(19, 28, 8),
    ParamByte(20, 30, 10), ParamWord(21, 31, 50),
    ParamByte(22, 33, 11), ParamWord(23, 34, 0),
    ParamByte(24, 36, 12), ParamWord(25, 37, 8),
    ParamByte(26, 39, 13), ParamWord(27, 40, 20),
    ParamByte(28, 42, 14), ParamWord(29, 43, 50),
    ParamByte(30, 45, 15), ParamWord(31, 46, 160),
    ParamByte(32, 48, 16), ParamWord(33, 49, 10),
    ParamByte(34, 51, 17), ParamWord(35, 52, 1),
    ParamByte(36, 54, 18), ParamWord(37, 55, 0),
    ParamByte(38, 57, 0),  ParamWord(39, 58, 0),
};


} // namespace

const CMemberTable kMemRangesMembers(kRows, kNoKeyMember);

// Received only: the Transmit state is off in every row.
const ParamSpan kMemRangesSpans[1] = {{1250, 0, 2 * kMemRangePairs, kParamOff}};

bool RegisterMemRangesSet(EcrEditorFactory editor)
{
    return RegisterParamSet({TT_MEM_RANGES, &CreateParamSetTable<CMemRangesTable>, &kMemRangesMembers, kMemRangesSpans, 1},
                            editor);
}
