/*
 * Checks the values of the small dialogs and maps a mass change's result code to message ids and a
 * finished text.
 */
#include "records/RangeRules.h"

bool IsRangeChoiceValid(int lower, int upper, int first, int last)
{
    return lower <= first && first <= last && last <= upper;
}

bool IsConversionRateValid(int64_t rate) { return rate != 0; }

std::string ReplaceNumber(const std::string& pattern, long long n)
{
    std::string out = pattern;
    size_t at = out.find("%d");
    if (at != std::string::npos)
        out.replace(at, 2, std::to_string(n));
    return out;
}

RangeResultMessage DescribeRangeResult(int r, const StringLoader& load)
{
    RangeResultMessage m;
    // Wider than int, so negating even the lowest r below cannot overflow.
    long long number = r;
    if (r == 0)
        return m;
    m.show = true;
    if (r > 0) {
        m.textId = IDS_RANGE_CHANGED;
        m.captionId = IDS_CAPTION_RANGE_SET;
    } else if (r >= -102 && r <= -100) {
        // The number goes into the text without its sign, so -101 appears as 101; the codes -3 to
        // -1 below keep theirs.
        m.textId = IDS_RANGE_INTERNAL;
        m.captionId = IDS_CAPTION_ERROR;
        number = -number;
    } else if (r == -3) {
        m.textId = IDS_RANGE_NOT_FOUND;
        m.captionId = IDS_CAPTION_WARNING;
    } else if (r == -2) {
        m.textId = IDS_RANGE_LOW_INDEX;
        m.captionId = IDS_CAPTION_WARNING;
    } else if (r == -1) {
        m.textId = IDS_RANGE_NO_ATTRIBUTE;
        m.captionId = IDS_CAPTION_WARNING;
    } else {
        m.textId = IDS_RANGE_UNKNOWN;
        m.captionId = IDS_CAPTION_ERROR;
        number = -number;
    }
    // Without a loader the message keeps its ids and show stays true, but its text is empty.
    std::string pattern = load ? load(m.textId) : std::string();
    m.text = ReplaceNumber(pattern, number);
    return m;
}
