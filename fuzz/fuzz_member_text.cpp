// Text-to-value conversion: arbitrary text offered to every member type,
// through the checks, the writers, the readers and the parse helpers.
#include <cstdint>
#include <cstring>
#include <string>

#include "records/CharTable.h"
#include "records/MemberValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const MemberType type = static_cast<MemberType>(data[0] % 12);
    const uint16_t length = static_cast<uint16_t>(data[1]);
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    SelectCharsetTable(data[0] >> 4);

    IsValidNumberText(type, text);
    for (int d = 0; d <= 10; ++d) {
        std::string t = text;
        NormaliseDecimals(t, d);
    }
    ParseFixed(text, static_cast<int8_t>(data[1]));
    ParseQty4(text);
    ParseByte(text);
    HexBytes10 hex = HexTextToBytes(text);
    if (BytesToHexText(hex).size() != 20)
        __builtin_trap();

    // The text as a value for a field of the chosen type.
    CMemberValueBuf v;
    if (!AllocMemberValue(v, type, length))
        return 0;
    TextToValue(text, v);
    ValueToText(v, true);
    ValueToUInt64(v);
    ValueToInt64(v);
    ValueToUInt16Dec2(v);
    ValueToByte(v);
    ValueToUInt16(v);
    ValueToInt32(v);
    ValueToInt64Plain(v);

    // The text itself as an offered text value, of exactly its bytes (no NUL).
    CMemberValueBuf t;
    uint16_t tl = static_cast<uint16_t>(text.size() > 65535 ? 65535 : text.size());
    if (!FillMemberValue(t, MT_TEXT, tl, text.data(), text.size()))
        return 0;
    for (MemberType target = 0; target <= 11; ++target) {
        ValidateValue(target, t, 0, 0);
        ValidateValue(target, t, -5, 18);
        ValidateValue(target, v, 1, 999999);
    }
    ValueToInt64(t);
    ValueToInt64Plain(t);
    std::string shown = ValueToText(t, true);
    if (shown.size() > tl)
        __builtin_trap();
    return 0;
}
