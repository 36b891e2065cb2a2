// The logos: the text logo's texts as the register gets them, and the
// graphical logo's halves, register rows and bitmap file.
#include "params/GraphLogo/GraphLogoTable.h"
#include "params/TextLogo/TextLogoSet.h"

#include "comm/EcrModel.h"
#include "records/CharTable.h"
#include "records/DataFile.h"
#include "records/FieldDesc.h"
#include "records/TableFactory.h"
#include "tests/records/SaveSteps.h"
#include "tests/records/TestFiles.h"
#include "tests/params/ParamsTestKit.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace paramstest;
namespace fs = std::filesystem;

// Fixture for both logos. It registers the two table types and gives each test a directory of its
// own, named after the test, so that files left by one test cannot affect the checks of another,
// such as the one for an empty directory.
class Logos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterTextLogoSet(nullptr));
        ASSERT_TRUE(RegisterGraphLogoSet(nullptr));
        m_dir = fs::temp_directory_path() /
                ("casmira-logos-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An existing directory is accepted here, so a run that was broken off does not block the
        // next one.
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

// ---------------------------------------------------------------- text logo

TEST_F(Logos, TextLogoLinesAreCutTo33AndTravelInTheRegistersCharacters)
{
    auto t = Make(TT_TEXT_LOGO);
    ASSERT_TRUE(t);
    CRecord& r = *t->GetAt(0);
    CMemberRecord& m = *r.AsMemberRecord();
    // The lines of each half have consecutive ids, so a line is addressed as the first id plus its
    // index.
    for (uint16_t line = 0; line < kTextLogoLines; ++line) {
        EXPECT_EQ("", m.Text(TLG_TOP_LINE1 + line));
        EXPECT_EQ("", m.Text(TLG_BOTTOM_LINE1 + line));
    }
    // 40 characters keep their first 33; a line sent fills its 33 bytes.
    const std::string forty = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    // The first top line and the sixth bottom line stand for both blocks. Of the 40 characters the
    // digits and the letters up to w remain, which is 10 + 23 = 33.
    for (uint16_t id : {uint16_t(TLG_TOP_LINE1), uint16_t(TLG_BOTTOM_LINE1 + 5)}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(RC_OK, SetValue(r, id, MT_TEXT, Bytes(forty.begin(), forty.end())));
        EXPECT_EQ(forty.substr(0, 33), m.Text(id));
        const Bytes sent = Get(r, id);
        EXPECT_EQ(Bytes(forty.begin(), forty.begin() + 33), sent);
    }
    // A received line of 33 bytes without a NUL is a line of 33 characters
    // and leaves its neighbours alone.
    const Bytes full(33, 'Z');
    EXPECT_EQ(RC_OK, SetValue(r, TLG_TOP_LINE1 + 2, MT_TEXT, full));
    EXPECT_EQ(std::string(33, 'Z'), m.Text(TLG_TOP_LINE1 + 2));
    EXPECT_EQ("", m.Text(TLG_TOP_LINE1 + 3));
    // The number member must still read 6, so the full line has not spilled into it.
    EXPECT_EQ(6, m.Number(TLG_TOP_PRINTED));
    // A short line is sent NUL-padded to 33 bytes.
    EXPECT_EQ(RC_OK, SetValue(r, TLG_BOTTOM_LINE1, MT_TEXT, {'h', 'i'}));
    Bytes padded(33, 0);
    padded[0] = 'h';
    padded[1] = 'i';
    EXPECT_EQ(padded, Get(r, TLG_BOTTOM_LINE1));

    // A Czech letter typed on the PC goes out as its register code and comes back.
    CCharsetScope czech(1);
    // The member's own SetText and Text work in PC characters, while Get and SetValue carry
    // register codes. The letter 0xC8 therefore leaves as 0x88, and 0x88 set through SetValue
    // reads back as 0xC8.
    m.SetText(TLG_TOP_LINE1 + 1, "\xC8" "ESKO");
    const Bytes sent = Get(r, TLG_TOP_LINE1 + 1);
    ASSERT_EQ(33u, sent.size());
    EXPECT_EQ(0x88, sent[0]);
    EXPECT_EQ('E', sent[1]);
    EXPECT_EQ(RC_OK, SetValue(r, TLG_BOTTOM_LINE1 + 1, MT_TEXT, {0x88, 'R'}));
    EXPECT_EQ("\xC8" "R", m.Text(TLG_BOTTOM_LINE1 + 1));
    ResultCode rc = RC_OK;
    // Id 16 is not a member, so the read must report an unknown attribute.
    Get(r, 16, &rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
}

// ---------------------------------------------------------------- graphical logo

CGraphLogoTable& Logo(std::unique_ptr<CEditedTable>& t) { return *static_cast<CGraphLogoTable*>(t.get()); }

// Copies the whole picture out as lines from top to bottom, 45 bytes each. If the call fails, the
// test is marked as failed but goes on with the zeroed buffer.
Bytes Lines(CGraphLogoTable& t)
{
    Bytes lines(kLogoLinesBytes);
    EXPECT_TRUE(GetLogoLines(t.GetAt(0), lines.data()));
    return lines;
}

// Fills a picture with repeatable pseudo-random bytes, so the same seed gives the same picture.
// The product wraps at 32 bits, and the byte is taken from bits 16 to 23 because the low bits of
// such a generator repeat quickly. Seed 3 becomes 3310558080, whose byte is 0x53.
Bytes Pattern(uint32_t seed)
{
    Bytes lines(kLogoLinesBytes);
    for (uint8_t& b : lines) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return lines;
}

// The picture is 240 lines of 45 bytes, 10800 in all, and travels as eight strips of 30 lines or
// 1350 bytes. Top and bottom are two sets of members over one storage, so a write through either
// half must be seen through the other.
TEST_F(Logos, GraphicLogoIsOneRecordOfTwoHalvesOverTheSameStrips)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    ASSERT_TRUE(t);
    EXPECT_EQ("*noname*.bmp", t->GetPathName());
    EXPECT_EQ("bmp", t->GetDefaultExt());
    ASSERT_EQ(1, t->GetRecordCount());
    ASSERT_EQ(GLG_MEMBERS, t->GetFieldCount());
    CRecord& r = *t->GetAt(0);
    EXPECT_TRUE(r.AsMemberRecord()->Members().CheckLayout());
    EXPECT_EQ(240, r.AsMemberRecord()->Number(GLG_TOP_COUNT));
    EXPECT_EQ(240, r.AsMemberRecord()->Number(GLG_BOTTOM_COUNT));
    EXPECT_EQ(Bytes(kLogoLinesBytes, 0), Lines(Logo(t)));

    // Line 0 travels first in strip 1, line 239 last in strip 8, in both halves.
    Bytes lines(kLogoLinesBytes, 0);
    // The first line gets 1 to 45 and the last 0x80 to 0xAC. The values differ within and between
    // the lines, so swapped lines or bytes would be noticed.
    for (int x = 0; x < kLogoLineBytes; ++x) {
        lines[x] = static_cast<uint8_t>(x + 1);
        lines[239 * kLogoLineBytes + x] = static_cast<uint8_t>(0x80 | x);
    }
    ASSERT_TRUE(SetLogoLines(&r, lines.data()));
    for (uint16_t strip : {uint16_t(GLG_TOP_STRIP1), uint16_t(GLG_BOTTOM_STRIP1)}) {
        const Bytes first = Get(r, strip);
        ASSERT_EQ(1350u, first.size());
        EXPECT_EQ(Bytes(lines.begin(), lines.begin() + 45), Bytes(first.begin(), first.begin() + 45));
        const Bytes last = Get(r, static_cast<uint16_t>(strip + 7));
        ASSERT_EQ(1350u, last.size());
        EXPECT_EQ(Bytes(lines.end() - 45, lines.end()), Bytes(last.end() - 45, last.end()));
    }
    // A strip received for the bottom half is the same picture.
    EXPECT_EQ(RC_OK, SetValue(r, GLG_BOTTOM_STRIP1 + 3, MT_RAW, Bytes(1350, 0xA5)));
    EXPECT_EQ(Bytes(1350, 0xA5), Get(r, GLG_TOP_STRIP1 + 3));
    // The line count is shared between the halves in the same way as the strips.
    EXPECT_EQ(RC_OK, SetValue(r, GLG_BOTTOM_COUNT, MT_BYTE, {30}));
    EXPECT_EQ(Bytes{30}, Get(r, GLG_TOP_COUNT));
    ResultCode rc = RC_OK;
    Get(r, GLG_MEMBERS, &rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
}

// The register rows cover both halves, and all of them allow sending. What limits a transfer to
// one half is the active flag of the field descriptions, which SetActiveHalf switches.
TEST_F(Logos, GraphicLogoTransfersTheActiveHalfOnly)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(TT_GRAPHIC_LOGO, kEcrKindParameters, false, &rows, &count));
    ASSERT_EQ(18, count);
    EXPECT_EQ(18, FindTableTypeDesc(TT_GRAPHIC_LOGO)->ecr.rows);
    std::map<uint16_t, EcrAttrRow> byParameter;
    for (int i = 0; i < count; ++i)
        byParameter[+rows[i].fieldId] = rows[i];
    // Each half has nine parameters: first the one-byte count, then eight strips. Parameters 651
    // to 659 map to members 0 to 8, and 701 to 709 to members 9 to 17.
    for (uint16_t k = 0; k < 9; ++k) {
        for (uint16_t first : {uint16_t(651), uint16_t(701)}) {
            SCOPED_TRACE(first + k);
            // This must come before the lookup with brackets, which would insert an empty row for
            // an unknown parameter.
            ASSERT_EQ(1u, byParameter.count(static_cast<uint16_t>(first + k)));
            const EcrAttrRow& row = byParameter[static_cast<uint16_t>(first + k)];
            EXPECT_EQ((first == 651 ? 0 : 9) + k, +row.memberId);
            EXPECT_EQ(k == 0 ? MT_BYTE : MT_RAW, +row.type);
            EXPECT_EQ(k == 0 ? 1 : 1350, +row.length);
            EXPECT_EQ(kParamOn, +row.transmit);
        }
    }
    auto t = Make(TT_GRAPHIC_LOGO);
    // Draws the active flags as one character per field, so a single comparison covers the fields
    // of both halves and a failure shows which ones are wrong.
    auto active = [&] {
        std::string s;
        for (int i = 0; i < t->GetFieldCount(); ++i)
            s += t->GetFieldDesc(i)->IsActive() ? 'x' : '.';
        return s;
    };
    EXPECT_EQ("xxxxxxxxx.........", active()) << "a new table moves the top logo";
    EXPECT_EQ(kLogoTop, Logo(t).GetActiveHalf());
    Logo(t).SetActiveHalf(kLogoBottom);
    EXPECT_EQ(".........xxxxxxxxx", active());
    EXPECT_EQ(kLogoBottom, Logo(t).GetActiveHalf());
    Logo(t).SetActiveHalf(kLogoTop);
    EXPECT_EQ("xxxxxxxxx.........", active());
}

