#include "sim/Parameters.h"

#include <iterator>

namespace sim {

namespace {

// Ids first to last, every step-th one, have type and length.
struct ParamRange {
    uint32_t first;
    uint32_t last;
    uint32_t step;
    uint16_t type;
    uint16_t length;
};

constexpr uint32_t kMemoryRangesFirst = 1250;
constexpr uint32_t kMemoryRangesLast = 1289;

const ParamRange kCatalogue[] = {
    // Service mode parameters.
    {1450, 1468, 1, kU8, 1},
    {1469, 1469, 1, kU16, 2},
    {1470, 1470, 1, kU8, 1},
    {1471, 1471, 1, kU16, 2},
    {1472, 1475, 1, kU8, 1},
    // Program mode parameters.
    {351, 351, 1, kU8, 1},
    {401, 402, 1, kText, 6},      // date "DDMMYY", time "HHMMSS"
    {458, 458, 1, kU8, 1},        // paper type
    {1400, 1408, 1, kU8, 1},
    {1409, 1409, 1, kText, 20},   // register name
    {1410, 1411, 1, kU8, 1},
    {1662, 1662, 1, kText, 20},   // promo text 1
    {1663, 1663, 1, kText, 100},  // promo text 2
    // LOG flags.
    {1600, 1619, 1, kU8, 1},
    // Tax levels: level N and levels 1-6, a rate and three option bytes each.
    {151, 175, 4, kU16Dec2, 2},
    {152, 176, 4, kU8, 1},
    {153, 177, 4, kU8, 1},
    {154, 178, 4, kU8, 1},
    // Identification numbers: nine texts, then their print positions.
    {201, 209, 1, kText, 33},
    {210, 218, 1, kU8, 1},
    // Fiscal core parameters (458, the paper type, is the program mode's above).
    {51, 51, 1, kAmount, 8},      // exchange rate
    {52, 57, 1, kU8, 1},
    {58, 58, 1, kText, 3},        // secondary currency text
    {59, 59, 1, kU8, 1},
    {101, 103, 1, kU8, 1},
    {105, 106, 1, kU8, 1},
    {109, 109, 1, kU8, 1},
    {111, 114, 1, kU8, 1},
    {352, 356, 1, kU8, 1},
    {451, 455, 1, kU8, 1},
    {457, 457, 1, kU8, 1},
    {459, 462, 1, kU8, 1},
    {501, 501, 1, kU8, 1},
    {503, 503, 1, kU8, 1},
    {551, 551, 1, kQuantity, 8},  // quantity limit
    {552, 556, 1, kAmount, 8},    // amount limits
    {601, 601, 1, kU8, 1},
    {603, 610, 1, kU8, 1},
    {612, 619, 1, kU8, 1},
    {621, 621, 1, kU8, 1},
    // Master currency settings.
    {1, 10, 1, kU8, 1},
    {11, 11, 1, kText, 3},        // master currency text
    // Memory ranges: twenty pairs of a set ID and its range.
    {kMemoryRangesFirst, kMemoryRangesLast - 1, 2, kU8, 1},
    {kMemoryRangesFirst + 1, kMemoryRangesLast, 2, kU16, 2},
    // Text logo: six top lines, their count, six bottom lines, their count,
    // the journal flags (top, bottom).
    {251, 256, 1, kText, 33},
    {257, 257, 1, kU8, 1},
    {258, 263, 1, kText, 33},
    {264, 266, 1, kU8, 1},
    // Graphical logo, top and bottom: the line count, then eight strips of
    // 30 lines of 45 bytes.
    {651, 651, 1, kU8, 1},
    {652, 659, 1, kRaw, 1350},
    {701, 701, 1, kU8, 1},
    {702, 709, 1, kRaw, 1350},
    // External devices: six serial blocks of seven ids (850 + 7k), seven
    // printer blocks of thirteen (950 + 13p), each with its last id free;
    // the in-line link.
    {850, 885, 7, kU8, 1},        // active
    {851, 886, 7, kU8, 1},        // device type
    {852, 887, 7, kU16, 2},       // baud
    {853, 888, 7, kU8, 1},        // parity
    {854, 889, 7, kU8, 1},        // stop bits
    {855, 890, 7, kU8, 1},        // data bits
    {950, 1028, 13, kText, 10},   // printer name
    {951, 1029, 13, kU8, 1},      // active
    {952, 1030, 13, kU8, 1},      // port
    {953, 1031, 13, kU8, 1},      // model
    {954, 1032, 13, kU8, 1},      // slip
    {955, 1033, 13, kU8, 1},      // feed between bills
    {956, 1034, 13, kU8, 1},      // feed between rows
    {957, 1035, 13, kU16, 2},     // baud
    {958, 1036, 13, kU8, 1},      // parity
    {959, 1037, 13, kU8, 1},      // stop bits
    {960, 1038, 13, kU8, 1},      // data bits
    {961, 1039, 13, kRaw, 10},    // terminating sequence
    {1100, 1100, 1, kU8, 1},      // in-line: active
    {1101, 1101, 1, kText, 20},   // slave name
    {1102, 1102, 1, kU8, 1},      // link address
    // Electronic-journal flags.
    {1500, 1500, 1, kU8, 1},      // text journal line length
    {1501, 1501, 1, kU16Dec2, 2}, // memory occupancy
    {1502, 1554, 1, kU8, 1},
    // Functional texts (1662 and 1663 above are the promo texts).
    {301, 322, 1, kText, 20},
    {323, 323, 1, kText, 7},
    {324, 327, 1, kText, 24},
    {1650, 1650, 1, kText, 11},
    {1651, 1651, 1, kText, 16},
    {1652, 1653, 1, kText, 20},
    {1654, 1657, 1, kText, 16},
    {1658, 1658, 1, kText, 20},
    {1659, 1659, 1, kText, 16},
    {1660, 1661, 1, kText, 24},
    {1664, 1664, 1, kText, 15},
    {1665, 1665, 1, kText, 14},
    {1700, 1711, 1, kText, 20},
};

// The factory ranges of the memory-range pairs 0-18, the set ID of pair k
// being k; pair 19 (cashier payments) starts at zero.
const uint16_t kFactoryRanges[] = {1000, 16, 7, 12, 6, 99, 20, 500, 100, 8, 50, 0, 8, 20, 50, 160, 10, 1, 0};

}  // namespace

bool CataloguedParameter(uint32_t id, FieldDef* def)
{
    for (const ParamRange& r : kCatalogue) {
        if (id < r.first || id > r.last || (id - r.first) % r.step != 0) continue;
        *def = FieldDef{static_cast<uint16_t>(id), r.type, r.length};
        return true;
    }
    return false;
}

LinkVal FactoryParameter(uint32_t id)
{
    FieldDef def;
    if (!CataloguedParameter(id, &def)) return LinkVal();
    uint64_t value = 0;
    if (id >= kMemoryRangesFirst && id <= kMemoryRangesLast) {
        uint32_t pair = (id - kMemoryRangesFirst) / 2;
        bool range = (id - kMemoryRangesFirst) % 2 != 0;
        if (pair < std::size(kFactoryRanges)) value = range ? kFactoryRanges[pair] : pair;
    }
    return LinkVal{def.type, LE(value, def.length)};
}

}  // namespace sim
