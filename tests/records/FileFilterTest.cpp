/*
 * Checks against fixed expected texts how an extension list becomes a file dialog filter, how a
 * record range is judged and how the result code of a range operation becomes a message. The code
 * under test gets its strings through a callable: English serves as a small string table, and
 * lambdas take its place where a string must be absent or odd. Most cases sit in local tables
 * walked by one loop, so a new case is usually just a new row.
 */
#include "records/FileFilter.h"
#include "records/RangeRules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

// The English texts of the strings these tests need.
std::string English(unsigned id)
{
    static const std::map<unsigned, std::string> texts = {
        {700, "CVS file"},   {701, "Text file"},  {702, "%s file"},  {3000, "PLUs"},
        {3020, "Graphical logo"}, {10714, "Date & time"},
        {600, "No record atribute selected!"},  {601, "Low index is to high!"},
        {602, "No PLU in selectet range was found."}, {603, "Internal error number %d"},
        {604, "Unknown error has occured!\nError number: %d"}, {605, "%d records changed."},
    };
    auto it = texts.find(id);
    // An id missing from the map gives an empty string, which the code under test takes as "no
    // such text". The dpt case in Filters depends on that.
    return it == texts.end() ? std::string() : it->second;
}

TEST(FileFilter, TableHoldsEveryExtensionOnce)
{
    // The set compares exact spelling, so two rows that differ only in letter case would count as
    // different extensions.
    std::set<std::string> seen;
    int rows = 0;
    const FileTypeRow* row = GetFileTypeTable();
    for (; row->stringId != 0; ++row, ++rows)
        EXPECT_TRUE(seen.insert(row->extension).second) << row->extension;
    EXPECT_EQ(47, rows);
    // The loop stops on the row whose stringId is 0, and row still points at it here.
    EXPECT_STREQ("", row->extension);
    EXPECT_EQ(3029u, FindFileTypeString("DIC"));
    EXPECT_EQ(10713u, FindFileTypeString("gfm"));
    // Only a whole extension matches: pl and pluu are one letter short of and one letter past the
    // known plu, and both give 0.
    EXPECT_EQ(0u, FindFileTypeString("pl"));
    EXPECT_EQ(0u, FindFileTypeString("pluu"));
}

TEST(FileFilter, Filters)
{
    // Each extension adds "name (*.ext)|*.ext|" and one last bar closes the filter. The pattern
    // keeps the letter case it was given, while a name made from an unknown extension is
    // uppercased. Empty pieces, as in "txt||csv" or "bmp|", add nothing.
    struct Case {
        const char* extensions;
        const char* filter;
    } cases[] = {
        {"csv", "CVS file (*.csv)|*.csv||"},
        {"xyz", "XYZ file (*.xyz)|*.xyz||"},
        {"plu|csv", "PLUs (*.plu)|*.plu|CVS file (*.csv)|*.csv||"},
        {"PLU", "PLUs (*.PLU)|*.PLU||"},
        {"sdt", "Date & time (*.sdt)|*.sdt||"},
        // Known extension whose string the module lacks: named like an unknown one.
        {"dpt", "DPT file (*.dpt)|*.dpt||"},
        {"", ""},
        {"bmp|", "Graphical logo (*.bmp)|*.bmp||"},
        {"txt||csv", "Text file (*.txt)|*.txt|CVS file (*.csv)|*.csv||"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.filter, BuildFileFilter(c.extensions, English)) << c.extensions;
}

TEST(FileFilter, UnknownExtensionFallbacks)
{
    // No string 702: the uppercase extension and " file".
    auto none = [](unsigned) { return std::string(); };
    EXPECT_EQ("XYZ file (*.xyz)|*.xyz||", BuildFileFilter("xyz", none));
    // A 702 without "%s" is not used.
    auto plain = [](unsigned id) { return id == 702 ? std::string("Soubor") : std::string(); };
    EXPECT_EQ("XYZ file (*.xyz)|*.xyz||", BuildFileFilter("xyz", plain));
    // Other '%' sequences are copied literally, never read as a format.
    auto odd = [](unsigned id) {
        return id == 702 ? std::string("%d%n soubor %s %s") : std::string();
    };
    // Only the first %s is replaced, by XYZ; the second stays as text.
    EXPECT_EQ("%d%n soubor XYZ %s (*.xyz)|*.xyz||", BuildFileFilter("xyz", odd));
}

TEST(RangeRules, RangeChoice)
{
    // A choice is valid when lower <= first <= last <= upper. With limits 1 and 255, 0..255 and
    // 1..256 reach outside, 200..100 is reversed, and the single record 7..7 passes.
    struct Case {
        int lower, upper, first, last;
        bool ok;
    } cases[] = {
        {5, 5, 5, 5, true},     {1, 255, 0, 255, false}, {1, 255, 1, 255, true},
        {1, 255, 200, 100, false}, {1, 255, 1, 256, false}, {1, 255, 7, 7, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, IsRangeChoiceValid(c.lower, c.upper, c.first, c.last))
            << c.lower << ' ' << c.upper << ' ' << c.first << ' ' << c.last;
    EXPECT_FALSE(IsConversionRateValid(0));
    EXPECT_TRUE(IsConversionRateValid(1));
}

TEST(RangeRules, RangeResultMessages)
{
    // Zero shows nothing, a positive r is the count of changed records, and a negative r is an
    // error whose number is shown without its sign.
    struct Case {
        int r;
        bool show;
        unsigned text, caption;
        const char* message;
    } cases[] = {
        {0, false, 0, 0, ""},
        {3, true, 605, 503, "3 records changed."},
        {-1, true, 600, 501, "No record atribute selected!"},
        {-2, true, 601, 501, "Low index is to high!"},
        {-3, true, 602, 501, "No PLU in selectet range was found."},
        {-100, true, 603, 500, "Internal error number 100"},
        {-102, true, 603, 500, "Internal error number 102"},
        {-4, true, 604, 500, "Unknown error has occured!\nError number: 4"},
        {-103, true, 604, 500, "Unknown error has occured!\nError number: 103"},
        {-2147483647 - 1, true, 604, 500, "Unknown error has occured!\nError number: 2147483648"},
    };
    for (const Case& c : cases) {
        // The last row is the smallest int. Its magnitude, 2147483648, does not fit an int, so
        // negating r as an int would overflow.
        RangeResultMessage m = DescribeRangeResult(c.r, English);
        EXPECT_EQ(c.show, m.show) << c.r;
        EXPECT_EQ(c.text, m.textId) << c.r;
        EXPECT_EQ(c.caption, m.captionId) << c.r;
        EXPECT_EQ(c.message, m.text) << c.r;
    }
}

} // namespace
