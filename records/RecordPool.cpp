#include "records/RecordPool.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#ifdef __linux__
#include <sys/mman.h>
#endif

// Under AddressSanitizer every slot is followed by a poisoned red zone, and a
// slot is poisoned while it is free, so that an overrun of a record image or
// a use after free is still reported as it would be on the heap.
#if defined(__SANITIZE_ADDRESS__)
#define RECORD_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RECORD_POOL_ASAN 1
#endif
#endif
#ifdef RECORD_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define POOL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POOL_POISON(p, n) ((void)(p), (void)(n))
#define POOL_UNPOISON(p, n) ((void)(p), (void)(n))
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
    size_t slot;             // the block and, under the sanitizer, its red zone
    size_t usable;           // bytes of a slot handed out
    uint32_t perChunk;
    size_t firstSlot;        // offset of slot 0 in a chunk
    size_t chunks = 0;       // chunks made so far
    RecordPoolChunk* roomy = nullptr;
    std::mutex lock;
};

namespace {

constexpr size_t kChunkBytes = size_t{1} << 21;
#ifdef RECORD_POOL_ASAN
constexpr size_t kRedZone = 16;
#else
constexpr size_t kRedZone = 0;
#endif
using PoolChunk = RecordPoolChunk;

std::mutex g_poolsLock;

RecordPool* PoolForLocked(size_t bytes)
{
    // Never freed: a record may be deleted while the program ends.
    static auto* pools = new std::vector<RecordPool*>();
    const size_t usable = (bytes + 7) / 8 * 8;
    std::lock_guard<std::mutex> guard(g_poolsLock);
    for (RecordPool* p : *pools)
        if (p->usable == usable)
            return p;
    auto* p = new RecordPool();
    p->usable = usable;
    p->slot = usable + kRedZone;
    p->firstSlot = (sizeof(PoolChunk) + 15) / 16 * 16;
    p->perChunk = static_cast<uint32_t>((kChunkBytes - p->firstSlot) / p->slot);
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
        POOL_POISON(static_cast<uint8_t*>(mem) + pool->firstSlot, kChunkBytes - pool->firstSlot);
        List(pool, c);
    }
    void* p;
    if (c->freeList) {
        p = c->freeList;
        POOL_UNPOISON(p, sizeof(void*));
        std::memcpy(&c->freeList, p, sizeof(void*));
    } else {
        p = reinterpret_cast<uint8_t*>(c) + pool->firstSlot + c->bumped * pool->slot;
        ++c->bumped;
    }
    ++c->live;
    if (!c->freeList && c->bumped == pool->perChunk)
        Unlist(pool, c);
    POOL_UNPOISON(p, pool->usable);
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
        POOL_UNPOISON(c, kChunkBytes);
        FreeChunk(c);
        return;
    }
    POOL_POISON(p, pool->usable);
    POOL_UNPOISON(p, sizeof(void*));
    std::memcpy(p, &c->freeList, sizeof(void*));
    POOL_POISON(p, sizeof(void*));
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
