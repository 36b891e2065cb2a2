// The service mode parameters (TT_SERVICE_MODE, "smp"): what the service
// technician decides for the register: the application mode, what program
// mode may change, drawer, printing and switch-off rules, reports and a few
// keyboard options. Thirty members, all bytes but the direct key step and
// the "fast bill" number; list members hold the position of the chosen item.
//
// Parameters 1450-1475 carry members 0-25; the application mode (1450) is
// read from the register and never sent. Members 26-29 are kept in files
// only.
#pragma once

#include "params/ParamSet.h"

enum ServiceModeMember : uint16_t {
    SMP_APP_MODE = 0,              // "Basic Shopping", "Hold System", "Overlapping", "Restaurant "
    SMP_DATE_SETTING = 1,
    SMP_TIME_SETTING = 2,
    SMP_UPPER_LOGO = 3,
    SMP_BOTTOM_LOGO = 4,
    SMP_OPEN_DRAWER = 5,
    SMP_DECIMAL_POINT = 6,
    SMP_REG_PRINTING = 7,
    SMP_TRAINING_PRINTING = 8,
    SMP_SWITCH_OFF_REG = 9,
    SMP_SWITCH_OFF_TRAINING = 10,
    SMP_BILL_DUPLICATE = 11,
    SMP_SERVICE_PRINTING = 12,
    SMP_REPORT_PRINTING = 13,
    SMP_PO_RA_INFO = 14,
    SMP_PRICE_LEVELS = 15,
    SMP_CREDIT_REFUND = 16,
    SMP_PLU_SUR_DISC = 17,
    SMP_BILL_ITEMS = 18,
    SMP_DIRECT_KEY_STEP = 19,      // u16, 0-560
    SMP_KEY_BEEP = 20,
    SMP_FAST_BILL = 21,            // u16, 10-1000 (one implied decimal)
    SMP_CASHIER_REPORT = 22,
    SMP_INVOICE = 23,
    SMP_AUTO_LOG_OFF = 24,
    SMP_FONT_HEIGHT = 25,
    SMP_Z_REG = 26,                // files only from here on
    SMP_Z_TRAINING = 27,
    SMP_PO_RA_PRINTING = 28,
    SMP_JOURNAL_PRINT = 29,
};

constexpr uint16_t kServiceModeImageBytes = 32;
extern const CMemberTable kServiceModeMembers;
extern const ParamSpan kServiceModeSpans[2];

using CServiceModeRecord = CParamSetRecord<kServiceModeImageBytes, kServiceModeMembers>;
using CServiceModeTable = CParamSetTable<CServiceModeRecord, kServiceModeMembers, TT_SERVICE_MODE>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterServiceModeSet(EcrEditorFactory editor);
