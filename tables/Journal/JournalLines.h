// The text journal's lines: an index over the blocks of a journal table,
// one entry per line, made once; a line's text is made when it is asked for.
// The viewer's list and the text export both read it.
//
// FillTextJournal walks the table's records in order with the line width
// starting at 29 and the previous line counter at 0:
//   - the directory (the record with a nonzero entry count) whose data begin
//     with the value {type 3, length 1} gives the width in the byte after
//     it; a width above 33 is cut to 33;
//   - every other record is a block: its lines are its line counter minus
//     the previous one, modulo 65536 (the register's counter runs over),
//     and the previous counter becomes its own. An equal counter adds
//     none. The lines are pieces of the width from the start of the data,
//     never more than the data holds; when the counter claims more than
//     that, the all-zero pieces at the end (the padding of a block loaded
//     from a file) are left out. Width 0 gives empty lines, at most one per
//     data byte.
// A line's text is its piece in Windows characters, up to its first NUL;
// a register byte without a mapping shows as a blank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "records/ResultCodes.h"

class CCsvStream;
class CJournalTable;
class CRecord;

class CJournalLines {
public:
    size_t Count() const { return m_lines.size(); }
    int Width() const { return m_nWidth; }
    // The text of line i ("" outside).
    std::string Text(size_t i) const;
    // The number of the longest line (the first of them; 0 when none) and
    // its length in characters.
    size_t Longest() const { return m_nLongest; }
    size_t LongestLength() const { return m_nLongestLength; }
    // Every line followed by CR LF; 0, or 10013 when the stream takes no more.
    ResultCode Export(CCsvStream& out) const;

private:
    friend CJournalLines FillTextJournal(const CJournalTable& table);
// What the viewer shows for its record: the lines of the record's journal
// table when the record is of the text journal, none for the binary one.
CJournalLines ShownJournalLines(CRecord* shown);
    void Add(const uint8_t* piece);

    int m_nWidth = 29;
    std::vector<const uint8_t*> m_lines;   // the first byte of each line in its block
    size_t m_nLongest = 0;
    size_t m_nLongestLength = 0;
};

// The lines of a journal table (see above). The index points into the
// table's records: it is valid while they are neither changed nor deleted.
CJournalLines FillTextJournal(const CJournalTable& table);
// What the viewer shows for its record: the lines of the record's journal
// table when the record is of the text journal, none for the binary one.
CJournalLines ShownJournalLines(CRecord* shown);
