// CRC-16 of the register link: polynomial 0x1021, initial value 0x0000, no
// reflection, no final XOR ("123456789" gives 0x31C3). A frame carries it
// after the bytes it covers, low byte first.
#pragma once

#include <cstddef>
#include <cstdint>

namespace linklib {

// CRC of count bytes starting at data (table driven).
uint16_t Crc16(const uint8_t* data, size_t count);

// Continues a CRC over further bytes: Crc16Update(Crc16(a, n), b, m) equals
// the CRC of a followed by b.
uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t count);

}  // namespace linklib
