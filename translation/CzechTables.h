// What the Czech module's three exports answer, in portable form: the DLL's
// exported functions (translation/dll/) only forward here, and the native
// tests call these directly.
//
// The tables are constant data, valid for the whole run; the callers only
// read them.
#pragma once

#include <cstdint>

#include "records/FieldDesc.h"
#include "records/Translation.h"

namespace czech {

// The financial report's member rows where the module differs from the
// program: the captions of the tax levels' taxable, net and tax rows
// (levels A to F instead of 1 to 6; the seventh level's rows keep theirs),
// and three rows added after the program's 103.
struct RowSpan {
    int first, last;
};
constexpr RowSpan kTaxableRows = {12, 17};
constexpr RowSpan kNetRows = {19, 24};
constexpr RowSpan kTaxRows = {26, 31};
constexpr uint32_t kTaxableCaption = 4103;   // "ZDANITELNÉ A" ...
constexpr uint32_t kNetCaption = 4110;       // "NET A" ...
constexpr uint32_t kTaxCaption = 4117;       // "DAŇ A" ...
extern const FieldDefRow kFinReportAddedMembers[3];
// The result rows the module switches on (the program's rows there are off).
extern const EcrAttrRow kFinReportAddedResults[3];

// The identification numbers' attribute rows whose Transmit the module
// locks off (the program locks them on): numbers 3 to 9 and the nine print
// positions are received, never sent, in the Czech variant.
extern const int kIdNumbersReceivedOnly[10];
constexpr int8_t kTransmitLockedOff = ATTR_LOCKED_OFF;

// Member rows of a table type: the financial report's 106 rows; for any
// other type false, the outputs left untouched (the program keeps its own).
bool GetRecordMembers(int type, uint16_t* count, FieldDefRow** rows);

// Register attribute rows: the identification numbers' 18 rows with any
// flag (a parameter set; setId untouched), the financial report's 106
// result rows with the report flag (a register function, set 12); any other
// type, and the report's request rows (flag 0), false with the outputs
// untouched.
bool GetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId);

// The module's "New..." list: 28 rows and the end row.
MenuItemRow* GetMenuItems();

}  // namespace czech
