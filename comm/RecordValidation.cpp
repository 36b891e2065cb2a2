/*
 * Decides whether a record may be stored by running it against a small table of rules for its
 * type. ValidateRecordOfType picks the validator, which hands its rules to Check; Check stops at
 * the first rule that Passes turns down and returns that member's id. Values come only through the
 * caller's reader, as an unsigned number or a text length, so nothing here touches the record
 * itself. Happy hours and function ranges add comparisons between two members, which a single rule
 * cannot express.
 */
#include "comm/RecordValidation.h"

#include "records/MemberValue.h"

#include <cstring>

namespace {

// The member's value as an unsigned integer: its little-endian bytes (at
// most eight), so signed amounts compare as their unsigned image.
bool ReadNumber(const MemberReader& read, uint16_t id, uint64_t& out)
{
    // A fresh buffer per call receives the value the reader allocates, so no validator has to free
    // anything.
    CMemberValueBuf value;
    if (!read(id, value) || value.type < 0)
        return false;
    // A text has no numeric reading, so a numeric rule on a text member fails instead of comparing
    // its characters.
    if (value.type == MT_TEXT)
        return false;
    uint64_t v = 0;
    // An eight-byte -1 becomes 18446744073709551615 and so fails an upper limit such as
    // 999999999999999999. A value without data reads as 0: it passes AtMost but fails NotZero.
    size_t n = value.length < 8 ? value.length : 8;
    for (size_t i = 0; i < n && value.data; ++i)
        v |= static_cast<uint64_t>(value.data[i]) << (8 * i);
    out = v;
    return true;
}

// Characters of a text member up to its terminator.
bool ReadTextLength(const MemberReader& read, uint16_t id, size_t& out)
{
    CMemberValueBuf value;
    if (!read(id, value) || value.type < 0)
        return false;
    // Counts bytes and stops at the value's length when there is no terminator. An empty text
    // gives 0, which passes every text rule.
    size_t n = 0;
    while (n < value.length && value.data && value.data[n] != 0)
        ++n;
    out = n;
    return true;
}

enum RuleKind { RANGE, AT_MOST, NOT_ZERO, TEXT_AT_MOST };

// One row of a validator's table. Both bounds are inclusive; low counts only for RANGE, and
// NOT_ZERO uses neither.
struct Rule {
    uint16_t member;
    RuleKind kind;
    uint64_t low;
    uint64_t high;
};

bool Passes(const MemberReader& read, const Rule& rule)
{
    // Handled before ReadNumber, which would refuse a text member outright.
    if (rule.kind == TEXT_AT_MOST) {
        size_t n = 0;
        return ReadTextLength(read, rule.member, n) && n <= rule.high;
    }
    uint64_t v = 0;
    if (!ReadNumber(read, rule.member, v))
        return false;
    switch (rule.kind) {
    case RANGE: return v >= rule.low && v <= rule.high;
    case AT_MOST: return v <= rule.high;
    case NOT_ZERO: return v != 0;
    default: return false;
    }
}

// N is taken from the array itself, so a rule added to a table is checked without a count to keep
// in step. Row order matters to callers: it decides which member is reported when several are
// wrong.
template <size_t N>
int Check(const MemberReader& read, const Rule (&rules)[N])
{
    for (const Rule& rule : rules) {
        if (!Passes(read, rule))
            return rule.member;
    }
    return kRecordValid;
}

constexpr Rule Range(uint16_t m, uint64_t lo, uint64_t hi) { return {m, RANGE, lo, hi}; }
constexpr Rule AtMost(uint16_t m, uint64_t hi) { return {m, AT_MOST, 0, hi}; }
constexpr Rule NotZero(uint16_t m) { return {m, NOT_ZERO, 0, 0}; }
constexpr Rule Text(uint16_t m, uint64_t chars) { return {m, TEXT_AT_MOST, 0, chars}; }

} // namespace

// A record with key 0 and a 21-character member 2 answers 0, not 2, as the key's rule stands
// first. Member 7 has the same bounds, 1 to 64, as the key in ValidateDeptRecord.
int ValidatePluRecord(const MemberReader& read)
{
    static const Rule rules[] = {
        Range(0, 1, 999999), AtMost(1, 999999999999999999ull), Text(2, 20), Range(7, 1, 64),
        AtMost(8, 6), AtMost(9, 15), AtMost(10, 3), Range(13, 1, 9), AtMost(19, 7),
    };
    return Check(read, rules);
}

// Member 1 has the same bounds, 1 to 16, as the key in ValidateDptGroupRecord.
int ValidateDeptRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 64), Range(1, 1, 16), Text(2, 20)};
    return Check(read, rules);
}

int ValidateSurDiscRecord(const MemberReader& read)
{
    static const Rule rules[] = {NotZero(0), Text(1, 20), AtMost(2, 100)};
    return Check(read, rules);
}

int ValidatePaymentRecord(const MemberReader& read)
{
    static const Rule rules[] = {
        Range(0, 1, 99), Text(1, 20), Text(2, 3), AtMost(5, 3),
        AtMost(6, 3),    AtMost(7, 3), AtMost(11, 3), AtMost(15, 2),
    };
    return Check(read, rules);
}

