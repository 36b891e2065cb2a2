// Member values and their conversions.
//
// Every record is read and written one member at a time (CRecord::GetMember /
// SetMember). The unit that crosses is a MemberValue: a MemberType tag, a
// length and a data buffer. GetMember allocates the buffer (AllocMemberValue)
// and the caller frees it (FreeMemberValue, or hold it in a CMemberValueBuf);
// SetMember only reads the value, which stays the caller's.
//
// A record accepts a value of any member type for any of its fields and
// converts it to the field's own type with the readers below. Numbers are
// little-endian fixed point: a value with n implied decimals is stored as the
// value times 10^n. Texts inside a value are in the register's character set,
// exactly `length` bytes, NUL-padded.
//
// Safety rules of these helpers: a reader never copies more bytes than the
// value holds; reading digits saturates at the 64-bit limits instead of
// overflowing; no helper keeps a shared result buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "records/ResultCodes.h"

using MemberType = uint16_t;

enum : MemberType {
    MT_AMOUNT = 0,    // signed 64-bit, 4 implied decimals, shown with 2
    MT_QUANTITY = 1,  // signed 64-bit, 4 implied decimals
    MT_DEC2 = 2,      // u16, 2 implied decimals
    MT_BYTE = 3,      // u8
    MT_WORD = 4,      // u16
    MT_DWORD = 5,     // u32
    MT_TEXT = 6,      // register characters, NUL-padded to the length
    MT_RAW = 7,       // raw bytes
    MT_BARCODE = 8,   // u64 shown as decimal digits
};

// The bytes a number of the type is kept in at most (amounts, quantities and
// barcodes 8, words 2, ...); 0 for texts, raw bytes and unknown types.
uint16_t NumberTypeWidth(MemberType type);

struct MemberValue {
    int16_t type = -1;         // MemberType; -1 = not yet filled
    uint16_t length = 0;       // bytes in data
    uint8_t* data = nullptr;   // the value's bytes
};

// Sets type and length and allocates `length` zeroed bytes (a length of 0
// allocates nothing). Any buffer the value held before is NOT freed. Returns
// false when memory runs out (the value is then left empty).
bool AllocMemberValue(MemberValue& value, MemberType type, uint16_t length);
// Allocates like AllocMemberValue and copies min(length, srcLen) bytes of src.
bool FillMemberValue(MemberValue& value, MemberType type, uint16_t length,
                     const void* src, size_t srcLen);
// Frees the buffer and resets the value to {-1, 0, null}.
void FreeMemberValue(MemberValue& value);

// A MemberValue that frees its buffer when it goes out of scope.
class CMemberValueBuf : public MemberValue {
public:
    CMemberValueBuf() = default;
    ~CMemberValueBuf() { FreeMemberValue(*this); }
    CMemberValueBuf(const CMemberValueBuf&) = delete;
    CMemberValueBuf& operator=(const CMemberValueBuf&) = delete;
    void Reset() { FreeMemberValue(*this); }
};

// Readers: each looks at the value's own type and converts (see the table in
// MemberValue.cpp). Unhandled types, raw bytes and unreadable text give 0.
uint64_t ValueToUInt64(const MemberValue& value);     // amounts
int64_t ValueToInt64(const MemberValue& value);       // quantities
uint16_t ValueToUInt16Dec2(const MemberValue& value); // type 2
uint8_t ValueToByte(const MemberValue& value);        // type 3
uint16_t ValueToUInt16(const MemberValue& value);     // types 2 and 4
uint32_t ValueToInt32(const MemberValue& value);      // type 5
int64_t ValueToInt64Plain(const MemberValue& value);  // barcode, unscaled
// Text form of a value; `convert` turns register characters of a text value
// into Windows characters.
std::string ValueToText(const MemberValue& value, bool convert);

// Writers and checks.
// Fills an already typed and sized value from a text. 0 on success, 1 when
// the text is not valid for the value's type (the buffer is then untouched).
int TextToValue(const std::string& text, MemberValue& value);
// Rewrites a decimal text as an integer text with `decimals` implied
// decimals (truncating, never rounding): "12,5" with 4 -> "125000".
void NormaliseDecimals(std::string& text, int decimals);
// True when the text may be read as a number of that member type.
bool IsValidNumberText(MemberType type, const std::string& text);
// Checks a value offered for a field of `targetType` against its form and the
// range [min, max] (no range when both are 0). 0, RC_BAD_VALUE or RC_OUT_OF_RANGE.
ResultCode ValidateValue(MemberType targetType, const MemberValue& value,
                         int64_t min, int64_t max);

// The number ValidateValue checks against a range for a field of a numeric
// `targetType` (a text read with the target's decimals): RC_OK, or
// RC_BAD_VALUE (number 0) when the value has no such form.
ResultCode ValueToCheckedNumber(MemberType targetType, const MemberValue& value, int64_t& number);

// Leading decimal integer of a text (white space, optional sign, digits),
// saturating at the 64-bit limits; no digits give 0.
int64_t ReadLeadingInt64(const char* text, size_t length);

// Formatting and parsing for plain edit fields ('.' as decimal separator).
std::string FormatFixed(int64_t value, int8_t decimals); // 0..5, else amount
std::string FormatQty4(int64_t value);
std::string FormatByte(uint8_t value);
std::string FormatUInt32(uint32_t value);
std::string FormatInt32(int value);
// Invalid text gives the value 1 (check IsValidNumberText first to tell).
int64_t ParseFixed(const std::string& text, int8_t decimals);
int64_t ParseQty4(const std::string& text);
uint8_t ParseByte(const std::string& text);

// Ten bytes edited as twenty hexadecimal digits (printer sequences).
using HexBytes10 = std::array<uint8_t, 10>;
// Only the first 20 characters count; a non-hex character among them or an
// odd count gives ten zero bytes.
HexBytes10 HexTextToBytes(const std::string& text);
std::string BytesToHexText(const uint8_t bytes[10]);
inline std::string BytesToHexText(const HexBytes10& bytes) { return BytesToHexText(bytes.data()); }
