/*
 * Keeps record pointers in a list of blocks, each with a parallel copy of the keys, so an insert
 * or erase shifts entries within a block rather than through the whole array. Key searches pick a
 * block by its last key and then search inside it, which needs ascending keys and no empty block.
 * Index lookups use cached starting offsets, recomputed from the first stale block when needed,
 * even in const methods. Records are neither created nor deleted here.
 */
#include "records/RecordArray.h"

#include <algorithm>

#include "records/RecordTable.h"

CRecordArray::Block CRecordArray::NewBlock()
{
    Block b;
    b.keys.reserve(kBlockSize);
    b.recs.reserve(kBlockSize);
    return b;
}

void CRecordArray::UpdateOffsets(size_t) const
{
    if (m_offsets.size() != m_blocks.size()) {
        m_offsets.resize(m_blocks.size());
        if (m_nValid > m_blocks.size())
            m_nValid = m_blocks.size();
    }
    if (m_nValid >= m_blocks.size())
        return;
    size_t b = m_nValid;
    // Continues from the last valid offset: blocks of 3, 4 and 2 entries start at 0, 3 and 7.
    size_t acc = b == 0 ? 0 : m_offsets[b - 1] + m_blocks[b - 1].size();
    for (; b < m_blocks.size(); ++b) {
        m_offsets[b] = acc;
        acc += m_blocks[b].size();
    }
    m_nValid = m_blocks.size();
}

// Derives the count from the blocks alone and drops the cached offsets, so a later lookup rebuilds
// them from block 0.
void CRecordArray::Recount()
{
    m_nCount = 0;
    for (const auto& b : m_blocks)
        m_nCount += b.size();
    m_nValid = 0;
    m_offsets.clear();
}

// The index must be below the count; the callers test that first.
CRecordArray::Pos CRecordArray::Locate(size_t index) const
{
    if (m_blocks.size() == 1)
        return Pos{0, index};
    UpdateOffsets(0);
    // The last block whose offset is <= index.
    auto it = std::upper_bound(m_offsets.begin(), m_offsets.end(), index);
    // The first offset is 0, so upper_bound cannot return begin and the subtraction cannot wrap.
    // With offsets 0, 3 and 7, index 5 stops at the 7 and lands in block 1, position 2.
    size_t b = static_cast<size_t>(it - m_offsets.begin()) - 1;
    return Pos{b, index - m_offsets[b]};
}

size_t CRecordArray::IndexOfPos(Pos p) const
{
    if (p.block >= m_blocks.size())
        return m_nCount;
    if (m_offsets.size() != m_blocks.size()) {
        m_offsets.resize(m_blocks.size());
        if (m_nValid > m_blocks.size())
            m_nValid = m_blocks.size();
    }
    if (p.block >= m_nValid) {
        // Bring the offsets up to this block only.
        size_t b = m_nValid;
        size_t acc = b == 0 ? 0 : m_offsets[b - 1] + m_blocks[b - 1].size();
        for (; b <= p.block; ++b) {
            m_offsets[b] = acc;
            acc += m_blocks[b].size();
        }
        m_nValid = p.block + 1;
    }
    return m_offsets[p.block] + p.off;
}

CRecord* CRecordArray::At(size_t index) const
{
    if (index >= m_nCount)
        return nullptr;
    Pos p = Locate(index);
    return m_blocks[p.block].recs[p.off];
}

uint32_t CRecordArray::KeyAt(size_t index) const
{
    if (index >= m_nCount)
        return 0;
    Pos p = Locate(index);
    return m_blocks[p.block].keys[p.off];
}