int ValidateCashierRecord(const MemberReader& read)
{
    static const Rule rules[] = {NotZero(0), Text(1, 20)};
    return Check(read, rules);
}

int ValidateCustomerRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 999999999), AtMost(1, 100), Text(10, 24)};
    return Check(read, rules);
}

int ValidateDptGroupRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 16), Text(1, 20)};
    return Check(read, rules);
}

// Member 1 must be filled, while members 2 to 7 may be 0. The upper limit equals that of the key
// in ValidatePluRecord.
int ValidateLinkPluRecord(const MemberReader& read)
{
    static const Rule rules[] = {
        NotZero(0),         Range(1, 1, 999999), AtMost(2, 999999), AtMost(3, 999999),
        AtMost(4, 999999),  AtMost(5, 999999),   AtMost(6, 999999), AtMost(7, 999999),
    };
    return Check(read, rules);
}

int ValidatePromoRecord(const MemberReader& read)
{
    static const Rule rules[] = {NotZero(0)};
    return Check(read, rules);
}

int ValidateSaleUnitRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 15), Text(1, 3)};
    return Check(read, rules);
}

int ValidateDescTextRecord(const MemberReader& read)
{
    static const Rule rules[] = {NotZero(0), Text(1, 24)};
    return Check(read, rules);
}

int ValidateLinkTextRecord(const MemberReader& read)
{
    static const Rule rules[] = {NotZero(0), Range(1, 1, 999999)};
    return Check(read, rules);
}

int ValidateDirectKeyRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 560), AtMost(1, 3)};
    return Check(read, rules);
}

// The key's bounds are those of ValidateCustomerRecord; the six texts may all be empty.
int ValidateCustTextRecord(const MemberReader& read)
{
    static const Rule rules[] = {
        Range(0, 1, 999999999), Text(1, 24), Text(2, 24), Text(3, 24),
        Text(4, 24),            Text(5, 24), Text(6, 24),
    };
    return Check(read, rules);
}

bool IsHappyHourTimeCode(uint64_t code)
{
    // 95 is 9:50 and 235 is 23:50. 126 fails on its last digit, 240 on the limit, which also keeps
    // the hours at 23 or less.
    return code <= 235 && code % 10 <= 5;
}

int ValidateHappyHourRecord(const MemberReader& read)
{
    static const Rule rules[] = {Range(0, 1, 4)};
    int bad = Check(read, rules);
    if (bad != kRecordValid)
        return bad;
    uint64_t start = 0;
    uint64_t end = 0;
    if (!ReadNumber(read, 1, start) || !IsHappyHourTimeCode(start))
        return 1;
    if (!ReadNumber(read, 2, end) || !IsHappyHourTimeCode(end))
        return 2;
    // Strictly ascending, so an empty span (120 to 120) and one across midnight (220 to 20) both
    // fail, reported as member 1.
    if (!(start < end))
        return 1;
    return kRecordValid;
}

uint32_t GetFunctionRangeMaximum(int type)
{
    switch (type) {
    case 201:
    case 209: return 999999;
    case 202: return 64;
    case 203:
    case 205: return 255;
    case 204:
    case 206: return 99;
    case 207: return 999999999;
    case 208: return 24;
    // With maximum 0, ValidateFunctionRange accepts nothing but the 0, 0 pair.
    default: return 0;
    }
}

int ValidateFunctionRange(int type, const MemberReader& read)
{
    const uint16_t lastMember = 5;
    uint64_t first = 0;
    uint64_t last = 0;
    // Every failure here is reported as member 5, even when member 4 is the one that cannot be
    // read.
    if (!ReadNumber(read, 4, first) || !ReadNumber(read, lastMember, last))
        return lastMember;
    // Both ends 0 pass for any type. A single 0 at the start does not: for type 202, 1 to 64
    // passes, while 0 to 10, 10 to 5 and 1 to 65 fail.
    if (first == 0 && last == 0)
        return kRecordValid;
    uint64_t max = GetFunctionRangeMaximum(type);
    if (first >= 1 && first <= last && last <= max)
        return kRecordValid;
    return lastMember;
}

int ValidateRecordOfType(int type, const MemberReader& read)
{
    switch (type) {
    case 0: return ValidatePluRecord(read);
    case 1: return ValidateDeptRecord(read);
    case 2: return ValidateSurDiscRecord(read);
    case 3: return ValidatePaymentRecord(read);
    case 4: return ValidateCashierRecord(read);
    case 5: return ValidateCustomerRecord(read);
    case 6: return ValidateDptGroupRecord(read);
    case 7: return ValidateLinkPluRecord(read);
    case 8: return ValidatePromoRecord(read);
    case 9: return ValidateSaleUnitRecord(read);
    case 10: return ValidateDescTextRecord(read);
    case 11: return ValidateLinkTextRecord(read);
    case 12: return ValidateDirectKeyRecord(read);
    case 13: return ValidateCashierRecord(read);
    case 14: return ValidateCustTextRecord(read);
    case 15: return ValidateHappyHourRecord(read);
    default:
        // Tested apart from the cases because the range rule needs the type to find its maximum.
        if (type >= 201 && type <= 209)
            return ValidateFunctionRange(type, read);
        return kRecordValid;
    }
}
