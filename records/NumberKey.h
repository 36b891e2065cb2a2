// Number keys: how the lists read a number from a text to sort by it, and
// how the numeric fields read their digits. One reading for the "Records"
// window's sort, the grid list's sort and the number model, so a text sorts
// the same wherever it is shown.
//
// A key is a signed 64-bit integer that compares (as a signed integer) in
// the order of its kind, so a sort holds one array of keys whatever the kind.
#pragma once

#include <cstdint>
#include <string_view>

// How a column's texts compare.
enum class SortKind : int {
    Text,       // case-insensitive text; no number key
    Decimal,    // leading decimal number, '.' as separator
    Signed,     // leading signed 64-bit integer
    Unsigned,   // the same reading compared as unsigned
};

// The digits at the start of text (no sign, no white space) as a number of
// the given sign, saturating at the 64-bit limits; 0 without digits.
int64_t ReadKeyDigits(std::string_view text, bool negative);
// Leading white space, an optional sign, digits (ReadKeyDigits).
int64_t ReadSignedKey(std::string_view text);
// Leading white space, an optional sign, digits, '.', digits; nothing else
// is read, so every text gives a value that compares (never NaN).
double ReadDecimalKey(std::string_view text);
// The 64-bit key of a double: compares in the same order as the double.
int64_t OrderedDecimal(double value);
// The key of a text for a number kind (Text gives 0).
int64_t NumberKeyOf(SortKind kind, std::string_view text);
// The key of a number already read, for a number kind: the Unsigned kind
// reorders the negative readings after every positive one.
int64_t NumberKeyOfSigned(SortKind kind, int64_t value);
