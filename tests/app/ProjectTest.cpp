// The project without windows: its items (order, one path once, file facts),
// the chosen row of a tab, and its data file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Project.h"
#include "records/DataFile.h"
#include "tests/records/SaveSteps.h"
#include "tests/records/TestFiles.h"

namespace fs = std::filesystem;
using testfiles::ReadAll;
using testfiles::WriteAll;

namespace {

// These tests build small data files byte by byte in a folder of their own, hand their paths to a
// CProject and check what the project keeps, chooses and writes. U32, U16 and Padded make the
// little-endian numbers and zero-filled texts of the file layout. DataFile uses them for a bare
// header, and the golden file test for a whole project file. A test's files live in m_dir, which
// SetUp makes afresh and TearDown removes. Item validity reads 0 for a readable data file, 1 for a
// missing file and 2 for a file that is not a data file.
std::string U32(uint32_t v)
{
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                       static_cast<char>(v >> 24)};
}
std::string U16(uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }
// Needs s.size() <= n: with a longer text the unsigned difference wraps to a huge count and the
// string constructor throws.
std::string Padded(const std::string& s, size_t n) { return s + std::string(n - s.size(), '\0'); }

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder name, so two tests never share files.
        m_dir = fs::temp_directory_path() /
                ("casmira-project-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that broke off may have left its folder behind; old files would upset the tests
        // that count or compare files.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // A data file of the type holding the header alone.
    std::string DataFile(int type, const std::string& name)
    {
        std::string path = (m_dir / name).string();
        // Sixteen bytes: 368, the type, then two zeros where a filled file has its member count
        // and the start of its member list.
        WriteAll(path, U32(368) + U32(static_cast<uint32_t>(type)) + U32(0) + U32(0));
        return path;
    }
    // Gives the file names in item order without the folder, so a test can compare the order as
    // one vector.
    std::vector<std::string> Names(const CProject& p)
    {
        std::vector<std::string> names;
        for (int i = 0; i < p.GetItemCount(); ++i)
            names.push_back(fs::path(p.GetItem(i)->m_strName).filename().string());
        return names;
    }
    fs::path m_dir;
};

TEST_F(ProjectTest, ItemsAreKeptByTypeThenAsAddedAndEachPathOnce)
{
    // Types are added as 100, 1, 0, 1. Sorting by type gives c.plu (0), then the two of type 1 in
    // the order they came, b.dpt before d.dpt, then a.plr (100).
    CProject p;
    EXPECT_EQ(p.GetPathName(), "*noname*.prj");
    EXPECT_EQ(p.GetDefaultExt(), "prj");
    EXPECT_EQ(p.GetItemCount(), 0);
    EXPECT_EQ(p.AddFile(DataFile(100, "a.plr")), RC_OK);
    EXPECT_EQ(p.AddFile(DataFile(1, "b.dpt")), RC_OK);
    EXPECT_EQ(p.AddFile(DataFile(0, "c.plu")), RC_OK);
    EXPECT_EQ(p.AddFile(DataFile(1, "d.dpt")), RC_OK);
    // A repeated path is no error: the call still answers RC_OK, and only the list below shows
    // that nothing was added.
    EXPECT_EQ(p.AddFile((m_dir / "b.dpt").string()), RC_OK);   // held already: not twice
    EXPECT_EQ(Names(p), (std::vector<std::string>{"c.plu", "b.dpt", "d.dpt", "a.plr"}));

    // The file facts are read on adding.
    const CProjectItem* dpt = p.GetItem(1);
    EXPECT_EQ(dpt->m_nType, 1u);
    EXPECT_EQ(dpt->m_nValidity, 0u);
    // Sixteen characters as in "01.02.2026 10:30", which fills the date member to its last byte.
    EXPECT_EQ(dpt->m_strDateTime.size(), 16u) << dpt->m_strDateTime;
}

TEST_F(ProjectTest, FileFactsOfEachKindOfFile)
{
    CProject p;
    std::string other = (m_dir / "notes.txt").string();
    WriteAll(other, "plain text, not a data file");
    std::string missing = (m_dir / "gone.plu").string();
    // Neither a foreign file nor a missing one is refused on adding; both become items, told apart
    // by their validity alone.
    ASSERT_EQ(p.AddFile(other), RC_OK);
    ASSERT_EQ(p.AddFile(missing), RC_OK);
    ASSERT_EQ(p.GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const CProjectItem* item = p.GetItem(i);
        EXPECT_EQ(item->m_nType, 0u);
        // Both items have type 0, so the check goes by name and does not lean on their order.
        EXPECT_EQ(item->m_nValidity, item->m_strName == missing ? 1u : 2u) << item->m_strName;
    }
}

