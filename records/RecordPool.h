// Pools of equal-sized blocks for the record core's bulk data: generic
// records (records/MemberTable.h) and the record array's blocks. A pool
// hands out blocks of one size from chunks of 2 MiB (on Linux from the
// system directly, in huge pages once a pool needs more than one chunk), so
// that a table of a million records costs neither a malloc header per record
// nor a page fault per 4 KiB when it is filled. Thread-safe.
#pragma once

#include <cstddef>
#include <new>

struct RecordPool;

// The pool of blocks of `bytes` (rounded up to 8); made on first use, never freed.
RecordPool* GetRecordPool(size_t bytes);
// One block, or null when memory runs out (or the size does not fit a chunk).
void* PoolAlloc(RecordPool* pool);
// Up to n blocks under one lock; how many were had.
size_t PoolAllocMany(RecordPool* pool, size_t n, void** out);
// Gives back a block of any pool.
void PoolFree(void* p);

// Largest block the pools serve to PoolAllocator (larger ones come from the heap).
constexpr size_t kPoolAllocatorMax = 64 * 1024;

// A standard allocator over the pools, for containers of bulk data.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}

    T* allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T);
        if (bytes > kPoolAllocatorMax)
            return static_cast<T*>(::operator new(bytes));
        void* p = PoolAlloc(GetRecordPool(bytes ? bytes : 1));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n)
    {
        if (n * sizeof(T) > kPoolAllocatorMax)
            ::operator delete(p);
        else
            PoolFree(p);
    }
    template <class U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const PoolAllocator<U>&) const { return false; }
};
