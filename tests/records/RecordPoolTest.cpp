// The record pools: blocks of one size come and go, stay apart, and under
// AddressSanitizer an overrun past a block or a use after free is reported
// as it would be on the heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "records/RecordPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define POOL_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define POOL_TEST_ASAN 1
#endif
#endif

TEST(RecordPool, BlocksAreDistinctAndReusedAfterFree)
{
    RecordPool* pool = GetRecordPool(43);
    std::vector<void*> blocks(1000);
    ASSERT_EQ(blocks.size(), PoolAllocMany(pool, blocks.size(), blocks.data()));
    std::set<uintptr_t> seen;
    for (size_t i = 0; i < blocks.size(); ++i) {
        std::memset(blocks[i], static_cast<int>(i & 0xFF), 43);
        seen.insert(reinterpret_cast<uintptr_t>(blocks[i]));
    }
    EXPECT_EQ(blocks.size(), seen.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        EXPECT_EQ(static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t*>(blocks[i])[42]) << i;
    void* freed = blocks[500];
    PoolFree(freed);
    void* again = PoolAlloc(pool);
    EXPECT_EQ(freed, again);
    blocks[500] = again;
    for (void* p : blocks)
        PoolFree(p);
}

#ifdef POOL_TEST_ASAN
TEST(RecordPoolDeathTest, OverrunAndUseAfterFreeAreReported)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RecordPool* pool = GetRecordPool(40);
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile uint8_t*>(PoolAlloc(pool));
            p[40] = 1;
        },
        "AddressSanitizer");
    EXPECT_DEATH(
        {
            auto* p = static_cast<volatile uint8_t*>(PoolAlloc(pool));
            PoolFree(const_cast<uint8_t*>(p));
            p[20] = 1;
        },
        "AddressSanitizer");
}
#endif