TEST_F(ProjectTest, APathLongerThanTheNameMemberIsRefusedNotCut)
{
    CProject p;
    // Three characters of "C:\" and 198 of x make 201, one more than the 200 bytes of the name
    // member.
    std::string longPath = "C:\\" + std::string(198, 'x');   // 201 characters
    ASSERT_EQ(longPath.size(), 201u);
    EXPECT_EQ(p.AddFile(longPath), RC_BAD_VALUE);
    EXPECT_EQ(p.GetItemCount(), 0);
    // Dropping the first character leaves exactly 200. No such file exists, which does not matter:
    // only the length decides here.
    EXPECT_EQ(p.AddFile(longPath.substr(1)), RC_OK);          // 200 fit
    EXPECT_EQ(p.GetItemCount(), 1);
    EXPECT_EQ(p.AddFile(""), RC_BAD_VALUE);
    EXPECT_EQ(p.GetItemCount(), 1);
}

TEST_F(ProjectTest, TheChosenRowNamesTheItemOfItsTab)
{
    CProject p;
    std::string plu = DataFile(0, "p.plu"), dpt = DataFile(1, "d.dpt"), plr = DataFile(100, "r.plr"),
                dpr = DataFile(101, "r.dpr");
    // Added with the reports first, yet row 1 of each tab is its lowest type: rows follow the
    // project's order, not the order of adding.
    for (const std::string& f : {plr, dpr, plu, dpt})
        ASSERT_EQ(p.AddFile(f), RC_OK);
    EXPECT_EQ(p.ItemsOnTab(false).size(), 2u);
    EXPECT_EQ(p.ItemsOnTab(true).size(), 2u);
    // Rows count from 1 within their own tab, so {true, 2} is the second report, r.dpr, and not
    // the project's second item. Row 0, a negative row and a row past the end choose nothing and
    // give an empty name.
    struct { bool reports; int row; std::string file; } cases[] = {
        {false, 1, plu}, {false, 2, dpt}, {true, 1, plr}, {true, 2, dpr},
        {false, 0, ""}, {true, 3, ""}, {false, -1, ""},
    };
    for (const auto& c : cases) {
        p.SetChosen(c.reports, c.row);
        EXPECT_EQ(p.GetSelectedFile(), c.file) << c.reports << " row " << c.row;
    }
}

TEST_F(ProjectTest, ItemMembers)
{
    CProject p;
    CRecord* made = nullptr;
    ASSERT_EQ(p.CreateRecords(1, &made), 1);
    // The cast holds because a project creates its records as CProjectItem. The record is not in
    // the project's list, so the test deletes it itself at the end.
    CProjectItem& item = *static_cast<CProjectItem*>(made);
    item.m_nType = 7;
    item.m_strName = "C:\\x.plu";
    struct { uint16_t id; int16_t type; uint16_t length; } members[] = {
        {PRJ_TYPE, MT_DWORD, 4}, {PRJ_VALIDITY, MT_DWORD, 4}, {PRJ_DATE_TIME, MT_TEXT, 16}, {PRJ_NAME, MT_TEXT, 200},
    };
    for (const auto& m : members) {
        CMemberValueBuf v;
        ASSERT_EQ(item.GetMember(m.id, &v), RC_OK);
        EXPECT_EQ(v.type, m.type);
        EXPECT_EQ(v.length, m.length);
    }
    // The key is the item's type, which is what keeps the items sorted by type.
    EXPECT_EQ(item.GetKey(), 7u);
    CMemberValueBuf v;
    EXPECT_EQ(item.GetMember(4, &v), RC_NO_ATTRIBUTE);
    EXPECT_EQ(item.SetMember(4, &v), RC_NO_ATTRIBUTE);
    p.DeleteRecord(made);
}

