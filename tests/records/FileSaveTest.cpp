// The one save of every file: written beside the target under a name of its
// own, then put in place in one step. Failures are injected at each step
// through the save's file operations; after each the folder holds the old
// file or the new one, whole, under its name, the user's own files beside it
// as they were, and nothing else.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/CsvFile.h"
#include "records/CsvStream.h"
#include "records/FileSave.h"
#include "tests/records/SaveSteps.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"

namespace fs = std::filesystem;
using testfiles::ReadAll;
using testfiles::WriteAll;
using namespace savesteps;
using namespace testtable;

namespace {

class FileSaveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / (std::string("casmira_save_") + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(m_dir, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }
    std::string At(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

// Each writer writes its own new contents to the path and returns its
// result.
struct Writer {
    const char* name;
    std::function<ResultCode(const std::string& path)> save;
};

const char kOld[] = "the old file, whole";

std::vector<Writer> Writers()
{
    return {
        {"data file",
         [](const std::string& path) -> ResultCode {
             CFakeUi ui;
             CTestTable t;
             t.Add(1, "first");
             t.Add(2, "second");
             return t.SaveFileAs(path, 0);
         }},
        {"CSV stream",
         [](const std::string& path) -> ResultCode {
             CCsvStream s;
             if (!s.OpenWrite(path))
                 return RC_CANNOT_CREATE_FILE;
             s.WriteText("1;first\r\n2;second\r\n");
             return s.Close();
         }},
        {"CSV export",
         [](const std::string& path) -> ResultCode {
             CCsvFile f;
             if (!f.OpenWrite(path, false))
                 return RC_CANNOT_CREATE_FILE;
             f.WriteUInt(1).WriteCtl(CSV_SEPARATOR).WriteText("first").WriteCtl(CSV_END_LINE);
             return f.Close();
         }},
    };
}

TEST_F(FileSaveTest, EveryStepThatFailsLeavesTheOldFileAndTheNeighbours)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        CheckEverySaveStep(m_dir, "x.plu", w.save);
    }
}

// The temporary file takes a name no file in the folder has.
TEST_F(FileSaveTest, TheTemporaryNameIsOneTheFolderDoesNotHave)
{
    const std::string target = At("x.plu");
    WriteAll(target + ".tmp~", "mine");
    WriteAll(target + ".1.tmp~", "mine too");
    CFileSave save;
    ASSERT_EQ(save.Begin(target), RC_OK);
    EXPECT_EQ(save.TempPath(), target + ".2.tmp~");
    std::FILE* f = save.TakeFile();
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    ASSERT_TRUE(save.Commit());
    EXPECT_EQ(ReadFolder(m_dir),
              (Folder{{"x.plu", "new"}, {"x.plu.tmp~", "mine"}, {"x.plu.1.tmp~", "mine too"}}));
}

// A protected target is refused before anything is written, by every writer.
TEST_F(FileSaveTest, AProtectedTargetIsRefusedBeforeAnythingIsWritten)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.name);
        const std::string target = At("x.csv");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteAll(target, kOld);
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        InjectedSaveOps ops;
        EXPECT_NE(w.save(target), RC_OK);
        EXPECT_EQ(InjectedSaveOps::checks, 0) << "nothing created beside it";
        EXPECT_EQ(ReadFolder(m_dir), (Folder{{"x.csv", kOld}}));
        chmod(target.c_str(), 0644);
    }
}

// A path whose temporary name would pass the system's path limit is
// refused before anything is written; one a character shorter is saved.
TEST_F(FileSaveTest, APathTooLongForItsTemporaryNameIsRefused)
{
    // A folder that leaves room for names of a few lengths under the limit.
    std::string dir = At(std::string(200 - m_dir.string().size() - 1, 'd'));
    ASSERT_EQ(dir.size(), 200u);
    fs::create_directories(dir);
    const size_t longest = kMaxFilePath - 5;   // "<target>.tmp~" just fits
    for (size_t length : {longest - 1, longest, longest + 1, longest + 3, kMaxFilePath}) {
        SCOPED_TRACE(length);
        const std::string target = dir + "/" + std::string(length - dir.size() - 5, 'n') + ".plu";
        ASSERT_EQ(target.size(), length);
        for (const Writer& w : Writers()) {
            SCOPED_TRACE(w.name);
            const ResultCode rc = w.save(target);
            if (length <= longest) {
                EXPECT_EQ(rc, RC_OK);
                EXPECT_EQ(ReadFolder(dir).size(), 1u);
            } else {
                EXPECT_EQ(rc, w.name == std::string("data file") ? RC_CANNOT_WRITE_FILE : RC_CANNOT_CREATE_FILE);
                EXPECT_TRUE(ReadFolder(dir).empty());
            }
        }
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
}

// A save begun and dropped, or never written, leaves nothing behind.
TEST_F(FileSaveTest, ASaveNotCommittedLeavesNothing)
{
    const std::string target = At("x.plu");
    WriteAll(target, kOld);
    {
        CFileSave save;
        ASSERT_EQ(save.Begin(target), RC_OK);
        std::fclose(save.TakeFile());
    }
    {
        CFileSave save;
        ASSERT_EQ(save.Begin(target), RC_OK);
        EXPECT_FALSE(save.Commit());   // its file never taken: nothing was written
    }
    EXPECT_EQ(ReadFolder(m_dir), (Folder{{"x.plu", kOld}}));
}

} // namespace
