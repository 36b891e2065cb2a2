// Input rules of the small shared dialogs and the texts of the mass change's
// outcome, apart from any window.
#pragma once

#include "records/FileFilter.h" // StringLoader

#include <cstdint>
#include <string>

#include "resources/SharedIds.h"

// The "Range" dialog's OK: lower <= first <= last <= upper.
bool IsRangeChoiceValid(int lower, int upper, int first, int last);
// The "Conversion rate" dialog's OK: any rate but 0 (four implied decimals).
bool IsConversionRateValid(int64_t rate);

struct RangeResultMessage {
    bool show = false;      // 0 (cancelled or nothing done) shows nothing
    unsigned textId = 0;
    unsigned captionId = 0;
    std::string text;       // the text with its number put in
};

// The message box that reports a mass change's result r (a count when
// positive, an error when negative).
RangeResultMessage DescribeRangeResult(int r, const StringLoader& load);

// Puts n in place of the first "%d" of pattern; the pattern is never used
// as a format, so a translated text with other '%' sequences stays as is.
std::string ReplaceNumber(const std::string& pattern, long long n);
