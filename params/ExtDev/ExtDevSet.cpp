#include "params/ExtDev/ExtDevSet.h"

#include <array>

namespace {

constexpr uint16_t kSerialBytes = 7;
constexpr uint16_t kPrinterBytes = 31;
constexpr uint16_t kPrintersAt = kExtDevSerialCount * kSerialBytes;
constexpr uint16_t kInLineAt = kPrintersAt + kExtDevPrinterCount * kPrinterBytes;

struct SerialDefaults {
    int active;
    int type;
    int baud;
};
// PC, scanner, terminal, scales 1 and 2, ECM; every one without parity,
// with one stop bit and eight data bits.
constexpr SerialDefaults kSerial[kExtDevSerialCount] = {
    {1, 0, 38400}, {1, 0, 9600}, {0, 0, 9600}, {0, 4, 9600}, {0, 4, 9600}, {0, 0, 38400},
};

// Byte-packed in member order; the names hold their characters only.
constexpr std::array<MemberRow, kExtDevMemberCount> MakeRows()
{
    std::array<MemberRow, kExtDevMemberCount> rows{};
    uint16_t n = 0;
    for (int k = 0; k < kExtDevSerialCount; ++k) {
        const uint16_t at = static_cast<uint16_t>(k * kSerialBytes);
        const uint16_t m = ExtDevSerialMember(k, 0);
        rows[n++] = ParamByte(m + EXD_S_ACTIVE, at, kSerial[k].active);
        rows[n++] = ParamByte(m + EXD_S_TYPE, at + 1, kSerial[k].type);
        rows[n++] = ParamWord(m + EXD_S_BAUD, at + 2, kSerial[k].baud);
        rows[n++] = ParamByte(m + EXD_S_PARITY, at + 4, 0);
        rows[n++] = ParamByte(m + EXD_S_STOP, at + 5, 1);
        rows[n++] = ParamByte(m + EXD_S_DATA, at + 6, 8);
    }
    for (int p = 0; p < kExtDevPrinterCount; ++p) {
        const uint16_t at = static_cast<uint16_t>(kPrintersAt + p * kPrinterBytes);
        const uint16_t m = ExtDevPrinterMember(p, 0);
        rows[n++] = ParamText(m + EXD_P_NAME, at, kExtDevPrinterNameLen);
        rows[n++] = ParamByte(m + EXD_P_ACTIVE, at + 10, 0);
        rows[n++] = ParamByte(m + EXD_P_PORT, at + 11, 1);
        rows[n++] = ParamByte(m + EXD_P_MODEL, at + 12, 1);
        rows[n++] = ParamByte(m + EXD_P_SLIP, at + 13, 0);
        rows[n++] = ParamByte(m + EXD_P_FEED_BILLS, at + 14, 4);
        rows[n++] = ParamByte(m + EXD_P_FEED_ROWS, at + 15, 3);
        rows[n++] = ParamWord(m + EXD_P_BAUD, at + 16, 9600);
        rows[n++] = ParamByte(m + EXD_P_PARITY, at + 18, 0);
        rows[n++] = ParamByte(m + EXD_P_STOP, at + 19, 1);
        rows[n++] = ParamByte(m + EXD_P_DATA, at + 20, 8);
        rows[n++] = ParamBytes(m + EXD_P_SEQUENCE, at + 21, kExtDevSequenceBytes);
    }
    rows[n++] = ParamByte(EXD_INLINE_ACTIVE, kInLineAt, 1);
    rows[n++] = ParamText(EXD_INLINE_NAME, kInLineAt + 1, kExtDevSlaveNameLen, "ECR0");
    rows[n++] = ParamByte(EXD_INLINE_ADDRESS, kInLineAt + 1 + kExtDevSlaveNameLen, 2);
    return rows;
}

constexpr std::array<MemberRow, kExtDevMemberCount> kRows = MakeRows();
static_assert(kInLineAt + 2 + kExtDevSlaveNameLen == kExtDevImageBytes, "the image holds every block");

} // namespace

const CMemberTable kExtDevMembers(kRows.data(), static_cast<int>(kRows.size()), kNoKeyMember);

// A span per block; the parameter after each block is free.
const ParamSpan kExtDevSpans[kExtDevSerialCount + kExtDevPrinterCount + 1] = {
    {850, ExtDevSerialMember(0, 0), EXD_S_FIELDS},   {857, ExtDevSerialMember(1, 0), EXD_S_FIELDS},
    {864, ExtDevSerialMember(2, 0), EXD_S_FIELDS},   {871, ExtDevSerialMember(3, 0), EXD_S_FIELDS},
    {878, ExtDevSerialMember(4, 0), EXD_S_FIELDS},   {885, ExtDevSerialMember(5, 0), EXD_S_FIELDS},
    {950, ExtDevPrinterMember(0, 0), EXD_P_FIELDS},  {963, ExtDevPrinterMember(1, 0), EXD_P_FIELDS},
    {976, ExtDevPrinterMember(2, 0), EXD_P_FIELDS},  {989, ExtDevPrinterMember(3, 0), EXD_P_FIELDS},
    {1002, ExtDevPrinterMember(4, 0), EXD_P_FIELDS}, {1015, ExtDevPrinterMember(5, 0), EXD_P_FIELDS},
    {1028, ExtDevPrinterMember(6, 0), EXD_P_FIELDS}, {1100, EXD_INLINE_ACTIVE, 3},
};

bool RegisterExtDevSet(EcrEditorFactory editor)
{
    return RegisterParamSet({TT_EXT_DEV, &CreateParamSetTable<CExtDevTable>, &kExtDevMembers, kExtDevSpans,
                             kExtDevSerialCount + kExtDevPrinterCount + 1},
                            editor);
}
