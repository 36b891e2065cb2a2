#include "params/FiscCore/FiscCoreSet.h"

#include "records/Language.h"

namespace {

constexpr MemberRow Flagged(MemberRow r, MemberFlags flags)
{
    r.flags = static_cast<MemberFlags>(r.flags | flags);
    return r;
}

constexpr int64_t kUnitPriceDecimals[] = {0, 1, 2, 3, 255};
constexpr int64_t kRateFormats[] = {0, 1, 255};

// In file order; the image is byte-packed in the same order. Defaults of
// the English module (and of any language without its own).
const MemberRow kRows[] = {
    ParamByte(FCP_PRICE_DECIMALS, 0, 2),
    ParamByte(FCP_TAX_DECIMALS, 1, 2),
    ParamByte(FCP_TOTAL_DECIMALS, 2, 2),
    ParamByte(FCP_DISPLAY_DECIMALS, 3, 2),
    ParamByte(FCP_PRICE_ROUNDING, 4, 0),
    ParamByte(FCP_TAX_ROUNDING, 5, 0),
    ParamByte(FCP_TOTAL_ROUNDING, 6, 0),
    ParamByte(FCP_NEGATIVE_DRAWER, 7, 1),
    ParamByte(FCP_TAX_SYSTEM, 8, 0),
    ParamByte(FCP_TEXT_POSITION, 9, 1),
    ParamText(FCP_CURRENCY_TEXT, 10, kFiscCoreTextLen, "$"),
    ValueSetMember(ParamByte(FCP_UNIT_PRICE_DECIMALS, 13, 255), kUnitPriceDecimals),
    ParamAmount(FCP_EXCHANGE_RATE, 14, 900),
    ParamByte(FCP_SEC_ACTIVE, 22, 1),
    ParamByte(FCP_SEC_TOTAL_DECIMALS, 23, 2),
    ParamByte(FCP_SEC_DISPLAY_DECIMALS, 24, 2),
    ParamByte(FCP_SEC_TOTAL_ROUNDING, 25, 0),
    ParamByte(FCP_SEC_NEGATIVE_DRAWER, 26, 1),
    ParamByte(FCP_SEC_TEXT_POSITION, 27, 0),
    ParamText(FCP_SEC_CURRENCY_TEXT, 28, kFiscCoreTextLen, "EUR"),
    ParamByte(FCP_RATE_EXPONENT, 31, 0),
    ValueSetMember(ParamByte(FCP_RATE_FORMAT, 32, 255), kRateFormats),
    ParamByte(FCP_QTY_DECIMALS, 33, 3),
    ParamByte(FCP_QTY_ROUNDING, 34, 0),
    ParamByte(FCP_PAY_OVERLOAD, 35, 0),
    ParamByte(FCP_DAILY_REPORT, 36, 0),
    ParamByte(FCP_ZERO_SUBTOTAL, 37, 0),
    ParamByte(FCP_TRAINING_PRINTING, 38, 1),
    ParamByte(FCP_REG_PRINTING, 39, 0),
    ParamByte(FCP_OTHER_CURRENCY, 40, 1),
    ParamByte(FCP_STOCK_AFTER_SALE, 41, 1),
    ParamByte(FCP_NEGATIVE_DAILY, 42, 0),
    ParamByte(FCP_BAN_ZERO_PRICE, 43, 0),
    ParamByte(FCP_RECEIPT_COUNTING, 44, 0),
    ParamByte(FCP_TRAINING_COUNTING, 45, 0),
    ParamByte(FCP_UNPRINTED_COUNTING, 46, 0),
    ParamByte(FCP_INVOICES_REG, 47, 0),
    ParamByte(FCP_INVOICES_TRAINING, 48, 0),
    ParamByte(FCP_NON_FISCAL_CHAR, 49, 0),
    ParamByte(FCP_RECEIPT_FONT, 50, 0),
    ParamByte(FCP_JOURNAL_FONT, 51, 0),
    ParamByte(FCP_RECEIPT_HEIGHT, 52, 1),
    ParamByte(FCP_JOURNAL_HEIGHT, 53, 0),
    ParamByte(FCP_CHARS_PER_LINE, 54, 0),
    ParamByte(FCP_INTERNAL_DISPLAY, 55, 1),
    ParamByte(FCP_CUSTOMER_DISPLAY, 56, 0),
    ParamByte(FCP_CUTTER, 57, 0),
    ParamByte(FCP_HARDWARE_VALUE, 58, 1),
    ParamByte(FCP_HEAD_RESISTANCE, 59, 0),
    ParamByte(FCP_PAPER_TYPE, 60, 0),
    ParamByte(FCP_INTERRUPTED_REPORT, 61, 1),
    ParamByte(FCP_REPORT_PRINTING, 62, 1),
    ParamByte(FCP_REPORT_DECIMALS, 63, 4),
    ScaledMember(ParamQuantity(FCP_LIMIT_QUANTITY, 64, 1000000000), 10),
    ParamAmount(FCP_LIMIT_UNIT_PRICE, 72, 10000000000000),
    ParamAmount(FCP_LIMIT_PLU_TOTAL, 80, 10000000000000),
    ParamAmount(FCP_LIMIT_SALE, 88, 100000000000000),
    ParamAmount(FCP_LIMIT_DAILY, 96, 100000000000000),
    ParamAmount(FCP_LIMIT_GT, 104, 45000000000000000),
    ParamByte(FCP_TAX_INFO, 112, 1),
    ParamByte(FCP_FORMAT_VALUE, 113, 0),
    ParamByte(FCP_DECIMAL_SEPARATOR, 114, 0),
    ParamByte(FCP_PRINT_THOUSANDS, 115, 0),
    ParamByte(FCP_DISPLAY_THOUSANDS, 116, 1),
    ParamByte(FCP_TIME_DATE_PLACE, 117, 0),
    ParamByte(FCP_PRINT_TIME, 118, 0),
    ParamByte(FCP_DATE_FORMAT, 119, 1),
    ParamByte(FCP_TAX_ASSIGNMENT, 120, 1),
    ParamByte(FCP_UNIT_PRICE_PRINT, 121, 0),
    ParamByte(FCP_DUPLICATE_TITLE, 122, 1),
    ParamByte(FCP_PLU_PRINTING, 123, 0),
    ParamByte(FCP_PLU_NUMBER, 124, 0),
    ParamByte(FCP_EQUALS_SIGN, 125, 1),
    ParamByte(FCP_TAX_INFO_FORMAT, 126, 0),
    ParamByte(FCP_TAXABLE_REPORT, 127, 1),
    ParamByte(FCP_NET_REPORT, 128, 1),
    ParamByte(FCP_TAX_REPORT, 129, 1),
    ParamByte(FCP_PRINT_COURSE, 130, 1),
    Flagged(ParamText(FCP_PASSWORD, 131, kFiscCorePasswordLen), MF_NOT_IN_FILE),
    // Newer than the files above: a file without it still loads (members
    // are matched by id).
    ParamByte(FCP_NEGATIVE_SALE, 164, 0),
    Flagged(ParamByte(FCP_PRINT_SIDE, 165, 0), MF_NO_DESC),
};

// The members whose defaults the Czech (2) and Romanian (4) modules change.
struct LanguageDefault {
    uint16_t member;
    int64_t czech;
    int64_t romanian;
};
const LanguageDefault kLanguageDefaults[] = {
    {FCP_PRICE_DECIMALS, 1, 2},     {FCP_TAX_DECIMALS, 1, 2},      {FCP_TOTAL_DECIMALS, 1, 2},
    {FCP_TAX_ROUNDING, 2, 0},       {FCP_NEGATIVE_DRAWER, 1, 0},   {FCP_TEXT_POSITION, 0, 0},
    {FCP_EXCHANGE_RATE, 42231, 900}, {FCP_DAILY_REPORT, 0, 24},    {FCP_NEGATIVE_DAILY, 0, 2},
    {FCP_RECEIPT_COUNTING, 0, 3},   {FCP_NON_FISCAL_CHAR, 0, 1},   {FCP_INTERRUPTED_REPORT, 0, 1},
    {FCP_DECIMAL_SEPARATOR, 1, 1},  {FCP_DATE_FORMAT, 0, 0},       {FCP_TAX_ASSIGNMENT, 1, 2},
    {FCP_DUPLICATE_TITLE, 0, 0},    {FCP_PLU_NUMBER, 0, 1},        {FCP_EQUALS_SIGN, 1, 0},
};

void FiscCoreDefaults(uint8_t* image)
{
    if (g_nLanguage != 2 && g_nLanguage != 4)
        return;
    const bool czech = g_nLanguage == 2;
    for (const LanguageDefault& d : kLanguageDefaults)
        kFiscCoreMembers.SetNumber(image, d.member, czech ? d.czech : d.romanian);
    kFiscCoreMembers.SetText(image, FCP_CURRENCY_TEXT, czech ? "K\xC8" : "LEI");   // "KČ" in Windows-1250
}

// The fiscal core's parameters; members 0-10, 25, 26, 45, 49, 58, 75, 76
// and 79 are never transferred.
const ParamSpan kFiscCoreSpans[] = {
    {51, FCP_EXCHANGE_RATE, 9},
    {621, FCP_RATE_FORMAT, 1},
    {101, FCP_QTY_DECIMALS, 3},
    {105, FCP_DAILY_REPORT, 2},
    {109, FCP_OTHER_CURRENCY, 1},
    {111, FCP_STOCK_AFTER_SALE, 3},
    {114, FCP_NEGATIVE_SALE, 1},
    {352, FCP_RECEIPT_COUNTING, 5},
    {451, FCP_NON_FISCAL_CHAR, 5},
    {457, FCP_HEAD_RESISTANCE, 2},
    {459, FCP_CHARS_PER_LINE, 4, kParamOff},   // the register's hardware, only read
    {501, FCP_INTERRUPTED_REPORT, 1},
    {503, FCP_REPORT_DECIMALS, 1},
    {551, FCP_LIMIT_QUANTITY, 6},
    {601, FCP_TAX_INFO, 1},
    {603, FCP_DECIMAL_SEPARATOR, 8},
    {612, FCP_DUPLICATE_TITLE, 8},
};

// The master currency settings: parameters 1-11, members 0-10.
const ParamSpan kMasterCurrencySpans[] = {
    {1, FCP_PRICE_DECIMALS, 11},
};

} // namespace

const CMemberTable kFiscCoreMembers(kRows, kNoKeyMember, MemberTableHooks{&FiscCoreDefaults, nullptr});

bool RegisterFiscCoreSets(EcrEditorFactory editor)
{
    const ParamSetModule sets[] = {
        {TT_FISC_CORE, &CreateParamSetTable<CFiscCoreTable>, &kFiscCoreMembers, kFiscCoreSpans,
         static_cast<int>(sizeof kFiscCoreSpans / sizeof kFiscCoreSpans[0])},
        {TT_MASTER_CURRENCY, &CreateParamSetTable<CFiscCoreTable>, &kFiscCoreMembers, kMasterCurrencySpans, 1},
    };
    return RegisterParamSets(sets, 2, editor);
}
