// The program mode parameters (TT_PROG_MODE, "pmp", "System Flags" in the
// menus): what the shop itself may change: the register's date and time,
// its number and name, cash options, the printer's paper type and the two
// promotional texts with their display.
//
// The date and time are six digits each ("DDMMYY", "HHMMSS") without a
// terminator, taken from the PC's clock when the record is made; they take
// texts of exactly six characters only. The promotional texts' defaults
// follow the program's language.
#pragma once

#include <ctime>
#include <string>

#include "params/ParamSet.h"

enum ProgModeMember : uint16_t {
    PMP_ECR_NUMBER = 0,        // 1-99
    PMP_DATE = 1,              // "DDMMYY"
    PMP_TIME = 2,              // "HHMMSS"
    PMP_DOCUMENT_NUMBER = 3,   // 3-11: the cash options (0 off, 1 on)
    PMP_CUSTOMER_NUMBER = 4,
    PMP_RA_AFTER_REPORT = 5,
    PMP_PO_BEFORE_REPORT = 6,
    PMP_SUBTOTAL_KEY = 7,
    PMP_PRINT_SUBTOTAL = 8,
    PMP_MULTIPLE_QTY = 9,
    PMP_FRACTIONAL_QTY = 10,
    PMP_UNIT_PRICE = 11,
    PMP_NAME = 12,             // text 20
    PMP_IDLE_DISPLAY = 13,     // 0 "promo text", 1 "time"
    PMP_IDLE_TIME = 14,        // 0 inactive
    PMP_PROMO1 = 15,           // text 20
    PMP_PROMO2 = 16,           // text 100
    PMP_PAPER_TYPE = 17,       // 1-based, 0 not set
};

constexpr uint16_t kProgModeClockDigits = 6;
constexpr uint16_t kProgModeNameLen = 20;
constexpr uint16_t kProgModePromo1Len = 20;
constexpr uint16_t kProgModePromo2Len = 100;
constexpr uint16_t kProgModeImageBytes = 165;
extern const CMemberTable kProgModeMembers;
extern const ParamSpan kProgModeSpans[5];

class CProgModeRecord : public CParamSetRecord<kProgModeImageBytes, kProgModeMembers> {
public:
    using CParamSetRecord::CParamSetRecord;

    std::string Date() const { return Text(PMP_DATE); }
    std::string Time() const { return Text(PMP_TIME); }
    // 0, or 1 when the text is not six characters (nothing changes).
    int SetDate(const std::string& ddmmyy);
    int SetTime(const std::string& hhmmss);
};

using CProgModeTable = CParamSetTable<CProgModeRecord, kProgModeMembers, TT_PROG_MODE>;

// The local time a new record takes its date and time from (tests set a
// fixed one; null restores the PC's clock). Returns the one replaced.
using ProgModeClock = std::tm (*)();
ProgModeClock SetProgModeClock(ProgModeClock clock);

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterProgModeSet(EcrEditorFactory editor);
