// The functional texts (TT_FUNC_TEXT, "txp", "Texts" in the New list,
// "Functional Texts" in the receive menus): the 53 fixed texts the register
// prints or shows for its functions: payment and total words, void and
// refund words, returnable packs, invoices, interruptions, bills,
// documents, subtotals, tables and the customer's name, VAT number and
// address on an invoice with the demands for them.
//
// Each text is kept in its own length, byte-packed in member order, with no
// terminator. A new set takes the English, Czech or Romanian texts by the
// program's language. The cashier name (member 0) is read from the register
// but never sent to it.
#pragma once

#include "params/ParamSet.h"

enum FuncTextMember : uint16_t {
    FTX_CASHIER_NAME = 0,
    FTX_CASH = 1,
    FTX_CHEQUE = 2,
    FTX_CREDIT_CARD = 3,
    FTX_CHANGE = 4,
    FTX_PAY_AWAY = 5,
    FTX_DUE = 6,
    FTX_TOTAL = 7,
    FTX_SUBTOTAL = 8,
    FTX_SUBTOTAL_VOID = 9,
    FTX_RECEIPT_VOIDANCE = 10,
    FTX_VOID = 11,
    FTX_REFUND = 12,
    FTX_RECEIVED_ON_ACCOUNT = 13,
    FTX_PAID_OUT = 14,
    FTX_CORRECTION_MODE = 15,
    FTX_SOLD_PACK = 16,
    FTX_BOUGHT_PACK = 17,
    FTX_INVOICE = 18,
    FTX_DUPLICATE_RECEIPT = 19,
    FTX_VIP_DISCOUNT = 20,
    FTX_CUSTOMER_CREDIT = 21,
    FTX_PACK_ABBREVIATION = 22,   // 7 characters
    FTX_INVALID_RECEIPT = 23,     // 23-26: 24 characters
    FTX_PRINTING_INTERRUPTED = 24,
    FTX_SALE_INTERRUPTED = 25,
    FTX_REPORT_INTERRUPTED = 26,
    FTX_BILL = 27,                // 11 characters
    FTX_NEW_BILL = 28,
    FTX_ENTER_BILL_NUMBER = 29,
    FTX_SUSPENDED_BILLS = 30,
    FTX_PUT_OFF_BILL = 31,
    FTX_CANCEL_BILL = 32,
    FTX_GIVE_OVER_BILL = 33,
    FTX_DOCUMENT_NUMBER = 34,
    FTX_ENTER_DOCUMENT_NUMBER = 35,
    FTX_DOCUMENT_NUMBER_SHORT = 36,
    FTX_NEW_SUBTOTAL = 37,
    FTX_OLD_SUBTOTAL = 38,
    FTX_TABLE_NUMBER = 39,        // 15 characters
    FTX_TABLES = 40,              // 14 characters
    FTX_NAME_1 = 41,
    FTX_NAME_2 = 42,
    FTX_VAT_NUMBER = 43,
    FTX_ADDRESS_1 = 44,
    FTX_ADDRESS_2 = 45,
    FTX_ADDRESS_3 = 46,
    FTX_ENTER_NAME_1 = 47,        // 47-52: the demands
    FTX_ENTER_NAME_2 = 48,
    FTX_ENTER_VAT_NUMBER = 49,
    FTX_ENTER_ADDRESS_1 = 50,
    FTX_ENTER_ADDRESS_2 = 51,
    FTX_ENTER_ADDRESS_3 = 52,
};

constexpr uint16_t kFuncTextCount = 53;
constexpr uint16_t kFuncTextImageBytes = 1027;

// The most characters of each member, by member id.
extern const uint16_t kFuncTextLengths[kFuncTextCount];
extern const CMemberTable kFuncTextMembers;
extern const ParamSpan kFuncTextSpans[5];

// The default texts of a language number (Windows-1250 for Czech), by
// member id; null: empty.
const char* const* FuncTextDefaults(int language);

using CFuncTextRecord = CParamSetRecord<kFuncTextImageBytes, kFuncTextMembers>;
using CFuncTextTable = CParamSetTable<CFuncTextRecord, kFuncTextMembers, TT_FUNC_TEXT>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterFuncTextSet(EcrEditorFactory editor);
