// The external devices (TT_EXT_DEV, "dev", "External Devices" in the
// menus): how the register talks to the devices on its lines. Six serial
// devices (PC, scanner, terminal, two scales, ECM), seven printers and the
// in-line link to a slave register. No default depends on the language.
//
// Members: field j of serial device k is 6k + j, field j of printer p is
// 36 + 12p + j, the in-line link 120-122. Parameters: 850 + 7k + j,
// 950 + 13p + j and 1100-1102; the id after each block is free (856, 863,
// ... 1027 are never sent nor read).
#pragma once

#include "params/ParamSet.h"

// The serial devices, in block order.
enum ExtDevSerial : int { EXD_PC = 0, EXD_SCANNER, EXD_TERMINAL, EXD_SCALES1, EXD_SCALES2, EXD_ECM };
constexpr int kExtDevSerialCount = 6;
constexpr int kExtDevPrinterCount = 7;

// Fields of a serial block.
enum ExtDevSerialField : uint16_t {
    EXD_S_ACTIVE = 0,
    EXD_S_TYPE = 1,      // scales model, 1-based; 0 for devices without one
    EXD_S_BAUD = 2,      // u16
    EXD_S_PARITY = 3,    // 0 none, 1 even, 2 odd
    EXD_S_STOP = 4,      // 1 or 2
    EXD_S_DATA = 5,      // 7 or 8
    EXD_S_FIELDS = 6,
};
// Fields of a printer block.
enum ExtDevPrinterField : uint16_t {
    EXD_P_NAME = 0,      // text 10
    EXD_P_ACTIVE = 1,
    EXD_P_PORT = 2,      // 1-based: "local 1", "local 2", "external 1 (ECM)" ...
    EXD_P_MODEL = 3,     // 1-based
    EXD_P_SLIP = 4,
    EXD_P_FEED_BILLS = 5,
    EXD_P_FEED_ROWS = 6,
    EXD_P_BAUD = 7,      // u16
    EXD_P_PARITY = 8,
    EXD_P_STOP = 9,
    EXD_P_DATA = 10,
    EXD_P_SEQUENCE = 11, // 10 raw bytes
    EXD_P_FIELDS = 12,
};

constexpr uint16_t ExtDevSerialMember(int device, uint16_t field)
{
    return static_cast<uint16_t>(EXD_S_FIELDS * device + field);
}
constexpr uint16_t ExtDevPrinterMember(int printer, uint16_t field)
{
    return static_cast<uint16_t>(kExtDevSerialCount * EXD_S_FIELDS + EXD_P_FIELDS * printer + field);
}
constexpr uint16_t EXD_INLINE_ACTIVE = 120;
constexpr uint16_t EXD_INLINE_NAME = 121;      // text 20
constexpr uint16_t EXD_INLINE_ADDRESS = 122;
constexpr uint16_t kExtDevMemberCount = 123;

constexpr uint16_t kExtDevPrinterNameLen = 10;
constexpr uint16_t kExtDevSlaveNameLen = 20;
constexpr uint16_t kExtDevSequenceBytes = 10;

constexpr uint16_t kExtDevImageBytes = 281;
extern const CMemberTable kExtDevMembers;
extern const ParamSpan kExtDevSpans[kExtDevSerialCount + kExtDevPrinterCount + 1];

using CExtDevRecord = CParamSetRecord<kExtDevImageBytes, kExtDevMembers>;
using CExtDevTable = CParamSetTable<CExtDevRecord, kExtDevMembers, TT_EXT_DEV>;

// The set's one registration call (editor: the dialog, null in portable tests).
bool RegisterExtDevSet(EcrEditorFactory editor);
