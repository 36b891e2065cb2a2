// The one-step replace of the native (POSIX) build: rename replaces an
// existing file atomically.
#include "records/FileSave.h"

#include <cstdio>

bool ReplaceFileInOneStep(const std::string& from, const std::string& to)
{
    return std::rename(from.c_str(), to.c_str()) == 0;
}
