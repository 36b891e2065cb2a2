#include "tables/Journal/JournalLines.h"

#include <algorithm>
#include <cstring>

#include "records/CharTable.h"
#include "records/CsvStream.h"
#include "tables/Journal/JournalTables.h"

namespace {

constexpr int kDefaultWidth = 29;
constexpr int kWidestLine = 33;
constexpr uint8_t kWidthValue[] = {3, 0, 1, 0};   // {type 3, length 1}

bool AllZero(const uint8_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i)
        if (p[i])
            return false;
    return true;
}

} // namespace

void CJournalLines::Add(const uint8_t* piece)
{
    const size_t width = static_cast<size_t>(m_nWidth);
    const void* nul = width ? std::memchr(piece, 0, width) : piece;
    const size_t length = nul ? static_cast<size_t>(static_cast<const uint8_t*>(nul) - piece) : width;
    if (length > m_nLongestLength) {
        m_nLongestLength = length;
        m_nLongest = m_lines.size();
    }
    m_lines.push_back(piece);
}

std::string CJournalLines::Text(size_t i) const
{
    if (i >= m_lines.size() || m_nWidth <= 0)
        return std::string();
    char buffer[kWidestLine + 1] = {};
    std::memcpy(buffer, m_lines[i], static_cast<size_t>(m_nWidth));
    EcrToPcText(buffer, static_cast<size_t>(m_nWidth));
    return std::string(buffer);
}

ResultCode CJournalLines::Export(CCsvStream& out) const
{
    constexpr size_t kChunk = 1 << 20;
    std::string text;
    text.reserve(kChunk + kWidestLine + 2);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += Text(i);
        text += "\r\n";
        if (text.size() >= kChunk) {
            if (!out.WriteText(text))
                return RC_CANNOT_WRITE_FILE;
            text.clear();
        }
    }
    return out.WriteText(text) ? RC_OK : RC_CANNOT_WRITE_FILE;
}

CJournalLines FillTextJournal(const CJournalTable& table)
{
    CJournalLines lines;
    lines.m_nWidth = kDefaultWidth;
    uint16_t previous = 0;
    for (int r = 0, n = table.GetRecordCount(); r < n; ++r) {
        const CJournalRecord* record = table.Block(r);
        const uint8_t* data = record->Data();
        const size_t held = record->DataLength();
        if (record->EntryCount() != 0) {
            if (held > sizeof kWidthValue && std::memcmp(data, kWidthValue, sizeof kWidthValue) == 0)
                lines.m_nWidth = data[sizeof kWidthValue];
            lines.m_nWidth = std::min(lines.m_nWidth, kWidestLine);
            continue;
        }
        const size_t claimed = static_cast<uint16_t>(record->Counter() - previous);
        previous = record->Counter();
        const size_t width = static_cast<size_t>(lines.m_nWidth);
        size_t count = std::min(claimed, width ? held / width : held);
        if (width && claimed > count)
            while (count && AllZero(data + (count - 1) * width, width))
                --count;
        for (size_t i = 0; i < count; ++i)
            lines.Add(data + i * width);
    }
    return lines;
}

CJournalLines ShownJournalLines(CRecord* shown)
{
    auto* record = dynamic_cast<CJournalRecord*>(shown);
    auto* table = record ? dynamic_cast<CJournalTable*>(record->GetOwner()) : nullptr;
    return table && record->Kind() != 0 ? FillTextJournal(*table) : CJournalLines();
}