CRecordArray::Pos CRecordArray::FindLower(uint32_t key) const
{
    if (m_blocks.empty())
        return Pos{0, 0};
    // The first block whose last key is >= key.
    size_t lo = 0, hi = m_blocks.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (m_blocks[mid].keys.back() < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    // When all keys are lower, the position is the end of the last block, not a block of its own,
    // so an insert there extends that block. IsEnd tests for this form.
    if (lo == m_blocks.size())
        return Pos{m_blocks.size() - 1, m_blocks.back().size()};
    const auto& k = m_blocks[lo].keys;
    return Pos{lo, static_cast<size_t>(std::lower_bound(k.begin(), k.end(), key) - k.begin())};
}

bool CRecordArray::IsEnd(Pos p) const
{
    return m_blocks.empty() || (p.block == m_blocks.size() - 1 && p.off == m_blocks.back().size());
}

size_t CRecordArray::LowerBound(uint32_t key) const
{
    Pos p = FindLower(key);
    if (IsEnd(p))
        return m_nCount;
    return IndexOfPos(p);
}

// Blocks whose last key equals key are skipped as well, so a run of equal keys that spans blocks
// is passed whole, and LowerBound to UpperBound covers exactly that run.
size_t CRecordArray::UpperBound(uint32_t key) const
{
    if (m_blocks.empty())
        return 0;
    size_t lo = 0, hi = m_blocks.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (m_blocks[mid].keys.back() <= key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == m_blocks.size())
        return m_nCount;
    const auto& k = m_blocks[lo].keys;
    return IndexOfPos(Pos{lo, static_cast<size_t>(std::upper_bound(k.begin(), k.end(), key) - k.begin())});
}

size_t CRecordArray::IndexOf(const CRecord* record) const
{
    if (!record || m_blocks.empty())
        return m_nCount;
    // Among the records of its key first, then anywhere.
    const uint32_t key = record->GetKey();
    // The stored keys are copies taken at insertion. If the record's own key has changed since,
    // this search can miss it and the full scan below finds it.
    Pos p = FindLower(key);
    while (!IsEnd(p)) {
        if (m_blocks[p.block].recs[p.off] == record)
            return IndexOfPos(p);
        if (m_blocks[p.block].keys[p.off] != key)
            break;
        if (++p.off == m_blocks[p.block].size()) {
            if (p.block + 1 == m_blocks.size())
                break;
            ++p.block;
            p.off = 0;
        }
    }
    size_t index = 0;
    for (const auto& b : m_blocks) {
        for (const CRecord* r : b.recs) {
            if (r == record)
                return index;
            ++index;
        }
    }
    return m_nCount;
}

void CRecordArray::SplitIfFull(size_t block)
{
    Block& b = m_blocks[block];
    if (b.size() < 2 * kBlockSize)
        return;
    const auto half = static_cast<std::ptrdiff_t>(b.size() / 2);
    Block tail;
    // assign keeps this larger capacity, so later inserts into the tail need no reallocation
    // before it splits in turn.
    tail.keys.reserve(2 * kBlockSize);
    tail.recs.reserve(2 * kBlockSize);
    tail.keys.assign(b.keys.begin() + half, b.keys.end());
    tail.recs.assign(b.recs.begin() + half, b.recs.end());
    b.keys.resize(static_cast<size_t>(half));
    b.recs.resize(static_cast<size_t>(half));
    // Inserting can move the blocks in memory, so b must not be used from here on.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(tail));
    Invalidate(block);
}

void CRecordArray::InsertAtPos(Pos p, CRecord* record)
{
    if (m_blocks.empty()) {
        m_blocks.push_back(NewBlock());
        p = Pos{0, 0};
    }
    Block& b = m_blocks[p.block];
    if (b.recs.capacity() < 2 * kBlockSize && b.size() == b.recs.capacity()) {
        // Grow a block straight to its final capacity, once.
        b.keys.reserve(2 * kBlockSize);
        b.recs.reserve(2 * kBlockSize);
    }
    b.keys.insert(b.keys.begin() + static_cast<std::ptrdiff_t>(p.off), record->GetKey());
    b.recs.insert(b.recs.begin() + static_cast<std::ptrdiff_t>(p.off), record);
    ++m_nCount;
    // The block's own start stays put; only the blocks after it shift.
    Invalidate(p.block + 1);
    // Comes last, because a split makes both b and p stale.
    SplitIfFull(p.block);
}

CRecord* CRecordArray::ReplaceAtPos(Pos p, CRecord* record)
{
    Block& b = m_blocks[p.block];
    CRecord* old = b.recs[p.off];
    b.recs[p.off] = record;
    // The key copy must follow the record, or searches would go by the old key. Nothing is moved
    // here, so keeping the ascending order is up to the caller.
    b.keys[p.off] = record->GetKey();
    return old;
}

void CRecordArray::Insert(size_t index, CRecord* record)
{
    if (index >= m_nCount) {
        PushBack(record);
        return;
    }
    InsertAtPos(Locate(index), record);
}

// Appending fills a block only to kBlockSize, half the size at which it splits. It changes no
// existing offset, so nothing is invalidated.
void CRecordArray::PushBack(CRecord* record)
{
    if (m_blocks.empty() || m_blocks.back().size() >= kBlockSize)
        m_blocks.push_back(NewBlock());
    m_blocks.back().keys.push_back(record->GetKey());
    m_blocks.back().recs.push_back(record);
    ++m_nCount;
}

CRecord* CRecordArray::Erase(size_t index)
{
    if (index >= m_nCount)
        return nullptr;
    Pos p = Locate(index);
    Block& b = m_blocks[p.block];
    CRecord* r = b.recs[p.off];
    b.recs.erase(b.recs.begin() + static_cast<std::ptrdiff_t>(p.off));
    b.keys.erase(b.keys.begin() + static_cast<std::ptrdiff_t>(p.off));
    --m_nCount;
    // An emptied block has to go, since the searches read keys.back() of the blocks they probe.
    if (b.recs.empty()) {
        m_blocks.erase(m_blocks.begin() + static_cast<std::ptrdiff_t>(p.block));
        Invalidate(p.block);
    } else {
        Invalidate(p.block + 1);
    }
    return r;
}

CRecord* CRecordArray::Replace(size_t index, CRecord* record)
{
    if (index >= m_nCount)
        return nullptr;
    return ReplaceAtPos(Locate(index), record);
}

void CRecordArray::Clear()
{
    m_blocks.clear();
    m_offsets.clear();
    m_nValid = 0;
    m_nCount = 0;
}