// A bitmap row is padded from 45 to 48 bytes, as the format wants multiples of four. With 240 rows
// the pixels take 11520 bytes, and the 62 bytes of headers and palette bring the file to 11582.
TEST_F(Logos, AnEmptyLogoSavesTheGoldenBitmap)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    const fs::path path = m_dir / "empty.bmp";
    ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
    const std::string file = testfiles::ReadAll(path);
    ASSERT_EQ(11582u, file.size());
    // Numbers are little-endian: 0x3E, 0x2D is 0x2D3E or 11582, and 0x68, 1 is 0x168 or 360.
    // Colour 0 is white, so the zero bits of an empty logo show as blank paper.
    const uint8_t header[62] = {
        'B', 'M', 0x3E, 0x2D, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0,   // size 11582, pixels at 62
        40, 0, 0, 0, 0x68, 1, 0, 0, 240, 0, 0, 0, 1, 0, 1, 0,  // 360 x 240, 1 plane, 1 bit
        0, 0, 0, 0, 0, 0, 0, 0, 0x12, 0x0B, 0, 0, 0x12, 0x0B, 0, 0,   // no compression, 2834 dpm
        0, 0, 0, 0, 0, 0, 0, 0,                                 // colours used, important
        0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0,                        // white, black
    };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header), sizeof header), file.substr(0, 62));
    EXPECT_EQ(std::string(11520, '\0'), file.substr(62));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp~")) << "written beside, then put in place";

    auto back = Make(TT_GRAPHIC_LOGO);
    // The table is filled with a pattern first, so the zeros found after opening must come from
    // the file.
    SetLogoLines(back->GetAt(0), Pattern(3).data());
    ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
    ASSERT_EQ(1, back->GetRecordCount());
    EXPECT_EQ(Bytes(kLogoLinesBytes, 0), Lines(Logo(back)));
}

