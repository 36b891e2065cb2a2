// The text journal both journal benchmarks build: a directory record, then
// `blocks` blocks of 48 lines of 29 bytes, each line written by
// writeLine(line buffer of 30, block, line in block, running line number).
#pragma once

#include <cstdint>
#include <vector>

#include "records/MemberValue.h"
#include "tables/Journal/JournalTables.h"

namespace benchjournal {

inline void SetBytes(CRecord& r, uint16_t id, MemberType type, const std::vector<uint8_t>& b)
{
    CMemberValueBuf v;
    FillMemberValue(v, type, static_cast<uint16_t>(b.size()), b.data(), b.size());
    r.SetMember(id, &v);
}

template <class WriteLine>
void FillTextJournal(CJournalTable& journal, int blocks, WriteLine writeLine)
{
    CRecord* dir = journal.GetAt(0);
    SetBytes(*dir, JOURNAL_ENTRY_COUNT, MT_DWORD, {3, 0, 0, 0});
    SetBytes(*dir, JOURNAL_DATA, MT_RAW, {3, 0, 1, 0, 29});
    uint16_t counter = 0;
    for (int b = 0; b < blocks; ++b) {
        std::vector<uint8_t> data;
        for (int l = 0; l < 48; ++l) {
            char line[30] = {};
            writeLine(line, b, l, b * 48 + l);
            data.insert(data.end(), line, line + 29);
        }
        counter = static_cast<uint16_t>(counter + 48);
        CRecord* r = nullptr;
        journal.CreateRecords(1, &r);
        SetBytes(*r, JOURNAL_COUNTER, MT_WORD, {static_cast<uint8_t>(counter), static_cast<uint8_t>(counter >> 8)});
        SetBytes(*r, JOURNAL_DATA, MT_RAW, data);
        journal.Append(r, 0);
    }
}

} // namespace benchjournal
