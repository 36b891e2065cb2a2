#include "records/RecordPool.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

// Blocks of one size live in chunks of kChunkBytes aligned to their size,
// so that a block finds its chunk from its own address: no malloc header and
// no rounding per block, and no search of the heap's free lists when a
// million records come and go. A chunk is given back as soon as its last
// block is freed. One lock per size keeps any thread safe.

struct RecordPoolChunk {
    RecordPool* pool;
    RecordPoolChunk* prev;   // in the pool's list of chunks with room
    RecordPoolChunk* next;
    void* freeList;          // freed slots
    uint32_t live;           // slots in use
    uint32_t bumped;         // slots ever handed out from the end
    bool listed;
};

struct RecordPool {
    size_t slot;
    uint32_t perChunk;
    size_t firstSlot;        // offset of slot 0 in a chunk
    size_t chunks = 0;       // chunks made so far
    RecordPoolChunk* roomy = nullptr;
    std::mutex lock;
};

namespace {

constexpr size_t kChunkBytes = size_t{1} << 21;
using PoolChunk = RecordPoolChunk;

std::mutex g_poolsLock;

RecordPool* PoolForLocked(size_t bytes)
{
    // Never freed: a record may be deleted while the program ends.
    static auto* pools = new std::vector<RecordPool*>();
    const size_t slot = (bytes + 7) / 8 * 8;
    std::lock_guard<std::mutex> guard(g_poolsLock);
    for (RecordPool* p : *pools)
        if (p->slot == slot)
            return p;
    auto* p = new RecordPool();
    p->slot = slot;
    p->firstSlot = (sizeof(PoolChunk) + 15) / 16 * 16;
    p->perChunk = static_cast<uint32_t>((kChunkBytes - p->firstSlot) / slot);
    pools->push_back(p);
    return p;
}

void Unlist(RecordPool* pool, PoolChunk* c)
{
    if (!c->listed)
        return;
    if (c->prev)
        c->prev->next = c->next;
    else
        pool->roomy = c->next;
    if (c->next)
        c->next->prev = c->prev;
    c->prev = c->next = nullptr;
    c->listed = false;
}

void List(RecordPool* pool, PoolChunk* c)
{
    if (c->listed)
        return;
    c->prev = nullptr;
    c->next = pool->roomy;
    if (pool->roomy)
        pool->roomy->prev = c;
    pool->roomy = c;
    c->listed = true;
}

// A chunk of kChunkBytes aligned to its size. On Linux straight from the
// system, so that chunks coming and going leave the heap alone, and in huge
// pages for a pool that fills more than one chunk (a big table: touching
// its memory first then costs one fault per chunk).
void* NewChunk(bool big)
{
#ifdef __linux__
    void* raw = mmap(nullptr, 2 * kChunkBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const uintptr_t start = reinterpret_cast<uintptr_t>(raw);
    const uintptr_t aligned = (start + kChunkBytes - 1) & ~(uintptr_t{kChunkBytes} - 1);
    if (aligned > start)
        munmap(raw, aligned - start);
    if (start + 2 * kChunkBytes > aligned + kChunkBytes)
        munmap(reinterpret_cast<void*>(aligned + kChunkBytes), start + 2 * kChunkBytes - (aligned + kChunkBytes));
    if (big)
        madvise(reinterpret_cast<void*>(aligned), kChunkBytes, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
#else
    (void)big;
    return ::operator new(kChunkBytes, std::align_val_t(kChunkBytes), std::nothrow);
#endif
}

void FreeChunk(void* chunk)
{
#ifdef __linux__
    munmap(chunk, kChunkBytes);
#else
    ::operator delete(chunk, std::align_val_t(kChunkBytes));
#endif
}

// One slot; the caller holds the pool's lock.
void* PoolAllocLocked(RecordPool* pool)
{
    PoolChunk* c = pool->roomy;
    if (!c) {
        void* mem = NewChunk(pool->chunks > 0);
        if (!mem)
            return nullptr;
        ++pool->chunks;
        c = new (mem) PoolChunk{pool, nullptr, nullptr, nullptr, 0, 0, false};
        List(pool, c);
    }
    void* p;
    if (c->freeList) {
        p = c->freeList;
        std::memcpy(&c->freeList, p, sizeof(void*));
    } else {
        p = reinterpret_cast<uint8_t*>(c) + pool->firstSlot + c->bumped * pool->slot;
        ++c->bumped;
    }
    ++c->live;
    if (!c->freeList && c->bumped == pool->perChunk)
        Unlist(pool, c);
    return p;
}

} // namespace

// Up to n slots under one lock; how many were had.
size_t PoolAllocMany(RecordPool* pool, size_t n, void** out)
{
    if (pool->perChunk == 0)
        return 0;
    std::lock_guard<std::mutex> guard(pool->lock);
    size_t i = 0;
    for (; i < n; ++i)
        if (!(out[i] = PoolAllocLocked(pool)))
            break;
    return i;
}

void PoolFree(void* p)
{
    auto* c = reinterpret_cast<PoolChunk*>(reinterpret_cast<uintptr_t>(p) & ~(uintptr_t{kChunkBytes} - 1));
    RecordPool* pool = c->pool;
    std::lock_guard<std::mutex> guard(pool->lock);
    if (--c->live == 0) {
        Unlist(pool, c);
        c->~PoolChunk();
        FreeChunk(c);
        return;
    }
    std::memcpy(p, &c->freeList, sizeof(void*));
    c->freeList = p;
    List(pool, c);
}

RecordPool* GetRecordPool(size_t bytes)
{
    return PoolForLocked(bytes);
}

void* PoolAlloc(RecordPool* pool)
{
    void* p = nullptr;
    return PoolAllocMany(pool, 1, &p) == 1 ? p : nullptr;
}