TEST_F(Logos, BitmapRowsAreBottomUpWithTheLeftmostDotHighest)
{
    struct Case {
        int line, dot;
        size_t fileByte;
        uint8_t value;
    } cases[] = {
        {0, 0, 11534, 0x80},     // top-left: the last row of the file
        {239, 359, 106, 0x01},   // bottom-right: the first row, byte 44
        {1, 9, 11487, 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileByte);
        auto t = Make(TT_GRAPHIC_LOGO);
        Bytes lines(kLogoLinesBytes, 0);
        lines[c.line * kLogoLineBytes + c.dot / 8] = static_cast<uint8_t>(0x80 >> (c.dot % 8));
        SetLogoLines(t->GetAt(0), lines.data());
        const fs::path path = m_dir / "dot.bmp";
        ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
        const std::string file = testfiles::ReadAll(path);
        // The size is asserted before the file is indexed by a fixed position.
        ASSERT_EQ(11582u, file.size());
        EXPECT_EQ(c.value, static_cast<uint8_t>(file[c.fileByte]));
        // Exactly one pixel byte may be nonzero, so the dot appears once and the padding stays
        // zero.
        size_t set = 0;
        for (size_t i = 62; i < file.size(); ++i)
            set += file[i] != 0;
        EXPECT_EQ(1u, set);
    }
}

