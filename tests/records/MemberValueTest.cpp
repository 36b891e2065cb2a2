/*
 * Checks how typed member values are read, formatted, parsed and validated. Inputs are built as
 * raw little-endian bytes or as text in an owned buffer, passed to the readers or validators, and
 * compared with tables of expected results. The writing direction is tested the other way round:
 * text goes in through TextToValue and the stored bytes are inspected. Prices and quantities are
 * held as integers scaled by 10000, so 125000 stands for 12.5. The tests share no values; those
 * whose text depends on a character set select it with a local CCharsetScope.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "records/CharTable.h"
#include "records/MemberValue.h"

namespace {

// A value that owns its bytes, for building test inputs.
struct Val {
    CMemberValueBuf v;
    // Stores the number with its lowest byte first. The bound of 8 keeps the shift below 64 bits,
    // so a longer value such as a 10-byte raw one gets only its first eight bytes from here.
    Val(MemberType type, uint16_t len, uint64_t number)
    {
        AllocMemberValue(v, type, len);
        for (uint16_t i = 0; i < len && i < 8; ++i)
            v.data[i] = static_cast<uint8_t>(number >> (8 * i));
    }
    // A length of 0 means "use the size of the text". A longer length leaves room after the text,
    // a shorter one cuts it.
    Val(const std::string& text, uint16_t len = 0)
    {
        if (len == 0)
            len = static_cast<uint16_t>(text.size());
        AllocMemberValue(v, MT_TEXT, len);
        std::memcpy(v.data, text.data(), text.size() < len ? text.size() : len);
    }
    // Lets a temporary Val be passed straight to a reader. The reference is good only while the
    // Val lives, which for a temporary is the end of the full expression.
    operator const MemberValue&() const { return v; }
};

struct TextCase {
    MemberType type;
    uint16_t len;
    uint64_t number;
    const char* expected;
};

TEST(MemberValueTest, ValueToTextFormsOfEachType)
{
    // Amounts are rounded to two decimals on display: 123456 is 12.3456 and shows as 12.35.
    // Quantities keep all four decimals. Raw values and the unnamed type 9 give an empty text.
    const TextCase cases[] = {
        {MT_AMOUNT, 8, 125000, "12.50"},
        {MT_AMOUNT, 8, 123456, "12.35"},
        {MT_AMOUNT, 8, static_cast<uint64_t>(-15000), "-1.50"},
        {MT_QUANTITY, 8, 125000, "12.5000"},
        {MT_DEC2, 2, 2300, "23.00"},
        {MT_BYTE, 1, 255, "255"},
        {MT_WORD, 2, 65535, "65535"},
        {MT_DWORD, 4, 4000000000u, "4000000000"},
        {MT_BARCODE, 8, 8594001234567ull, "8594001234567"},
        {MT_RAW, 10, 0x4142, ""},
        {9, 8, 5, ""},
    };
    for (const auto& c : cases) {
        Val v(c.type, c.len, c.number);
        EXPECT_EQ(ValueToText(v, true), c.expected) << "type " << c.type << " value " << c.number;
    }
}

TEST(MemberValueTest, TextValueStopsAtNulAndConvertsOnRequest)
{
    CCharsetScope czech(2);
    // The explicit size 6 keeps the NUL and the "zz" behind it, which a plain C string would lose.
    // The literal is split after \x88 because the hex escape would otherwise take in the letters a
    // and b as well.
    Val v(std::string("\x88" "ab\0zz", 6), 8);
    EXPECT_EQ(ValueToText(v, true), "\xC8" "ab");
    EXPECT_EQ(ValueToText(v, false), "\x88" "ab");
    // A text that fills its whole length has no NUL and is still read safely.
    Val full("ABCDEFGH", 8);
    EXPECT_EQ(ValueToText(full, false), "ABCDEFGH");
}

TEST(MemberValueTest, NumberReadersCutAndExtend)
{
    // Only the low bytes survive a narrow read: 70000 - 65536 = 4464, and below 300 - 256 = 44.
    EXPECT_EQ(ValueToUInt16(Val(MT_DWORD, 4, 70000)), 4464);
    EXPECT_EQ(ValueToByte(Val(MT_WORD, 2, 300)), 44);
    EXPECT_EQ(ValueToInt32(Val(MT_AMOUNT, 8, 0x1122334455667788ull)), 0x55667788u);
    // Narrow sources are zero-extended, never sign-extended.
    EXPECT_EQ(ValueToInt64(Val(MT_BYTE, 1, 0xFF)), 255);
    EXPECT_EQ(ValueToUInt64(Val(MT_WORD, 2, 0xFFFF)), 0xFFFFu);
    EXPECT_EQ(ValueToUInt64(Val(9, 8, 77)), 77u);          // types 9 and 10 read as 8 bytes
    // The signed reader does not know type 9 and gives 0, unlike the unsigned reader above with
    // the same bytes.
    EXPECT_EQ(ValueToInt64(Val(9, 8, 77)), 0);
    // A binary source is cut to its low 16 bits without any rescaling, so 0x10002 gives 2. Scaling
    // by 100 applies to text sources, as in "23.5" giving 2350.
    EXPECT_EQ(ValueToUInt16Dec2(Val(MT_AMOUNT, 8, 0x10002)), 2);
    EXPECT_EQ(ValueToInt64(Val(MT_RAW, 10, 5)), 0);
    EXPECT_EQ(ValueToInt64Plain(Val(42, 8, 5)), 0);
}

TEST(MemberValueTest, ReadersNeverReadPastTheValue)
{
    // A value that claims a wide type but holds fewer bytes: only its bytes count.
    CMemberValueBuf v;
    AllocMemberValue(v, MT_AMOUNT, 2);
    v.data[0] = 0x34;
    v.data[1] = 0x12;
    EXPECT_EQ(ValueToInt64(v), 0x1234);
    EXPECT_EQ(ValueToUInt64(v), 0x1234u);
    EXPECT_EQ(ValueToInt32(v), 0x1234u);
    // Type and length alone promise four bytes here, so a reader must also check the data pointer
    // before using the length.
    MemberValue empty;   // no data at all
    empty.type = MT_DWORD;
    empty.length = 4;
    EXPECT_EQ(ValueToInt32(empty), 0u);
    EXPECT_EQ(ValueToText(empty, true), "0");
}

struct ParseCase {
    const char* text;
    int64_t scaled4;   // ValueToInt64
    int64_t plain;     // ValueToInt64Plain
};

TEST(MemberValueTest, TextReadersScaleAndSaturate)
{
    // Extra decimals are cut, not rounded: 12.34567 gives 123456. For "1.2.3" the first separator
    // is dropped and the digits run on as "12.3", so reading stops at the second one with 12.
    // Numbers beyond 64 bits stop at the limit of their sign.
    const ParseCase cases[] = {
        {"12,5", 125000, 12},
        {"12.34567", 123456, 12},
        {"-1", -10000, -1},
        {"", 0, 0},
        {"abc", 0, 0},
        {"8594001234567", 85940012345670000, 8594001234567},
        {"1 5", 1, 1},          // the reading stops at the blank
        {"1.2.3", 12, 1},       // only the first separator is treated
        {"  +7", 70000, 7},
        {"99999999999999999999", std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        // The three extra bytes also keep the length above 0 for the empty text, since Val takes 0
        // as a request for the text's own size.
        Val v(c.text, static_cast<uint16_t>(std::strlen(c.text) + 3));
        EXPECT_EQ(ValueToInt64(v), c.scaled4) << '"' << c.text << '"';
        EXPECT_EQ(ValueToInt64Plain(v), c.plain) << '"' << c.text << '"';
    }
    EXPECT_EQ(ValueToUInt16Dec2(Val("23.5", 6)), 2350);
    EXPECT_EQ(ValueToByte(Val("12.7", 4)), 12);
}

TEST(MemberValueTest, NormaliseDecimals)
{
    // The separator is removed and the fraction is cut or padded to n characters, not n digits.
    // That is why "1.2.3" with 2 becomes "12.", the second dot counting as a character.
    struct { const char* in; int n; const char* out; } cases[] = {
        {"12", 4, "120000"}, {"12,5", 4, "125000"}, {"1.23456", 4, "12345"},
        {"12.7", 0, "12"}, {"-0.5", 2, "-050"}, {"1.2.3", 2, "12."}, {"5", 0, "5"},
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        NormaliseDecimals(t, c.n);
        EXPECT_EQ(t, c.out) << c.in << " with " << c.n;
    }
}

TEST(MemberValueTest, IsValidNumberText)
{
    // A minus sign is accepted for amounts and quantities but refused for the unsigned types.
    // Blanks are refused at the end of a number, yet pass at the front or in the middle.
    struct { MemberType type; const char* text; bool valid; } cases[] = {
        {MT_AMOUNT, "-12.5", true}, {MT_BYTE, "-12", false}, {MT_QUANTITY, "1.2.3", false},
        {MT_WORD, "12 ", false}, {MT_WORD, "", false}, {MT_TEXT, "", true}, {MT_TEXT, "x y ", true},
        {MT_RAW, "zz", true}, {MT_WORD, "1 5", true}, {MT_DWORD, " 5", true}, {MT_DWORD, "5a", false},
        {MT_DEC2, "-1", false}, {MT_AMOUNT, "1,5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidNumberText(c.type, c.text), c.valid) << c.type << " \"" << c.text << '"';
}

TEST(MemberValueTest, TextToValueByType)
{
    // Validity covers the form of the text, not its size: "300" is accepted for a byte and stored
    // as 44. 3000000000 lies above the signed 32-bit limit and must still be stored whole.
    struct { MemberType type; uint16_t len; const char* text; uint64_t expected; } cases[] = {
        {MT_AMOUNT, 8, "12.5", 125000}, {MT_QUANTITY, 8, "-1", static_cast<uint64_t>(-10000)},
        {MT_DEC2, 2, "23", 2300}, {MT_BYTE, 1, "300", 44}, {MT_WORD, 2, "70000", 4464},
        {MT_DWORD, 4, "3000000000", 3000000000u}, {MT_BARCODE, 8, "8594001234567", 8594001234567ull},
    };
    for (const auto& c : cases) {
        CMemberValueBuf v;
        AllocMemberValue(v, c.type, c.len);
        ASSERT_EQ(TextToValue(c.text, v), 0) << c.text;
        uint64_t got = 0;
        for (uint16_t i = 0; i < c.len; ++i)
            got |= static_cast<uint64_t>(v.data[i]) << (8 * i);
        EXPECT_EQ(got, c.expected) << "type " << c.type << " \"" << c.text << '"';
    }
}

TEST(MemberValueTest, TextToValueRefusesBadTextAndLeavesTheBuffer)
{
    CMemberValueBuf v;
    AllocMemberValue(v, MT_WORD, 2);
    // A marker byte, so that a refused text can be shown to leave the buffer as it was.
    v.data[0] = 0xAA;
    EXPECT_EQ(TextToValue("12a", v), 1);
    EXPECT_EQ(v.data[0], 0xAA);
    CMemberValueBuf raw;
    AllocMemberValue(raw, MT_RAW, 4);
    raw.data[0] = 9;
    // Raw targets report success although the text is not stored, so a 0 result does not mean that
    // the text arrived.
    EXPECT_EQ(TextToValue("anything", raw), 0);
    EXPECT_EQ(raw.data[0], 0);   // zeroed, nothing written
    CMemberValueBuf odd;
    AllocMemberValue(odd, 11, 2);
    EXPECT_EQ(TextToValue("1", odd), 1);
}

TEST(MemberValueTest, LongTextIsCutAndKeepsNoNul)
{
    CCharsetScope english(0);
    CMemberValueBuf v;
    AllocMemberValue(v, MT_TEXT, 20);
    std::string text(25, 'x');
    ASSERT_EQ(TextToValue(text, v), 0);
    // A text that fills the buffer has no terminator, so readers must stop at the length of the
    // value.
    EXPECT_EQ(std::memchr(v.data, 0, 20), nullptr);
    EXPECT_EQ(ValueToText(v, true), std::string(20, 'x'));
    // A short text is padded with NULs, which survive the translation.
    CMemberValueBuf s;
    AllocMemberValue(s, MT_TEXT, 6);
    ASSERT_EQ(TextToValue("a\\", s), 0);
    const uint8_t expected[6] = {'a', 0x5C, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(s.data, expected, 6), 0);
}

// The limits mean different things by target: a numeric range for numbers, a count of digits for
// barcodes and a count of characters for text. Both limits at 0 ask for a check of the form only.
struct ValidateCase {
    const char* name;
    MemberType target;
    int64_t min, max;
    ResultCode expected;
};

TEST(MemberValueTest, ValidateValueTable)
{
    Val u32zero(MT_DWORD, 4, 0);
    Val text12a("12a");
    Val textMinus1("-1");
    Val textMinus15("-1.5");
    Val barcode19(MT_BARCODE, 8, 1234567890123456789ull);
    Val barcode18(MT_BARCODE, 8, 123456789012345678ull);
    Val hexOk("0A1b");
    Val hexBad("0G");
    Val raw(MT_RAW, 10, 1);
    // The buffer is 20 bytes but the text has 6 characters. It passes a limit of 18 below, so the
    // text is measured up to its NUL and not by the buffer.
    Val name("Coffee", 20);
    Val price(MT_AMOUNT, 8, 125000);
    Val textDec2("23.00");
    Val twoSeparators("1.2.3");
    Val twoCommas("1,2,3");
    // Form is judged before range: "-1" for a byte is a bad value, not one out of range. The table
    // holds pointers, so the values above must stay alive until the loop ends. For the unknown
    // target 42 the range 0 to 5 is not applied to "-1".
    struct { const MemberValue* v; ValidateCase c; } cases[] = {
        {&u32zero.v, {"u32 0 for a PLU number", MT_DWORD, 1, 999999, RC_OUT_OF_RANGE}},
        {&text12a.v, {"12a for a u32", MT_DWORD, 1, 999999, RC_BAD_VALUE}},
        {&textMinus1.v, {"-1 for a byte", MT_BYTE, 0, 255, RC_BAD_VALUE}},
        {&textMinus15.v, {"-1.5 for a price", MT_AMOUNT, 0, 9999999999999, RC_OUT_OF_RANGE}},
        {&textMinus15.v, {"-1.5 for a stock", MT_QUANTITY, -99999999999, 99999999999, RC_OK}},
        {&barcode19.v, {"19-digit barcode", MT_BARCODE, 0, 18, RC_OUT_OF_RANGE}},
        {&barcode18.v, {"18-digit barcode", MT_BARCODE, 0, 18, RC_OK}},
        {&hexOk.v, {"hex text", MT_RAW, 0, 20, RC_OK}},
        {&hexBad.v, {"bad hex text", MT_RAW, 0, 20, RC_BAD_VALUE}},
        {&raw.v, {"raw bytes for a word", MT_WORD, 0, 0, RC_BAD_VALUE}},
        {&raw.v, {"raw bytes for raw", MT_RAW, 0, 0, RC_OK}},
        {&text12a.v, {"form only: 12a for a u32", MT_DWORD, 0, 0, RC_BAD_VALUE}},
        {&u32zero.v, {"form only: u32 0", MT_DWORD, 0, 0, RC_OK}},
        {&name.v, {"name without range", MT_TEXT, 0, 0, RC_OK}},
        {&name.v, {"name within 1..18", MT_TEXT, 1, 18, RC_OK}},
        {&name.v, {"name longer than 3", MT_TEXT, 1, 3, RC_OUT_OF_RANGE}},
        {&price.v, {"amount within range", MT_AMOUNT, 0, 9999999999999, RC_OK}},
        {&textDec2.v, {"23.00 for a hundredths word", MT_DEC2, 0, 10000, RC_OK}},
        {&twoSeparators.v, {"1.2.3 for a price", MT_AMOUNT, 0, 9999999999999, RC_BAD_VALUE}},
        {&twoSeparators.v, {"form only: 1.2.3 for a stock", MT_QUANTITY, 0, 0, RC_BAD_VALUE}},
        {&twoCommas.v, {"1,2,3 for a hundredths word", MT_DEC2, 0, 10000, RC_BAD_VALUE}},
        {&textMinus1.v, {"text for an unknown target", 42, 0, 5, RC_OK}},
    };
    for (const auto& t : cases)
        EXPECT_EQ(ValidateValue(t.c.target, *t.v, t.c.min, t.c.max), t.c.expected) << t.c.name;
    CMemberValueBuf bad;
    AllocMemberValue(bad, 11, 2);
    EXPECT_EQ(ValidateValue(MT_WORD, bad, 0, 0), RC_BAD_VALUE);
}

TEST(MemberValueTest, FormatAndParseHelpers)
{
    // With -1 the number is taken as scaled by 10000 and shown with two decimals. Other counts
    // here give both the scale and the decimals shown.
    EXPECT_EQ(FormatFixed(15000, -1), "1.50");
    EXPECT_EQ(FormatFixed(15, 1), "1.5");
    EXPECT_EQ(FormatFixed(123456, 3), "123.456");
    EXPECT_EQ(FormatFixed(7, 0), "7");
    EXPECT_EQ(FormatFixed(-12345, 5), "-0.12345");
    EXPECT_EQ(FormatQty4(-5), "-0.0005");
    EXPECT_EQ(FormatByte(200), "200");
    EXPECT_EQ(FormatUInt32(4000000000u), "4000000000");
    EXPECT_EQ(FormatInt32(-3), "-3");
    // Refused text yields 1, the same number that the valid "0.0001" gives in ParseQty4, so the
    // result alone does not tell a caller that the text was refused.
    EXPECT_EQ(ParseFixed("abc", 2), 1);
    EXPECT_EQ(ParseFixed("1,5", -1), 15000);
    EXPECT_EQ(ParseFixed("1.239", 2), 123);
    // A count of 9 scales like -1, by 10000.
    EXPECT_EQ(ParseFixed("-2", 9), -20000);
    EXPECT_EQ(ParseQty4("0.0001"), 1);
    EXPECT_EQ(ParseQty4("x"), 1);
    EXPECT_EQ(ParseByte("258"), 2);
    EXPECT_EQ(ParseByte("-1"), 1);
}

TEST(MemberValueTest, HexHelpers)
{
    HexBytes10 b = HexTextToBytes("0d0A");
    const HexBytes10 expected{0x0D, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(b, expected);
    // An odd number of digits or one bad digit clears the whole result, including the pairs that
    // were readable.
    EXPECT_EQ(HexTextToBytes("0D0"), HexBytes10{});
    EXPECT_EQ(HexTextToBytes("0D0G"), HexBytes10{});
    // Only the first twenty characters count.
    HexBytes10 full = HexTextToBytes("0102030405060708090AZZ");
    EXPECT_EQ(full[9], 0x0A);
    const uint8_t esc[10] = {0x1B, 0x40};
    // The whole array is written out, so ten bytes give twenty characters and the eight unset
    // bytes appear as zeros.
    EXPECT_EQ(BytesToHexText(esc), "1B40" + std::string(16, '0'));
    // Results are values: a second call does not change the first result.
    HexBytes10 first = HexTextToBytes("FF");
    HexBytes10 second = HexTextToBytes("01");
    EXPECT_EQ(first[0], 0xFF);
    EXPECT_EQ(second[0], 0x01);
}

TEST(MemberValueTest, OwnershipHelpers)
{
    CMemberValueBuf v;
    EXPECT_EQ(v.type, -1);
    // The target length wins over the source size: the third byte is dropped, and the two kept
    // read as 0x0201.
    ASSERT_TRUE(FillMemberValue(v, MT_WORD, 2, "\x01\x02\x03", 3));
    EXPECT_EQ(v.length, 2);
    EXPECT_EQ(ValueToUInt16(v), 0x0201);
    v.Reset();
    EXPECT_EQ(v.type, -1);
    EXPECT_EQ(v.data, nullptr);
    // A length of 0 succeeds without a buffer, so success does not promise a usable data pointer.
    ASSERT_TRUE(AllocMemberValue(v, MT_TEXT, 0));
    EXPECT_EQ(v.data, nullptr);
}

} // namespace
