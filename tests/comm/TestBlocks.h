// Record blocks of the test table as a register sends them: key, name and
// price of each record.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "comm/RecordBlocks.h"
#include "tests/records/TestTable.h"

namespace testblocks {

using namespace testtable;

const std::vector<BlockMember> kKeyNamePrice = {
    {M_KEY, MT_DWORD, 4}, {M_NAME, MT_TEXT, kNameLen}, {M_PRICE, MT_AMOUNT, 8}};
constexpr size_t kRecSize = 6 + 4 + kNameLen + 8;

inline void PutLE(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(v >> (8 * i));
}

struct Rec {
    uint16_t status;
    uint32_t key;
};

// Records of key, name "N<key>" and price key * 100 at the given stride; a
// record with a nonzero status is only its head, as the end-of-data record.
inline std::vector<uint8_t> MakeBlock(size_t stride, const std::vector<Rec>& recs)
{
    std::vector<uint8_t> b(6, 0);
    for (const Rec& r : recs) {
        size_t at = b.size();
        b.resize(at + (r.status ? 6 : stride), 0);
        PutLE(b, at + 4, r.status, 2);
        if (r.status)
            continue;
        PutLE(b, at + 6, r.key, 4);
        std::string name = "N" + std::to_string(r.key);
        std::memcpy(&b[at + 10], name.data(), name.size());
        PutLE(b, at + 10 + kNameLen, static_cast<uint64_t>(r.key) * 100, 8);
    }
    PutLE(b, 0, b.size(), 2);
    PutLE(b, 2, stride, 2);
    PutLE(b, 4, recs.size(), 2);
    return b;
}

}  // namespace testblocks
