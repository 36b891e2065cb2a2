// The register's contents file: seeding, dumping, and refusing bad input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "sim/Contents.h"

using namespace sim;

namespace {

// Loads the seed file over the defaults, samples values of several kinds, then sends everything
// through DumpContents and LoadContents to show that the text form loses nothing.
TEST(Contents, SeedFileLoadsAndDumpsBackEqual)
{
    Contents c = DefaultContents();
    std::string err;
    ASSERT_TRUE(LoadContentsFile(std::string(CASMIRA_TEST_DATA) + "/seed.txt", c, &err)) << err;
    const RecordSet& plu = c.sets[0];
    ASSERT_EQ(plu.records.size(), 3u);
    const Record& bread = plu.records.at(2);
    EXPECT_EQ(GetLE(bread.at(1)), 8594001234567ull);
    EXPECT_EQ(bread.at(2), (Bytes{'B', 'R', 'E', 'A', 'D', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // The field has to be eight bytes wide for the cast to bring the sign back; from four bytes,
    // -55000 would read as 4294912296.
    EXPECT_EQ(static_cast<int64_t>(GetLE(bread.at(5))), -55000);
    EXPECT_EQ(GetLE(bread.at(29)), 30000u);
    EXPECT_EQ(plu.records.at(999999).at(2)[10], 0x8a);
    EXPECT_EQ(plu.records.at(1).at(13), Bytes{0}) << "fields not given are zero";
    ASSERT_EQ(c.sets[13].fields.size(), 3u);
    EXPECT_EQ(c.params[300], (LinkVal{7, {0xde, 0xad, 0xbe, 0xef}}));
    EXPECT_EQ(c.params[400], (LinkVal{0, {}}));
    EXPECT_EQ(c.params[1409].data.size(), 20u);
    // The list keeps the order of the writes and their repeats: 300 stands in it twice, so a set
    // or a sorted list would not do.
    EXPECT_EQ(c.paramWrites, (std::vector<uint32_t>{300, 1409, 300}));
    EXPECT_EQ(c.password, "1234");
    EXPECT_EQ(c.finReport[101], (LinkVal{6, {'0', '1', '0', '1', '2', '4'}}));
    EXPECT_EQ(c.journal[1].lines.size(), 2u);

    Contents back = DefaultContents();
    ASSERT_TRUE(LoadContents(DumpContents(c), back, &err)) << err << "\n" << DumpContents(c);
    // Equal dumps alone would not reveal something that the dump leaves out, as it would be absent
    // from both texts; the direct comparisons below cover that.
    EXPECT_EQ(DumpContents(back), DumpContents(c));
    EXPECT_EQ(back.sets[0].records.at(999999), plu.records.at(999999));
    EXPECT_EQ(back.executed, c.executed);
    EXPECT_EQ(back.paramWrites, c.paramWrites);
}

TEST(Contents, ValueTextForms)
{
    struct Case {
        uint16_t type;
        Bytes data;
        std::string text;
    };
    // Numbers are stored low byte first at their full size. In the text row, the trailing zeros of
    // the five bytes are not written, while the quote and the control byte are escaped.
    std::vector<Case> cases = {
        {kAmount, LE(static_cast<uint64_t>(-12345), 8), "-12345"},
        {kQuantity, LE(1, 8), "1"},
        {kU8, {255}, "255"},
        {kU32, LE(999999, 4), "999999"},
        {kBarcode, LE(18446744073709551615ull, 8), "18446744073709551615"},
        {kText, {'A', '"', 0x01, 0, 0}, "\"A\\\"\\x01\""},
        {kRaw, {0x00, 0xff}, "x00ff"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValueToText(c.type, c.data), c.text);
        Bytes back;
        // The size is passed because the text does not tell it: A, the quote and 0x01 are three
        // bytes, and the two zeros come back only through the size of 5.
        ASSERT_TRUE(TextToValue(c.type, static_cast<uint16_t>(c.data.size()), c.text, &back)) << c.text;
        EXPECT_EQ(back, c.data) << c.text;
    }
    // Refused here are a number with a letter after it, seven characters for three bytes, two raw
    // bytes for one, and an empty number.
    Bytes out;
    EXPECT_FALSE(TextToValue(kU32, 4, "12x", &out));
    EXPECT_FALSE(TextToValue(kText, 3, "\"TOOLONG\"", &out));
    EXPECT_FALSE(TextToValue(kRaw, 1, "xabcd", &out));
    EXPECT_FALSE(TextToValue(kU32, 4, "", &out));
}

TEST(Contents, BadLinesAreRefusedWithTheirNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    std::vector<Case> cases = {
        {"set 0\nrecord 0=1 99=3\n", "line 2: no field 99"},
        {"record 0=1\n", "line 1: record in a set without fields"},
        {"set 0\nrecord 0=abc\n", "line 2: bad value for field 0"},
        {"set 0\nrecord 2=\"open\n", "line 2: unclosed quote"},
        {"set 7\nfield 0 3 1\nfield 0 3 1\n", "line 3: field 0 twice"},
        {"set 7\nfield 0 6 20\n", "line 2: a key longer than 8 bytes"},
        {"param 8001 6 3 \"ABCD\"\n", "line 1: bad parameter value"},
        {"param 1469 3 1 5\n", "line 1: param 1469 is type 4 length 2"},
        {"param 1409 6 10 \"SHOP\"\n", "line 1: param 1409 is type 6 length 20"},
        {"param 1600 3 0 0\n", "line 1: param 1600 is type 3 length 1"},
        {"wrote-param\n", "line 1: wrote-param <id>"},
        {"wrote-param 1450 1451\n", "line 1: wrote-param <id>"},
        {"wrote-param -1\n", "line 1: wrote-param <id>"},
        {"clock 1 2\n", "line 1: clock DDMMYY HHMMSS"},
        {"journal 1 width 5\njline 1 \"TOO LONG\"\n", "line 2: journal line longer than its width"},
        {"frobnicate\n", "line 1: unknown word frobnicate"},
    };
    for (const Case& c : cases) {
        // Fresh contents for each case, so that a set or field defined by one text cannot change
        // how the next one is judged.
        Contents x = DefaultContents();
        std::string err;
        EXPECT_FALSE(LoadContents(c.text, x, &err)) << c.text;
        EXPECT_EQ(err, c.error) << c.text;
    }
}

TEST(Contents, DumpFileIsReplacedWhole)
{
    Contents c = DefaultContents();
    c.params[1] = LinkVal{3, {7}};
    std::string path = ::testing::TempDir() + "sim-dump.txt";
    ASSERT_TRUE(DumpContentsFile(path, c));
    Contents back = DefaultContents();
    std::string err;
    ASSERT_TRUE(LoadContentsFile(path, back, &err)) << err;
    EXPECT_EQ(back.params[1], c.params[1]);
    // Opening a file that does not exist leaves the stream failed, so this shows that no ".tmp"
    // file stays beside the finished dump.
    std::ifstream tmp(path + ".tmp");
    EXPECT_FALSE(tmp.good());
    std::remove(path.c_str());
}

}  // namespace