TEST_F(Logos, BitmapsRoundTripAndAnInvertedPaletteImportsTheSamePicture)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    const Bytes picture = Pattern(7);
    SetLogoLines(t->GetAt(0), picture.data());
    const fs::path path = m_dir / "logo.bmp";
    ASSERT_EQ(RC_OK, t->SaveFileAs(path.string(), 0));
    int type = 0;
    // The type is found from the file alone, before a table opens it.
    ASSERT_EQ(RC_OK, GetFileDataType(path.string(), type));
    EXPECT_EQ(TT_GRAPHIC_LOGO, type);
    auto back = Make(TT_GRAPHIC_LOGO);
    ASSERT_EQ(RC_OK, back->OpenFile(path.string()));
    EXPECT_EQ(picture, Lines(Logo(back)));
    EXPECT_EQ(240, back->GetAt(0)->AsMemberRecord()->Number(GLG_TOP_COUNT));

    // Another program's bitmap: colour 0 black, colour 1 white, bits flipped.
    std::string other = testfiles::ReadAll(path);
    // The palette starts at byte 54 with four bytes per colour. Only the three colour bytes are
    // changed; the fourth is reserved and stays zero.
    for (int i = 0; i < 3; ++i) {
        other[54 + i] = 0;
        other[58 + i] = static_cast<char>(0xFF);
    }
    // Inverting the bits as well as the palette leaves the visible picture unchanged, so the
    // import must go by the colours and not by the raw bits. The padding bytes are inverted too
    // and must not matter.
    for (size_t i = 62; i < other.size(); ++i)
        other[i] = static_cast<char>(~other[i]);
    const fs::path flipped = m_dir / "flipped.bmp";
    testfiles::WriteAll(flipped, other);
    auto third = Make(TT_GRAPHIC_LOGO);
    ASSERT_EQ(RC_OK, third->OpenFile(flipped.string()));
    EXPECT_EQ(picture, Lines(Logo(third)));
}

