#include <gtest/gtest.h>

#include <string>

#include "records/CharTable.h"
#include "records/Language.h"

namespace {

using Lang = CCharsetScope;

uint8_t ToEcr(uint8_t c) { char b = static_cast<char>(c); PcToEcrText(&b, 1); return static_cast<uint8_t>(b); }
uint8_t ToPc(uint8_t c) { char b = static_cast<char>(c); EcrToPcText(&b, 1); return static_cast<uint8_t>(b); }

struct PairCase {
    int language;
    uint8_t in;
    uint8_t expected;
    bool toEcr;
};

TEST(CharTableTest, TranslationPairs)
{
    const PairCase cases[] = {
        // Czech: a letter both ways, unmapped high bytes become blanks, A-F.
        {2, 0xC8, 0x88, true}, {2, 0x88, 0xC8, false}, {2, 0xA9, 0x20, false}, {2, 0x84, 'E', false},
        {2, 0xA8, '~', false}, {2, 0x9E, 0x8D, false}, {2, 0x8D, 0x9E, true},
        // English: national letters pass to the register and come back blank.
        {0, 0xC8, 0xC8, true}, {0, 0xC8, 0x20, false}, {0, 0x86, '~', false}, {0, 0x87, 0x20, false},
        {0, 0x85, 'F', false}, {0, 0x60, 0x60, false},
        // Romanian: a Czech register letter is a blank; the tilde is A8.
        {4, 0x90, 0x20, false}, {4, 0xAA, 0x8C, true}, {4, 0xA8, '~', false},
        // Every table: the shared pairs.
        {0, '~', '~', true}, {0, 0x7E, 0xAB, false}, {2, 0x5C, 0x80, false}, {4, 0xA7, 0x1F, true},
        {4, 0xBB, 0x7F, true}, {0, 0xFF, 0x20, false},
        // Unknown language numbers select the Czech table.
        {7, 0xC8, 0x88, true}, {-1, 0x9B, 0xF8, false},
    };
    for (const auto& c : cases) {
        Lang l(c.language);
        uint8_t got = c.toEcr ? ToEcr(c.in) : ToPc(c.in);
        EXPECT_EQ(got, c.expected) << "language " << c.language << (c.toEcr ? " to register " : " to PC ")
                                   << std::hex << int(c.in);
    }
}

TEST(CharTableTest, NulsSurviveAndLengthZeroDoesNothing)
{
    Lang l(2);
    char buf[6] = {'\xC8', 'a', 0, 0, 0, 0};
    PcToEcrText(buf, 6);
    EXPECT_EQ(std::string(buf, 6), std::string("\x88" "a\0\0\0\0", 6));
    EcrToPcText(buf, 6);
    EXPECT_EQ(std::string(buf, 6), std::string("\xC8" "a\0\0\0\0", 6));
    char one = '\xC8';
    PcToEcrText(&one, 0);
    EcrToPcText(&one, 0);
    EXPECT_EQ(one, '\xC8');
}

// Sets the language number for a scope.
struct LanguageNumber {
    explicit LanguageNumber(int language) : saved(g_nLanguage) { g_nLanguage = language; }
    ~LanguageNumber() { g_nLanguage = saved; }
    int saved;
};

TEST(CharTableTest, SelectedTableWinsOverTheLanguageNumber)
{
    LanguageNumber czech(2);
    Lang english(0);
    EXPECT_EQ(ToPc(0x88), 0x20);     // the English table, chosen explicitly
}

TEST(CharTableTest, ScopeLeavesNoSelectionBehind)
{
    // Nothing selected: the translations follow the language number.
    const CharsetSelection before = GetCharsetSelection();
    RestoreCharsetSelection({EcrCharTableEnglish, false});
    {
        LanguageNumber czech(2);
        EXPECT_EQ(ToPc(0x88), 0xC8);
        {
            Lang english(0);
            EXPECT_EQ(ToPc(0x88), 0x20);
        }
        EXPECT_EQ(ToPc(0x88), 0xC8) << "the language number rules again";
        EXPECT_FALSE(GetCharsetSelection().selected);
    }
    RestoreCharsetSelection(before);
}

TEST(CharTableTest, SelectionAndTildeRoundTrip)
{
    const CharsetSelection before = GetCharsetSelection();
    EXPECT_EQ(SelectCharsetTable(4), 0);
    EXPECT_EQ(g_pEcrCharTable, EcrCharTableRomanian);
    EXPECT_EQ(SelectCharsetTable(0), 0);
    EXPECT_EQ(g_pEcrCharTable, EcrCharTableEnglish);
    // A tilde typed on the PC comes back from the register as «.
    char t = '~';
    PcToEcrText(&t, 1);
    EcrToPcText(&t, 1);
    EXPECT_EQ(static_cast<uint8_t>(t), 0xAB);
    RestoreCharsetSelection(before);
}

} // namespace
