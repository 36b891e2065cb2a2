// The one way the program writes a file (data files, the graphical logo's
// bitmap, CSV exports, project files, journal and report exports): the new
// contents go to a temporary file beside the target, under a name no file
// in the folder has, and then take the target's place in one step. At no
// moment is the named file missing: before the step it holds the old
// contents, after it the new ones. No other file in the folder is touched,
// and whatever the outcome no temporary file stays behind.
//
//     CFileSave save;
//     ResultCode rc = save.Begin(path);        // refusals come here, before any write
//     ... write save.TakeFile(), close it ...
//     if (rc == RC_OK && !save.Commit()) ...   // a failed step: the old file as it was
//
// Paths are the program's ANSI paths, as fopen takes them.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "records/ResultCodes.h"

// The longest path a file of the program may have (the Windows MAX_PATH of
// 260 less its terminating NUL). A target whose temporary name would be
// longer is refused.
constexpr std::size_t kMaxFilePath = 259;

// True when a file exists at the path and may not be written: its owner's
// write permission (on Windows the read-only attribute) is off, or it cannot
// be opened for writing. A save refuses such a target.
bool IsWriteProtected(const std::string& path);

// Creates a file that must not exist yet and opens it for binary writing;
// null when it exists or cannot be made (errno tells which: EEXIST when a
// file of that name is there).
std::FILE* CreateNewFile(const std::string& path);

// Puts the closed file `from` in the place of `to` in one step, replacing
// `to` when it exists (rename on POSIX, MoveFileEx with REPLACE_EXISTING and
// WRITE_THROUGH on Windows). False when it fails, `from` and `to` as they
// were. Each build links its own definition.
bool ReplaceFileInOneStep(const std::string& from, const std::string& to);

// The file operations a save makes. Tests put in their own to make a step
// fail; the program never changes them.
struct FileSaveOps {
    std::FILE* (*createNew)(const std::string& path) = &CreateNewFile;
    bool (*replace)(const std::string& from, const std::string& to) = &ReplaceFileInOneStep;
};
// Sets the operations and returns those that were set.
FileSaveOps SetFileSaveOps(const FileSaveOps& ops);

class CFileSave {
public:
    CFileSave() = default;
    CFileSave(const CFileSave&) = delete;
    CFileSave& operator=(const CFileSave&) = delete;
    // Removes a temporary file that was not committed (its stream must be
    // closed by then).
    ~CFileSave() { Discard(); }

    // Prepares the save of `target`. RC_CANNOT_WRITE_FILE, with nothing
    // written, when the target is write-protected or its temporary name
    // would pass kMaxFilePath; RC_CANNOT_OPEN_FILE when no temporary file can
    // be created beside it; RC_OK with the temporary file created, empty and
    // open for writing.
    ResultCode Begin(const std::string& target);
    // The open temporary file; the caller owns it from here, writes it and
    // closes it before Commit. Null when Begin did not succeed or it was
    // already taken.
    std::FILE* TakeFile();
    // Puts the written, closed temporary file in the target's place. False
    // when the target is protected by now or the step fails: the target is
    // as it was. Either way the temporary file is gone.
    bool Commit();
    // Drops the temporary file (a failed write); the target is untouched.
    void Discard();

    bool IsActive() const { return !m_temp.empty(); }
    const std::string& TempPath() const { return m_temp; }

private:
    std::string m_target;
    std::string m_temp;
    std::FILE* m_file = nullptr;
};
