// Feeds arbitrary bytes as a block fetched from the register to the
// unpacking into records: the first bytes choose the lengths the register
// announced (the member list after its header) and how many bytes came,
// the rest is the block with its total length, stride and record statuses.
// Nothing may crash or read past the bytes received, and the table stays in
// key order.
#include <cstdint>
#include <cstring>
#include <vector>

#include "comm/RecordBlocks.h"
#include "tests/records/TestTable.h"

using namespace testtable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    // Key, name and price as announced: any type, lengths up to 40.
    const uint8_t shape = data[0];
    const uint8_t nameLength = data[1] % 41;
    const bool fullBuffer = data[2] & 1;
    std::vector<BlockMember> members = {{M_KEY, static_cast<uint16_t>(shape & 7), static_cast<uint16_t>(1 + (shape >> 3) % 8)},
                                        {M_NAME, MT_TEXT, nameLength}};
    if (shape & 0x80)
        members.push_back({M_PRICE, MT_AMOUNT, 8});
    if (shape & 0x40)
        members.push_back({M_FLAGS, static_cast<uint16_t>(data[2] >> 1 & 7), static_cast<uint16_t>(data[2] >> 4)});
    data += 3;
    size -= 3;

    // The block as the link leaves it: a buffer of a message's size, or
    // exactly the bytes that came.
    std::vector<uint8_t> block(fullBuffer ? kRecordBlockSize : size, 0);
    if (!block.empty())
        std::memcpy(block.data(), data, std::min(size, block.size()));

    CTestTable table(0, 300);
    table.SetOverwritePolicy(OWP_ASK_ALL);
    UnpackResult r = UnpackRecords(table, members, block.data(), block.size(), nullptr);
    if (r != UNPACK_END && r != UNPACK_MORE && r != UNPACK_BAD)
        __builtin_trap();
    for (int i = 1; i < table.GetRecordCount(); ++i)
        if (table.GetAt(i - 1)->GetKey() >= table.GetAt(i)->GetKey())
            __builtin_trap();
    // A record is never shorter than its head: at most one per 6 bytes.
    if (static_cast<size_t>(table.GetRecordCount()) > block.size() / kRecordHead)
        __builtin_trap();
    return 0;
}
