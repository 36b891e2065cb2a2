// The members of a journal record that the journal download reads and
// writes (the journal tables' own records answer them).
#pragma once

#include <cstdint>

enum JournalMember : uint16_t {
    JOURNAL_KIND = 0,          // u8: 0 binary, 1 text
    JOURNAL_STATUS = 3,        // u16: the register's answer for the block
    JOURNAL_MORE_BLOCKS = 4,   // u8: nonzero when another block follows
    JOURNAL_DATA = 6,          // raw: the block's bytes, or the directory values
    JOURNAL_ENTRY_COUNT = 7,   // u32: directory values (directory record only)
};
