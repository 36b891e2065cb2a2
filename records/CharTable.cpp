/*
 * Translates single bytes and texts between the Windows and the register character sets. The pair
 * tables are the source; BuildMaps expands the table in force into two 256-byte maps, so
 * translating a byte is one array lookup. The public functions all reach the maps through
 * CurrentMaps, which rebuilds them when the selection, or the language number it falls back on,
 * leads to another table.
 */
#include "records/CharTable.h"

#include <array>

#include "records/Language.h"

// These pairs open the two-way section of all three tables.
#define CASMIRA_SHARED_PAIRS {0x1F, 0xA7}, {0x5C, 0x80}, {0x7E, 0xAB}, {0x7F, 0xBB}

const EcrCharPair EcrCharTableEnglish[] = {
    CASMIRA_SHARED_PAIRS,
    {0x00, 0x00},
    {0x80, 0x41}, {0x81, 0x42}, {0x82, 0x43}, {0x83, 0x44}, {0x84, 0x45}, {0x85, 0x46},
    {0x86, 0x7E},
    {0xFF, 0xFF},
};

const EcrCharPair EcrCharTableCzech[] = {
    CASMIRA_SHARED_PAIRS,
    {0x86, 0xC1}, {0x87, 0xE1}, {0x88, 0xC8}, {0x89, 0xE8}, {0x8A, 0xCF}, {0x8B, 0xEF},
    {0x8C, 0xC9}, {0x8D, 0xE9}, {0x8E, 0xCC}, {0x8F, 0xEC}, {0x90, 0xCD}, {0x91, 0xED},
    {0x92, 0xC5}, {0x93, 0xE5}, {0x94, 0xD2}, {0x95, 0xF2}, {0x96, 0xD3}, {0x97, 0xF3},
    {0x98, 0xC0}, {0x99, 0xE0}, {0x9A, 0xD8}, {0x9B, 0xF8}, {0x9C, 0x8A}, {0x9D, 0x9A},
    {0x9E, 0x8D}, {0x9F, 0x9D}, {0xA0, 0xDA}, {0xA1, 0xFA}, {0xA2, 0xD9}, {0xA3, 0xF9},
    {0xA4, 0xDD}, {0xA5, 0xFD}, {0xA6, 0x8E}, {0xA7, 0x9E},
    {0x00, 0x00},
    {0x80, 0x41}, {0x81, 0x42}, {0x82, 0x43}, {0x83, 0x44}, {0x84, 0x45}, {0x85, 0x46},
    {0xA8, 0x7E},
    {0xFF, 0xFF},
};

const EcrCharPair EcrCharTableRomanian[] = {
    CASMIRA_SHARED_PAIRS,
    {0x86, 0xC3}, {0x87, 0xE3}, {0x88, 0xC2}, {0x89, 0xE2}, {0x8A, 0xCE}, {0x8B, 0xEE},
    {0x8C, 0xAA}, {0x8D, 0xBA}, {0x8E, 0xDE}, {0x8F, 0xFE},
    {0x00, 0x00},
    {0x80, 0x41}, {0x81, 0x42}, {0x82, 0x43}, {0x83, 0x44}, {0x84, 0x45}, {0x85, 0x46},
    {0xA8, 0x7E},
    {0xFF, 0xFF},
};

#undef CASMIRA_SHARED_PAIRS

const EcrCharPair* g_pEcrCharTable = EcrCharTableEnglish;

