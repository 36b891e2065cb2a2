// The tax levels (TT_TAX, "tax", "Tax rates"): level N and levels 1 to 6,
// each a rate in hundredths of a percent (1000 is 10.00 %) and three
// options (flag 0 "VAT" 1 "TAX", counting method 0 "at the end of day"
// 1 "at the end of receipt", type 0 "normal" 1 "non-taxable tax level"),
// then the password typed for the register and the print side (0 "on both
// sides", 1 "on left side").
//
// The register reports the 28 level members as parameters 151-178 and
// takes the whole set only through its function 41: the password, the
// print side, then the 28 level members, with the function's status as its
// one result (kept in no member). The password is never kept in a file.
#pragma once

#include "params/ParamSet.h"

enum TaxMember : uint16_t {
    TAX_RATE_N = 0,          // level k (0 for N): rate 4k, flag 4k+1, counting 4k+2, type 4k+3
    TAX_FLAG_N = 1,
    TAX_COUNTING_N = 2,
    TAX_TYPE_N = 3,
    TAX_LEVEL_MEMBERS = 28,
    TAX_PASSWORD = 28,       // text 33, never in a file
    TAX_PRINT_SIDE = 29,
};

constexpr int kTaxLevels = 7;                 // N and 1-6
constexpr uint16_t kTaxPasswordLen = 33;
constexpr uint16_t kTaxImageBytes = 69;
constexpr uint16_t TaxRate(int level) { return static_cast<uint16_t>(4 * level); }
constexpr uint16_t TaxOption(int level, int option) { return static_cast<uint16_t>(4 * level + 1 + option); }

extern const CMemberTable kTaxMembers;
extern const ParamSpan kTaxSpans[1];
extern const ParamSpan kTaxArguments[2];

using CTaxRecord = CParamSetRecord<kTaxImageBytes, kTaxMembers>;
using CTaxTable = CParamSetTable<CTaxRecord, kTaxMembers, TT_TAX>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterTaxLevelsSet(EcrEditorFactory editor);
