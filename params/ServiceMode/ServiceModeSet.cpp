/*
 * Lays out the service mode record with its fixed defaults, maps its members to register
 * parameters and registers the set with the editor given. The offsets leave no gaps, so the two
 * word members, at 19 and 22, put their followers at 21 and 24; changing a member's size moves
 * every offset after it.
 */
#include "params/ServiceMode/ServiceModeSet.h"

namespace {

// Byte-packed in member order; no default depends on the language.
const MemberRow kRows[] = {
    ParamByte(SMP_APP_MODE, 0, 0),
    ParamByte(SMP_DATE_SETTING, 1, 1),
    ParamByte(SMP_TIME_SETTING, 2, 1),
    ParamByte(SMP_UPPER_LOGO, 3, 1),
    ParamByte(SMP_BOTTOM_LOGO, 4, 1),
    ParamByte(SMP_OPEN_DRAWER, 5, 1),
    ParamByte(SMP_DECIMAL_POINT, 6, 0),
    ParamByte(SMP_REG_PRINTING, 7, 0),
    ParamByte(SMP_TRAINING_PRINTING, 8, 1),
    ParamByte(SMP_SWITCH_OFF_REG, 9, 0),
    ParamByte(SMP_SWITCH_OFF_TRAINING, 10, 0),
    ParamByte(SMP_BILL_DUPLICATE, 11, 1),
    ParamByte(SMP_SERVICE_PRINTING, 12, 1),
    ParamByte(SMP_REPORT_PRINTING, 13, 1),
    ParamByte(SMP_PO_RA_INFO, 14, 1),
    ParamByte(SMP_PRICE_LEVELS, 15, 1),
    ParamByte(SMP_CREDIT_REFUND, 16, 0),
    ParamByte(SMP_PLU_SUR_DISC, 17, 0),
    ParamByte(SMP_BILL_ITEMS, 18, 3),
    ParamWord(SMP_DIRECT_KEY_STEP, 19, 52),
    ParamByte(SMP_KEY_BEEP, 21, 1),
    ParamWord(SMP_FAST_BILL, 22, 990),
    ParamByte(SMP_CASHIER_REPORT, 24, 0),
    ParamByte(SMP_INVOICE, 25, 0),
    ParamByte(SMP_AUTO_LOG_OFF, 26, 0),
    ParamByte(SMP_FONT_HEIGHT, 27, 1),
    ParamByte(SMP_Z_REG, 28, 0),
    ParamByte(SMP_Z_TRAINING, 29, 0),
    ParamByte(SMP_PO_RA_PRINTING, 30, 0),
    ParamByte(SMP_JOURNAL_PRINT, 31, 0),
};


} // namespace

// There is no defaults hook here, so the defaults are the constants in the rows, such as 52 for
// the direct key step.
const CMemberTable kServiceModeMembers(kRows, kNoKeyMember);

// Two spans are needed because the Transmit state belongs to a whole span. The second covers
// parameters 1451-1475, one for each member number from SMP_DATE_SETTING on.
const ParamSpan kServiceModeSpans[2] = {
    {1450, SMP_APP_MODE, 1, kParamOff},   // the application mode is only read
    {1451, SMP_DATE_SETTING, 25},
};

bool RegisterServiceModeSet(EcrEditorFactory editor)
{
    return RegisterParamSet({TT_SERVICE_MODE, &CreateParamSetTable<CServiceModeTable>, &kServiceModeMembers,
                             kServiceModeSpans, 2},
                            editor);
}