// A failed open must leave the picture in memory untouched. The file on disk is an empty logo and
// the table holds a pattern, so even a partly applied read would show as zeros.
TEST_F(Logos, AShortOrMissingBitmapKeepsTheLogo)
{
    auto source = Make(TT_GRAPHIC_LOGO);
    const fs::path whole = m_dir / "whole.bmp";
    ASSERT_EQ(RC_OK, source->SaveFileAs(whole.string(), 0));
    const std::string file = testfiles::ReadAll(whole);
    const Bytes kept = Pattern(11);
    struct Case {
        // The sizes are one byte less than the headers, headers without pixels, one byte less than
        // the whole file, and an empty file. Byte 11581 is only padding of the top line, whose
        // dots end at byte 11578, yet the file is still refused.
        size_t size;
        ResultCode rc;
    } cases[] = {{61, RC_CANNOT_READ_FILE}, {62, RC_CANNOT_READ_FILE}, {11581, RC_CANNOT_READ_FILE},
                 {0, RC_CANNOT_READ_FILE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const fs::path path = m_dir / ("short" + std::to_string(c.size) + ".bmp");
        testfiles::WriteAll(path, file.substr(0, c.size));
        auto t = Make(TT_GRAPHIC_LOGO);
        SetLogoLines(t->GetAt(0), kept.data());
        EXPECT_EQ(c.rc, t->OpenFile(path.string()));
        ASSERT_EQ(1, t->GetRecordCount());
        EXPECT_EQ(kept, Lines(Logo(t)));
    }
    auto t = Make(TT_GRAPHIC_LOGO);
    SetLogoLines(t->GetAt(0), kept.data());
    // A file that does not exist gives the open error, which differs from the read error of a
    // short one.
    EXPECT_EQ(RC_CANNOT_OPEN_FILE, t->OpenFile((m_dir / "none.bmp").string()));
    ASSERT_EQ(1, t->GetRecordCount());
    EXPECT_EQ(kept, Lines(Logo(t)));
}

// A picture the user protected is not replaced (its owner's write
// permission off, which counts for root too): 10013, the old file as it
// was and nothing beside it.
TEST_F(Logos, AProtectedFileIsNotReplaced)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    const fs::path path = m_dir / "protected.bmp";
    // The content is written while the file still accepts it; the permissions are removed
    // afterwards.
    testfiles::WriteAll(path, "the old picture");
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_EQ(RC_CANNOT_WRITE_FILE, t->SaveFileAs(path.string(), 0));
    EXPECT_EQ("the old picture", testfiles::ReadAll(path));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp~"));
    EXPECT_FALSE(fs::exists(path.string() + ".bak~"));
    // Write permission is given back so that TearDown can delete the file, since Windows refuses
    // to delete a read-only one.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

// The bitmap goes through the one save of every file: a failure at any step
// leaves the old picture, and the user's files beside it stay as they were.
TEST_F(Logos, EveryStepOfTheExportKeepsTheOldPictureAndItsNeighbours)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    SetLogoLines(t->GetAt(0), Pattern(3).data());
    // The helper receives a directory, a file name and a callback that saves to a given path. The
    // callback holds the table by reference, so the table must outlive this call.
    savesteps::CheckEverySaveStep(m_dir / "steps", "x.bmp",
                                  [&t](const std::string& path) { return t->SaveFileAs(path, 0); });
}

// Two failures are provoked: a target directory that does not exist, and a write that breaks off
// midway. The first must not create the directories either, as the test directory has to stay
// empty.
TEST_F(Logos, AFailedExportKeepsTheOldFile)
{
    auto t = Make(TT_GRAPHIC_LOGO);
    EXPECT_EQ(RC_CANNOT_OPEN_FILE, t->SaveFileAs((m_dir / "no" / "such" / "dir.bmp").string(), 0));
    EXPECT_TRUE(fs::is_empty(m_dir)) << "no temporary left behind";
#ifndef _WIN32
    // A disk that takes no more than 1000 bytes: 10013, the old file as it was.
    const fs::path path = m_dir / "old.bmp";
    testfiles::WriteAll(path, "the old picture");
    struct rlimit old = {};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignoring it makes
    // the write fail with an error instead, so this has to happen before the limit is lowered.
    void (*oldSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because a process without privileges could not raise the
    // hard limit again. The bitmap needs 11582 bytes and so cannot be written whole.
    small.rlim_cur = 1000;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &small));
    const ResultCode rc = t->SaveFileAs(path.string(), 0);
    // The limit and then the signal handler are restored before the result is checked, so that the
    // checks and any output of theirs run under normal conditions.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(RC_CANNOT_WRITE_FILE, rc);
    EXPECT_EQ("the old picture", testfiles::ReadAll(path));
    EXPECT_FALSE(fs::exists(path.string() + ".tmp~"));
#endif
}

} // namespace
