#include "records/RecordArray.h"

#include <algorithm>

#include "records/RecordTable.h"

namespace {
inline uint32_t KeyOf(const CRecord* r) { return r->GetKey(); }
}

void CRecordArray::UpdateOffsets(size_t fromBlock) const
{
    (void)fromBlock;
    if (m_offsets.size() != m_blocks.size()) {
        m_offsets.resize(m_blocks.size());
        if (m_nValid > m_blocks.size())
            m_nValid = m_blocks.size();
    }
    if (m_nValid >= m_blocks.size())
        return;
    size_t b = m_nValid;
    size_t acc = b == 0 ? 0 : m_offsets[b - 1] + m_blocks[b - 1].size();
    for (; b < m_blocks.size(); ++b) {
        m_offsets[b] = acc;
        acc += m_blocks[b].size();
    }
    m_nValid = m_blocks.size();
}

void CRecordArray::Recount()
{
    m_nCount = 0;
    for (const auto& b : m_blocks)
        m_nCount += b.size();
    m_nValid = 0;
    m_offsets.clear();
}

CRecordArray::Pos CRecordArray::Locate(size_t index) const
{
    UpdateOffsets(0);
    // Last block whose offset is <= index.
    auto it = std::upper_bound(m_offsets.begin(), m_offsets.end(), index);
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
    if (m_blocks.size() == 1)
        return m_blocks[0][index];
    Pos p = Locate(index);
    return m_blocks[p.block][p.off];
}

CRecordArray::Pos CRecordArray::FindLower(uint32_t key) const
{
    if (m_blocks.empty())
        return Pos{0, 0};
    // First block whose last key is >= key.
    size_t lo = 0, hi = m_blocks.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (KeyOf(m_blocks[mid].back()) < key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == m_blocks.size())
        return Pos{m_blocks.size() - 1, m_blocks.back().size()};
    const auto& b = m_blocks[lo];
    auto it = std::lower_bound(b.begin(), b.end(), key,
                               [](const CRecord* r, uint32_t k) { return KeyOf(r) < k; });
    return Pos{lo, static_cast<size_t>(it - b.begin())};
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

size_t CRecordArray::UpperBound(uint32_t key) const
{
    if (m_blocks.empty())
        return 0;
    size_t lo = 0, hi = m_blocks.size();
    while (lo < hi) {
        size_t mid = (lo + hi) / 2;
        if (KeyOf(m_blocks[mid].back()) <= key)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == m_blocks.size())
        return m_nCount;
    const auto& b = m_blocks[lo];
    auto it = std::upper_bound(b.begin(), b.end(), key,
                               [](uint32_t k, const CRecord* r) { return k < KeyOf(r); });
    return IndexOfPos(Pos{lo, static_cast<size_t>(it - b.begin())});
}

size_t CRecordArray::IndexOf(const CRecord* record) const
{
    if (!record || m_blocks.empty())
        return m_nCount;
    // Among the records of its key first, then anywhere (a record whose key
    // changed while held).
    uint32_t key = KeyOf(record);
    Pos p = FindLower(key);
    while (!IsEnd(p)) {
        const CRecord* r = m_blocks[p.block][p.off];
        if (r == record)
            return IndexOfPos(p);
        if (KeyOf(r) != key)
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
        for (const CRecord* r : b) {
            if (r == record)
                return index;
            ++index;
        }
    }
    return m_nCount;
}

void CRecordArray::SplitIfFull(size_t block)
{
    auto& b = m_blocks[block];
    if (b.size() < 2 * kBlockSize)
        return;
    std::vector<CRecord*> tail(b.begin() + static_cast<std::ptrdiff_t>(b.size() / 2), b.end());
    b.resize(b.size() / 2);
    b.shrink_to_fit();
    tail.reserve(2 * kBlockSize);
    b.reserve(2 * kBlockSize);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(tail));
    Invalidate(block);
}

void CRecordArray::InsertAtPos(Pos p, CRecord* record)
{
    if (m_blocks.empty()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(kBlockSize);
        p = Pos{0, 0};
    }
    auto& b = m_blocks[p.block];
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(p.off), record);
    ++m_nCount;
    Invalidate(p.block + 1);
    SplitIfFull(p.block);
}

CRecord* CRecordArray::ReplaceAtPos(Pos p, CRecord* record)
{
    CRecord* old = m_blocks[p.block][p.off];
    m_blocks[p.block][p.off] = record;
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

void CRecordArray::PushBack(CRecord* record)
{
    if (m_blocks.empty() || m_blocks.back().size() >= kBlockSize) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(kBlockSize);
    }
    m_blocks.back().push_back(record);
    ++m_nCount;
}

CRecord* CRecordArray::Erase(size_t index)
{
    if (index >= m_nCount)
        return nullptr;
    Pos p = Locate(index);
    auto& b = m_blocks[p.block];
    CRecord* r = b[p.off];
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(p.off));
    --m_nCount;
    if (b.empty()) {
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