TEST_F(ProjectTest, GoldenFileOfThreeItems)
{
    // Three names that do not exist: their facts stay as written.
    const char* names[] = {"C:\\data\\a.plu", "C:\\data\\b.dpt", "C:\\rep\\c.plr"};
    const uint32_t types[] = {0, 1, 100};
    // The header takes 40 bytes: 368, the type 218, the member count 4, four members of three
    // 16-bit numbers each (id, type, length), and the record count 3. The lengths 4, 4, 16 and 200
    // make a record of 224 bytes, so the file has 40 + 3 * 224 = 712.
    std::string golden = U32(368) + U32(218) + U32(4) + U16(0) + U16(5) + U16(4) + U16(1) + U16(5) + U16(4) +
                         U16(2) + U16(6) + U16(16) + U16(3) + U16(6) + U16(200) + U32(3);
    for (int i = 0; i < 3; ++i)
        golden += U32(types[i]) + U32(1) + Padded("01.02.2026 10:3" + std::to_string(i), 16) + Padded(names[i], 200);
    ASSERT_EQ(golden.size(), 712u);
    std::string in = (m_dir / "in.prj").string(), out = (m_dir / "out.prj").string();
    WriteAll(in, golden);

    CProject p;
    ASSERT_EQ(p.OpenFile(in), RC_OK);
    ASSERT_EQ(p.GetItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.GetItem(i)->m_strName, names[i]);
        EXPECT_EQ(p.GetItem(i)->m_nType, types[i]);   // kept: the files are gone
        EXPECT_EQ(p.GetItem(i)->m_nValidity, 1u);
        EXPECT_EQ(p.GetItem(i)->m_strDateTime, "01.02.2026 10:3" + std::to_string(i));
    }
    ASSERT_EQ(p.SaveFileAs(out, 0), RC_OK);
    // Byte for byte the same, so loading must leave the stored type and date alone when a file
    // cannot be found.
    EXPECT_EQ(ReadAll(out), golden);
}

TEST_F(ProjectTest, HeaderAloneIsAnEmptyProjectAndASavedEmptyProjectLoads)
{
    std::string path = (m_dir / "empty.prj").string();
    WriteAll(path, U32(368) + U32(218) + U32(0) + U32(0));
    CProject p;
    ASSERT_EQ(p.OpenFile(path), RC_OK);
    EXPECT_EQ(p.GetItemCount(), 0);

    ASSERT_EQ(p.AddFile(DataFile(2, "x.sur")), RC_OK);
    // SaveFile without a path writes to the file opened above, although that file held only a
    // header.
    ASSERT_EQ(p.SaveFile(0), RC_OK);
    // The saved file has the full 40-byte header with the member list, then one record of 224
    // bytes.
    EXPECT_EQ(ReadAll(path).size(), 40u + 224u);
    CProject again;
    ASSERT_EQ(again.OpenFile(path), RC_OK);
    ASSERT_EQ(again.GetItemCount(), 1);
    EXPECT_EQ(again.GetItem(0)->m_nType, 2u);
    EXPECT_EQ(again.GetItem(0)->m_nValidity, 0u);

    // A file that vanished since: validity 1, its type kept.
    fs::remove(m_dir / "x.sur");
    CProject later;
    ASSERT_EQ(later.OpenFile(path), RC_OK);
    ASSERT_EQ(later.GetItemCount(), 1);
    EXPECT_EQ(later.GetItem(0)->m_nType, 2u);
    EXPECT_EQ(later.GetItem(0)->m_nValidity, 1u);

    EXPECT_EQ(p.OpenFile((m_dir / "none.prj").string()), RC_CANNOT_OPEN_FILE);
}

// A project file goes through the one save of every file: a failure at any
// step leaves the old file, and the user's files beside it stay as they were.
TEST_F(ProjectTest, EveryStepOfTheSaveKeepsTheOldFileAndItsNeighbours)
{
    CProject p;
    ASSERT_EQ(p.AddFile(DataFile(2, "x.sur")), RC_OK);
    // The steps run in a subfolder, apart from x.sur, and the lambda saves the same project to
    // whatever path it is given.
    savesteps::CheckEverySaveStep(m_dir / "steps", "x.prj",
                                  [&p](const std::string& path) { return p.SaveFileAs(path, 0); });
}

// A project file the user protected is refused before anything is written;
// the project keeps its name.
TEST_F(ProjectTest, AProtectedProjectFileIsNotReplaced)
{
    const std::string path = (m_dir / "kept.prj").string(), other = (m_dir / "other.prj").string();
    WriteAll(path, "the old project");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    CProject p;
    ASSERT_EQ(p.AddFile(DataFile(2, "x.sur")), RC_OK);
    // A first save that succeeds gives the project a name, so the refused save after it has
    // something to leave unchanged.
    ASSERT_EQ(p.SaveFileAs(other, 0), RC_OK);
    EXPECT_EQ(p.SaveFileAs(path, 0), RC_CANNOT_WRITE_FILE);
    EXPECT_EQ(p.GetPathName(), other);
    EXPECT_EQ(ReadAll(path), "the old project");
    // The three are x.sur, other.prj and kept.prj; a temporary file left by the refused save would
    // make a fourth.
    EXPECT_EQ(savesteps::ReadFolder(m_dir).size(), 3u) << "nothing beside it";
    // Made writable again so that TearDown can remove it where a read-only file resists deletion.
    chmod(path.c_str(), 0644);
}

}  // namespace
