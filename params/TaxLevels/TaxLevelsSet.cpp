#include "params/TaxLevels/TaxLevelsSet.h"

#include "records/Language.h"

namespace {

// A level's four members from offset 5k: the rate (u16) and three option bytes.
#define TAX_LEVEL(k, typeDefault)                                                                        \
    ParamDec2(TaxRate(k), 5 * (k)), ParamByte(TaxOption(k, 0), 5 * (k) + 2),                            \
        ParamByte(TaxOption(k, 1), 5 * (k) + 3), ParamByte(TaxOption(k, 2), 5 * (k) + 4, typeDefault)

constexpr MemberRow PasswordRow()
{
    MemberRow r = ParamText(TAX_PASSWORD, 35, kTaxPasswordLen);
    r.flags = MF_NOT_IN_FILE;
    return r;
}

const MemberRow kRows[] = {
    TAX_LEVEL(0, 1), TAX_LEVEL(1, 0), TAX_LEVEL(2, 0), TAX_LEVEL(3, 0),
    TAX_LEVEL(4, 0), TAX_LEVEL(5, 0), TAX_LEVEL(6, 0),
    PasswordRow(),
    ParamByte(TAX_PRINT_SIDE, 68, 0),
};

#undef TAX_LEVEL

// The rates by language: Romanian 19.00 % on level 1 only; the others
// 10.00, 23.00 and 100.00 % on levels 3 to 6 (level N 0 in both).
void TaxDefaults(uint8_t* image)
{
    const bool romanian = g_nLanguage == 4;
    for (int level = 1; level < kTaxLevels; ++level) {
        int64_t rate = level == 1 ? (romanian ? 1900 : 1000) : level == 2 ? 2300 : 10000;
        kTaxMembers.SetNumber(image, TaxRate(level), romanian && level > 1 ? 0 : rate);
    }
}

} // namespace

const CMemberTable kTaxMembers(kRows, kNoKeyMember, MemberTableHooks{&TaxDefaults, nullptr});

const ParamSpan kTaxSpans[1] = {{151, TAX_RATE_N, TAX_LEVEL_MEMBERS}};

// Function 41: the password, the print side, then the 28 level members.
const ParamSpan kTaxArguments[2] = {{0, TAX_PASSWORD, 2}, {2, TAX_RATE_N, TAX_LEVEL_MEMBERS}};

bool RegisterTaxLevelsSet(EcrEditorFactory editor)
{
    static const EcrAttrRow kResults[] = {kFunctionStatusRow};
    return RegisterParamSet({TT_TAX, &CreateParamSetTable<CTaxTable>, &kTaxMembers, kTaxSpans, 1, kTaxArguments,
                             2, kResults, 1},
                            editor);
}
