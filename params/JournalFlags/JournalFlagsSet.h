// The electronic-journal flags (TT_JOURNAL_PARAM, "jfl", "Electronic Journal
// Flags" in the Czech menus): how the register keeps its electronic journal.
// The text journal's line length (read from the register, never sent), the
// memory occupancy level (hundredths of a percent) and 53 flag bytes (0 off,
// 1 on): which journals are kept, which documents and Z reports go into the
// binary journal, and which details of five groups (bill items, payments,
// taxes, customers, financial records) it records.
//
// Member ids run 0 to 55 without 4; 4 is a combined journal kind that only
// sets: bit 1 "store binary journal" (2), bit 0 "store text journal" (3).
// Parameters: 1500 + id below 5, 1499 + id from 5 on.
#pragma once

#include "params/ParamSet.h"

enum JournalFlagsMember : uint16_t {
    JFL_LINE_LENGTH = 0,
    JFL_OCCUPANCY = 1,       // u16 with two decimals, 8000: 80.00 %
    JFL_STORE_BINARY = 2,
    JFL_STORE_TEXT = 3,
    JFL_JOURNAL_KIND = 4,    // set only: bit 1 -> 2, bit 0 -> 3
    JFL_STORE_TRAINING = 5,
    JFL_RECEIPT = 6,
    JFL_RA = 7,
    JFL_PO = 8,
    JFL_Z_DAILY = 9,
    JFL_Z_MONTHLY = 10,
    JFL_Z_ANNUAL = 11,
    JFL_GROUP_BILL_ITEMS = 12,   // the five groups' own flags
    JFL_GROUP_PAYMENTS = 13,
    JFL_GROUP_TAXES = 14,
    JFL_GROUP_CUSTOMERS = 15,
    JFL_GROUP_FINANCIAL = 16,
    JFL_FIRST_DETAIL = 17,       // 17-28 bill items, 29-33 payments, 34-38 taxes,
    JFL_LAST_DETAIL = 55,        // 39-42 customers, 43-55 financial records
};

// The register parameter of a member.
constexpr uint16_t JournalFlagsParameter(uint16_t member)
{
    return static_cast<uint16_t>(member < JFL_JOURNAL_KIND ? 1500 + member : 1499 + member);
}

constexpr uint16_t kJournalFlagsImageBytes = 56;
extern const CMemberTable kJournalFlagsMembers;
extern const ParamSpan kJournalFlagsSpans[3];

using CJournalParamRecord = CParamSetRecord<kJournalFlagsImageBytes, kJournalFlagsMembers>;
using CJournalParamTable = CParamSetTable<CJournalParamRecord, kJournalFlagsMembers, TT_JOURNAL_PARAM>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterJournalFlagsSet(EcrEditorFactory editor);
