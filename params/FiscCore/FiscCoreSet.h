// The fiscal core parameters (TT_FISC_CORE, "fcp") and the master currency
// settings (TT_MASTER_CURRENCY, the same "fcp" files): one record of the
// register's fiscal settings: master and secondary currency with their
// rounding, the exchange rate, sale and counting rules, printer and display
// hardware, reports, the six sale limits and the receipt format.
//
// Both sets share the member table and differ in what travels: the fiscal
// core sends its sixty-one parameters (the four hardware ones only read),
// the master currency set parameters 1-11, members 0-10. A file's header
// type decides which set opening it makes.
//
// Members kept with a rule: the exchange rate and the five amount limits
// are amounts; the quantity limit is kept divided by ten (GetMember answers
// ten times the kept number); the unit price decimals take 0-3 or 255 and
// the exchange rate format 0, 1 or 255 only. The fiscal password (76) is
// typed for the register and never kept in a file (files carry zeros).
// The print side (77) has no descriptor: its byte stays in the record for
// the master currency dialog, and no file or transfer carries it.
#pragma once

#include "params/ParamSet.h"

enum FiscCoreMember : uint16_t {
    FCP_PRICE_DECIMALS = 0,        // master currency: decimal places (0-3)
    FCP_TAX_DECIMALS = 1,
    FCP_TOTAL_DECIMALS = 2,
    FCP_DISPLAY_DECIMALS = 3,
    FCP_PRICE_ROUNDING = 4,        // 0 standard, 1 up, 2 down, 3 quarter
    FCP_TAX_ROUNDING = 5,
    FCP_TOTAL_ROUNDING = 6,
    FCP_NEGATIVE_DRAWER = 7,
    FCP_TAX_SYSTEM = 8,            // 0 European, 1 American
    FCP_TEXT_POSITION = 9,         // 0 behind price, 1 in front, 2 none
    FCP_CURRENCY_TEXT = 10,        // text 3
    FCP_EXCHANGE_RATE = 11,        // amount: rate / 10^FCP_RATE_EXPONENT
    FCP_SEC_ACTIVE = 12,
    FCP_SEC_TOTAL_DECIMALS = 13,
    FCP_SEC_DISPLAY_DECIMALS = 14,
    FCP_SEC_TOTAL_ROUNDING = 15,
    FCP_SEC_NEGATIVE_DRAWER = 16,
    FCP_SEC_TEXT_POSITION = 17,
    FCP_SEC_CURRENCY_TEXT = 18,    // text 3
    FCP_RATE_EXPONENT = 19,
    FCP_QTY_DECIMALS = 20,
    FCP_QTY_ROUNDING = 21,
    FCP_PAY_OVERLOAD = 22,
    FCP_DAILY_REPORT = 23,         // 0-240, 0 not active
    FCP_ZERO_SUBTOTAL = 24,
    FCP_TRAINING_PRINTING = 25,
    FCP_REG_PRINTING = 26,
    FCP_OTHER_CURRENCY = 27,
    FCP_STOCK_AFTER_SALE = 28,
    FCP_NEGATIVE_DAILY = 29,
    FCP_BAN_ZERO_PRICE = 30,
    FCP_RECEIPT_COUNTING = 31,     // 31-35: counting of receipts and invoices
    FCP_TRAINING_COUNTING = 32,
    FCP_UNPRINTED_COUNTING = 33,
    FCP_INVOICES_REG = 34,
    FCP_INVOICES_TRAINING = 35,
    FCP_NON_FISCAL_CHAR = 36,
    FCP_RECEIPT_FONT = 37,
    FCP_JOURNAL_FONT = 38,
    FCP_RECEIPT_HEIGHT = 39,
    FCP_JOURNAL_HEIGHT = 40,
    FCP_CHARS_PER_LINE = 41,       // 41-44 the register only reports
    FCP_INTERNAL_DISPLAY = 42,
    FCP_CUSTOMER_DISPLAY = 43,
    FCP_CUTTER = 44,
    FCP_HARDWARE_VALUE = 45,       // shown by no dialog
    FCP_HEAD_RESISTANCE = 46,      // 1-4, 0 not set
    FCP_PAPER_TYPE = 47,           // 1-based, 0 not set
    FCP_INTERRUPTED_REPORT = 48,
    FCP_REPORT_PRINTING = 49,
    FCP_REPORT_DECIMALS = 50,      // 0-3, 4 from the master currency
    FCP_LIMIT_QUANTITY = 51,       // kept / 10
    FCP_LIMIT_UNIT_PRICE = 52,     // 52-56 amounts
    FCP_LIMIT_PLU_TOTAL = 53,
    FCP_LIMIT_SALE = 54,
    FCP_LIMIT_DAILY = 55,
    FCP_LIMIT_GT = 56,
    FCP_TAX_INFO = 57,
    FCP_FORMAT_VALUE = 58,         // shown by no dialog
    FCP_DECIMAL_SEPARATOR = 59,
    FCP_PRINT_THOUSANDS = 60,
    FCP_DISPLAY_THOUSANDS = 61,
    FCP_TIME_DATE_PLACE = 62,
    FCP_PRINT_TIME = 63,
    FCP_DATE_FORMAT = 64,
    FCP_TAX_ASSIGNMENT = 65,
    FCP_UNIT_PRICE_PRINT = 66,
    FCP_DUPLICATE_TITLE = 67,
    FCP_PLU_PRINTING = 68,
    FCP_PLU_NUMBER = 69,
    FCP_EQUALS_SIGN = 70,
    FCP_TAX_INFO_FORMAT = 71,
    FCP_TAXABLE_REPORT = 72,
    FCP_NET_REPORT = 73,
    FCP_TAX_REPORT = 74,
    FCP_PRINT_COURSE = 75,
    FCP_PASSWORD = 76,             // text 33, never in a file
    FCP_PRINT_SIDE = 77,           // no descriptor
    FCP_NEGATIVE_SALE = 78,        // parameter 114
    FCP_UNIT_PRICE_DECIMALS = 79,  // 0-3, 255 not set
    FCP_RATE_FORMAT = 80,          // 0, 1, 255 not set
};

constexpr uint16_t kFiscCoreTextLen = 3;
constexpr uint16_t kFiscCorePasswordLen = 33;
constexpr uint16_t kFiscCoreImageBytes = 166;
extern const CMemberTable kFiscCoreMembers;

using CFiscCoreRecord = CParamSetRecord<kFiscCoreImageBytes, kFiscCoreMembers>;
using CFiscCoreTable = CParamSetTable<CFiscCoreRecord, kFiscCoreMembers, TT_FISC_CORE>;

// The two sets' one registration call (editor: the dialogs, null in
// portable tests; it is asked with the type's template).
bool RegisterFiscCoreSets(EcrEditorFactory editor);
