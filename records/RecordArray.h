// The ordered record container behind CRecordTable: record pointers kept in
// ascending unsigned key order in blocks of at most kBlockSize, so that a
// lookup is a binary search, an insertion in the middle moves at most one
// block, an append is constant time and an index lookup is a binary search
// over cached block offsets. Each block keeps its records' keys beside the
// pointers, so searches never touch the records; a record must therefore
// not change its key while it is held (take it out, change it, insert it:
// CRecordTable::UpdateRecord does so).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "records/RecordPool.h"

class CRecord;

class CRecordArray {
public:
    static constexpr size_t kBlockSize = 512;

    struct Pos {
        size_t block;
        size_t off;
    };

    size_t Size() const { return m_nCount; }
    bool Empty() const { return m_nCount == 0; }
    CRecord* At(size_t index) const;
    CRecord* Front() const { return m_nCount ? m_blocks.front().recs.front() : nullptr; }
    CRecord* Back() const { return m_nCount ? m_blocks.back().recs.back() : nullptr; }
    // The key the record had when it was inserted.
    uint32_t KeyAt(size_t index) const;
    uint32_t BackKey() const { return m_blocks.back().keys.back(); }
    uint32_t FrontKey() const { return m_blocks.front().keys.front(); }

    // First index whose key is >= key (or > key for UpperBound); Size() when none.
    size_t LowerBound(uint32_t key) const;
    size_t UpperBound(uint32_t key) const;
    // Index of this very record, or Size() when it is not held.
    size_t IndexOf(const CRecord* record) const;

    // Position-based access for sorted insertion: these never need the
    // index offsets, so a run of insertions in random order stays cheap.
    // FindLower answers the end position {last block, its size} when every
    // key is smaller (and {0, 0} for an empty array).
    Pos FindLower(uint32_t key) const;
    bool IsEnd(Pos p) const;
    CRecord* AtPos(Pos p) const { return m_blocks[p.block].recs[p.off]; }
    uint32_t KeyAtPos(Pos p) const { return m_blocks[p.block].keys[p.off]; }
    void InsertAtPos(Pos p, CRecord* record);
    CRecord* ReplaceAtPos(Pos p, CRecord* record);
    size_t IndexOfPos(Pos p) const;

    void Insert(size_t index, CRecord* record);
    void PushBack(CRecord* record);
    CRecord* Erase(size_t index);
    CRecord* Replace(size_t index, CRecord* record);
    void Clear();

    // Removes, in one pass and keeping the order, every record for which
    // pred(record) is true; the removed records are appended to `removed`.
    template <class Pred>
    void RemoveIf(Pred pred, std::vector<CRecord*>& removed)
    {
        std::vector<Block> kept;
        kept.reserve(m_blocks.size());
        for (auto& b : m_blocks) {
            size_t w = 0;
            for (size_t r = 0; r < b.recs.size(); ++r) {
                if (pred(b.recs[r])) {
                    removed.push_back(b.recs[r]);
                } else {
                    b.recs[w] = b.recs[r];
                    b.keys[w] = b.keys[r];
                    ++w;
                }
            }
            b.recs.resize(w);
            b.keys.resize(w);
            if (w)
                kept.push_back(std::move(b));
        }
        m_blocks.swap(kept);
        Recount();
    }

private:
    Pos Locate(size_t index) const;
    void SplitIfFull(size_t block);
    void UpdateOffsets(size_t fromBlock) const;
    void Recount();
    void Invalidate(size_t fromBlock) { if (fromBlock < m_nValid) m_nValid = fromBlock; }

    // The blocks' storage comes from the record pools (records/RecordPool.h).
    struct Block {
        std::vector<uint32_t, PoolAllocator<uint32_t>> keys;
        std::vector<CRecord*, PoolAllocator<CRecord*>> recs;
        size_t size() const { return recs.size(); }
    };
    static Block NewBlock();

    std::vector<Block> m_blocks;
    // m_offsets[b] = records before block b; valid for b < m_nValid.
    mutable std::vector<size_t> m_offsets;
    mutable size_t m_nValid = 0;
    size_t m_nCount = 0;
};
