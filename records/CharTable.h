// Register character tables.
//
// The register prints in its own 8-bit character set, which agrees with the
// Windows one only in printable ASCII. Texts cross between a record (Windows
// characters) and a member value (register characters) through a table of
// byte pairs {register byte, Windows byte} in two sections: the two-way pairs
// (ended by {00, 00}) and the pairs used only from register to PC (ended by
// {FF, FF}). One table is current for the whole run, chosen from the
// language number by SelectCharsetTable; until it is called the
// translations follow the language number g_nLanguage.
#pragma once

#include <cstddef>
#include <cstdint>

struct EcrCharPair {
    uint8_t ecr;   // register byte
    uint8_t pc;    // Windows byte
};

// The three tables, each with both end pairs stored.
extern const EcrCharPair EcrCharTableEnglish[];
extern const EcrCharPair EcrCharTableCzech[];
extern const EcrCharPair EcrCharTableRomanian[];

// The table chosen by the last SelectCharsetTable (English before any).
extern const EcrCharPair* g_pEcrCharTable;

// 0 English, 4 Romanian, any other value Czech. Always returns 0.
int SelectCharsetTable(int language);

// The choice in force: the selected table, or none yet (the translations
// then follow g_nLanguage). Saved and put back by CCharsetScope.
struct CharsetSelection {
    const EcrCharPair* table;
    bool selected;
};
CharsetSelection GetCharsetSelection();
void RestoreCharsetSelection(const CharsetSelection& selection);

// Selects a table for a scope and puts the previous choice back at its end.
class CCharsetScope {
public:
    explicit CCharsetScope(int language) : m_saved(GetCharsetSelection()) { SelectCharsetTable(language); }
    ~CCharsetScope() { RestoreCharsetSelection(m_saved); }
    CCharsetScope(const CCharsetScope&) = delete;
    CCharsetScope& operator=(const CCharsetScope&) = delete;

private:
    CharsetSelection m_saved;
};

// Translate exactly length bytes in place, NULs included. Length 0 does nothing.
void PcToEcrText(char* buffer, size_t length);
void EcrToPcText(char* buffer, size_t length);
// Single-byte forms of the same translations.
uint8_t PcToEcrChar(uint8_t c);
uint8_t EcrToPcChar(uint8_t c);