namespace {

// While this is false, translation ignores g_pEcrCharTable and follows g_nLanguage, so a later
// change of the language number still takes effect.
bool g_bTableSelected = false;

const EcrCharPair* TableFor(int language)
{
    if (language == 0)
        return EcrCharTableEnglish;
    if (language == 4)
        return EcrCharTableRomanian;
    return EcrCharTableCzech;
}

// Both directions as 256-byte maps, built from the current table's pairs the
// way a pair-by-pair search would answer: the first matching pair wins.
struct CharMaps {
    // The table the maps were built from; null before the first build, so the first use always
    // builds.
    const EcrCharPair* table = nullptr;
    std::array<uint8_t, 256> toEcr{};
    std::array<uint8_t, 256> toPc{};
};

// The table must hold {00, 00} and after it {FF, FF}: only these pairs stop the two loops.
CharMaps BuildMaps(const EcrCharPair* table)
{
    CharMaps m;
    m.table = table;
    bool seenPc[256] = {};
    bool seenEcr[256] = {};
    // Defaults for bytes without a pair: toward the register they pass unchanged, toward the PC
    // those above 0x85 become a space. In the English table register byte 0x90 has no pair and so
    // gives 0x20.
    for (int b = 0; b < 256; ++b) {
        m.toEcr[b] = static_cast<uint8_t>(b);
        m.toPc[b] = b > 0x85 ? 0x20 : static_cast<uint8_t>(b);
    }
    const EcrCharPair* p = table;
    // Two-way section: both directions; its end pair is not compared from PC.
    for (; !(p->ecr == 0 && p->pc == 0); ++p) {
        // The pair {0x5C, 0x80} sets toEcr[0x80] to 0x5C and toPc[0x5C] to 0x80. The seen flags
        // keep a later pair for the same byte from replacing the first.
        if (!seenPc[p->pc]) { seenPc[p->pc] = true; m.toEcr[p->pc] = p->ecr; }
        if (!seenEcr[p->ecr]) { seenEcr[p->ecr] = true; m.toPc[p->ecr] = p->pc; }
    }
    // The {00, 00} end pair and the register-only section count from register
    // to PC, up to the {FF, FF} end pair.
    for (; !(p->ecr == 0xFF && p->pc == 0xFF); ++p) {
        // The pair {0x80, 0x41} sets toPc[0x80] to 0x41 but leaves toEcr[0x41] at 0x41, so
        // register byte 0x80 comes back from the PC as 0x41.
        if (!seenEcr[p->ecr]) { seenEcr[p->ecr] = true; m.toPc[p->ecr] = p->pc; }
    }
    return m;
}

// The selected table; until one is selected, the table of the language
// number in force.
const CharMaps& CurrentMaps()
{
    static CharMaps maps;
    const EcrCharPair* table = g_bTableSelected ? g_pEcrCharTable : TableFor(g_nLanguage);
    // Tables are compared by address, so the maps are not rebuilt if the contents of a table
    // change.
    if (maps.table != table)
        maps = BuildMaps(table);
    return maps;
}

} // namespace

int SelectCharsetTable(int language)
{
    g_pEcrCharTable = TableFor(language);
    g_bTableSelected = true;
    return 0;
}

CharsetSelection GetCharsetSelection()
{
    return CharsetSelection{g_pEcrCharTable, g_bTableSelected};
}

// Putting back a selection with selected false makes the translations follow g_nLanguage again. A
// null table is replaced by the English one, so the pointer stays usable.
void RestoreCharsetSelection(const CharsetSelection& selection)
{
    g_pEcrCharTable = selection.table ? selection.table : EcrCharTableEnglish;
    g_bTableSelected = selection.selected;
}

uint8_t PcToEcrChar(uint8_t c) { return CurrentMaps().toEcr[c]; }
uint8_t EcrToPcChar(uint8_t c) { return CurrentMaps().toPc[c]; }

void PcToEcrText(char* buffer, size_t length)
{
    if (!buffer || length == 0)
        return;
    const CharMaps& m = CurrentMaps();
    for (size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(m.toEcr[static_cast<uint8_t>(buffer[i])]);
}

void EcrToPcText(char* buffer, size_t length)
{
    if (!buffer || length == 0)
        return;
    const CharMaps& m = CurrentMaps();
    for (size_t i = 0; i < length; ++i)
        buffer[i] = static_cast<char>(m.toPc[static_cast<uint8_t>(buffer[i])]);
}
