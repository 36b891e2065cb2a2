// Drives a writer's save of a file through CFileSave with a failure injected
// at each step (creating the temporary file, writing it, the replace) and
// checks what the folder holds after each: the old file or the new one,
// whole, under its name; the user's own "<name>.bak~" and "<name>.tmp~"
// beside it as they were; nothing else. At every step the target is checked
// to be there, whole.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "records/FileSave.h"
#include "records/ResultCodes.h"
#include "tests/records/TestFiles.h"

namespace savesteps {

enum class FailAt { Nothing, CreateTemp, Write, Replace };

inline const char* StepName(FailAt f)
{
    switch (f) {
    case FailAt::Nothing: return "nothing";
    case FailAt::CreateTemp: return "creating the temporary file";
    case FailAt::Write: return "writing";
    case FailAt::Replace: return "the replace";
    }
    return "?";
}

// A whole folder: name -> contents.
using Folder = std::map<std::string, std::string>;

inline Folder ReadFolder(const std::filesystem::path& dir)
{
    Folder f;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        f[e.path().filename().string()] = testfiles::ReadAll(e.path());
    return f;
}

// The save's file operations while it lives: they fail at `failAt` and
// count how often they found the target whole.
class InjectedSaveOps {
public:
    InjectedSaveOps()
    {
        FileSaveOps ops;
        ops.createNew = &CreateNew;
        ops.replace = &Replace;
        m_old = SetFileSaveOps(ops);
        failAt = FailAt::Nothing;
        target.clear();
        checks = 0;
    }
    ~InjectedSaveOps() { SetFileSaveOps(m_old); }
    InjectedSaveOps(const InjectedSaveOps&) = delete;
    InjectedSaveOps& operator=(const InjectedSaveOps&) = delete;

    inline static FailAt failAt = FailAt::Nothing;
    inline static std::string target;   // checked at each step when set
    inline static std::string whole;    // what it holds until the replace
    inline static int checks = 0;       // steps taken

private:
    static void CheckTarget()
    {
        ++checks;
        if (!target.empty()) {
            EXPECT_EQ(testfiles::ReadAll(target), whole) << "the target during the save";
        }
    }
    static std::FILE* CreateNew(const std::string& path)
    {
        CheckTarget();
        if (failAt == FailAt::CreateTemp) {
            errno = EACCES;
            return nullptr;
        }
        std::FILE* f = CreateNewFile(path);
        if (f && failAt == FailAt::Write) {
            // The file is there, but no byte can be written to it.
            std::fclose(f);
            f = std::fopen(path.c_str(), "rb");
        }
        return f;
    }
    static bool Replace(const std::string& from, const std::string& to)
    {
        CheckTarget();
        return failAt != FailAt::Replace && ReplaceFileInOneStep(from, to);
    }

    FileSaveOps m_old;
};

// Runs `save` (which writes new contents to the path it is given) onto
// dir/name, an old file there with the user's neighbours, once with every
// step failing in turn and once with none.
inline void CheckEverySaveStep(const std::filesystem::path& dir, const std::string& name,
                               const std::function<ResultCode(const std::string& path)>& save)
{
    namespace fs = std::filesystem;
    const std::string kOld = "the old file, whole";
    InjectedSaveOps ops;
    for (FailAt step : {FailAt::Nothing, FailAt::CreateTemp, FailAt::Write, FailAt::Replace}) {
        SCOPED_TRACE(std::string("failing at ") + StepName(step));
        fs::remove_all(dir);
        fs::create_directories(dir);
        const std::string path = (dir / name).string();
        testfiles::WriteAll(path, kOld);
        testfiles::WriteAll(path + ".bak~", "the user's bak");
        testfiles::WriteAll(path + ".tmp~", "the user's tmp");
        const Folder before = ReadFolder(dir);
        InjectedSaveOps::target = path;
        InjectedSaveOps::whole = kOld;
        InjectedSaveOps::failAt = step;
        InjectedSaveOps::checks = 0;

        const ResultCode rc = save(path);

        EXPECT_GE(InjectedSaveOps::checks, 1);
        Folder after = ReadFolder(dir);
        if (step == FailAt::Nothing) {
            EXPECT_EQ(rc, RC_OK);
            EXPECT_NE(after[name], kOld);
            EXPECT_FALSE(after[name].empty());
            after[name] = kOld;
        } else {
            EXPECT_NE(rc, RC_OK);
        }
        // No temporary file, no copy moved aside, the neighbours untouched.
        EXPECT_EQ(after, before);
    }
    InjectedSaveOps::target.clear();
}

} // namespace savesteps
