/*
 * Lays out the program mode record, fills the defaults known only at run time and maps the members
 * to register parameters. The member table has ProgModeDefaults as its defaults hook, which picks
 * the promotional texts by g_nLanguage and takes the date and time from g_clock, a pointer shared
 * by the whole program that SetProgModeClock swaps. While that pointer is null, LocalTimeNow is
 * used.
 */
#include "params/ProgMode/ProgModeSet.h"

#include "records/ClockText.h"
#include "records/Language.h"

namespace {

// Byte-packed in member order; the texts hold their characters only.
const MemberRow kRows[] = {
    ParamByte(PMP_ECR_NUMBER, 0, 1),
    ParamText(PMP_DATE, 1, kProgModeClockDigits, nullptr, MR_EXACT_TEXT),
    ParamText(PMP_TIME, 7, kProgModeClockDigits, nullptr, MR_EXACT_TEXT),
    ParamByte(PMP_DOCUMENT_NUMBER, 13, 0),
    ParamByte(PMP_CUSTOMER_NUMBER, 14, 0),
    ParamByte(PMP_RA_AFTER_REPORT, 15, 0),
    ParamByte(PMP_PO_BEFORE_REPORT, 16, 0),
    ParamByte(PMP_SUBTOTAL_KEY, 17, 0),
    ParamByte(PMP_PRINT_SUBTOTAL, 18, 0),
    ParamByte(PMP_MULTIPLE_QTY, 19, 1),
    ParamByte(PMP_FRACTIONAL_QTY, 20, 1),
    ParamByte(PMP_UNIT_PRICE, 21, 0),
    ParamText(PMP_NAME, 22, kProgModeNameLen),
    ParamByte(PMP_IDLE_DISPLAY, 42, 0),
    ParamByte(PMP_IDLE_TIME, 43, 20),
    ParamText(PMP_PROMO1, 44, kProgModePromo1Len),
    ParamText(PMP_PROMO2, 64, kProgModePromo2Len),
    ParamByte(PMP_PAPER_TYPE, 164, 0),
};

// The promotional texts by language (Czech in Windows-1250).
struct PromoTexts {
    const char* first;
    const char* second;
};
PromoTexts PromoFor(int language)
{
    switch (language) {
    case 2:
        // The literal is split after \xF8 because a hex escape takes in every hex digit that
        // follows it, and the e of the next piece would become part of the escape.
        return {"Vitajte",
                "Jsem Norva 900rk - najlep\x9A\xED registra\xE8n\xED pokladna. P\xF8"
                "eju p\xEC"
                "kn\xFD den"};
    case 4:
        return {"BINE  ATI  VENIT", "I AM NORVA 900RK-THE BEST CASH REGISTER. HAVE A NICE DAY."};
    default:
        return {"WELCOME", "I AM NORVA 900RK.THE BEST CASH REGISTER. HAVE A NICE DAY"};
    }
}

ProgModeClock g_clock = nullptr;

void ProgModeDefaults(uint8_t* image)
{
    const PromoTexts promo = PromoFor(g_nLanguage);
    kProgModeMembers.SetText(image, PMP_PROMO1, promo.first);
    kProgModeMembers.SetText(image, PMP_PROMO2, promo.second);
    // The clock is read once, so date and time belong to the same moment even around midnight.
    // tm_mon counts from 0 and tm_year from 1900: day 7, month 2, year 125 are passed on as 7, 3,
    // 2025 and give "070325".
    const std::tm t = g_clock ? g_clock() : LocalTimeNow();
    kProgModeMembers.SetText(image, PMP_DATE, FormatClockDate(t.tm_mday, t.tm_mon + 1, t.tm_year + 1900));
    kProgModeMembers.SetText(image, PMP_TIME, FormatClockTime(t.tm_hour, t.tm_min, t.tm_sec));
}


} // namespace

const CMemberTable kProgModeMembers(kRows, kNoKeyMember, MemberTableHooks{&ProgModeDefaults, nullptr});

// Together the spans cover members 0-17 once each. In the third, parameter 1400 + k carries member
// 3 + k, so the idle time, member 14, is parameter 1411.
const ParamSpan kProgModeSpans[5] = {
    {351, PMP_ECR_NUMBER, 1},
    {401, PMP_DATE, 2},
    {1400, PMP_DOCUMENT_NUMBER, 12},   // 1400-1408 the cash options, 1409 the name, 1410-1411 the display
    {1662, PMP_PROMO1, 2},
    {458, PMP_PAPER_TYPE, 1},          // the fiscal core's paper type too
};

int CProgModeRecord::SetDate(const std::string& ddmmyy)
{
    // Only the length is tested here, not whether the characters form a real date.
    if (ddmmyy.size() != kProgModeClockDigits)
        return RC_FAILED;
    SetText(PMP_DATE, ddmmyy);
    return RC_OK;
}

int CProgModeRecord::SetTime(const std::string& hhmmss)
{
    if (hhmmss.size() != kProgModeClockDigits)
        return RC_FAILED;
    SetText(PMP_TIME, hhmmss);
    return RC_OK;
}

ProgModeClock SetProgModeClock(ProgModeClock clock)
{
    ProgModeClock old = g_clock;
    g_clock = clock;
    return old;
}

bool RegisterProgModeSet(EcrEditorFactory editor)
{
    return RegisterParamSet(
        {TT_PROG_MODE, &CreateParamSetTable<CProgModeTable>, &kProgModeMembers, kProgModeSpans, 5}, editor);
}
