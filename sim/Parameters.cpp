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
    // Memory ranges: twenty pairs of a set ID and its range.
    {kMemoryRangesFirst, kMemoryRangesLast - 1, 2, kU8, 1},
    {kMemoryRangesFirst + 1, kMemoryRangesLast, 2, kU16, 2},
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
