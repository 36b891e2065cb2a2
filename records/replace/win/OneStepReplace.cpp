// The one-step replace of the Windows build. The C library's rename does not
// replace an existing file there; MoveFileEx does, in one step, and with
// WRITE_THROUGH returns only when the move is on the disk. The program's
// paths are ANSI (fopen, the file dialogs' A functions): they are converted
// from the ANSI code page, as the A functions convert them.
#include "records/FileSave.h"

#include <windows.h>

#include <vector>

namespace {

bool ToWide(const std::string& path, std::vector<wchar_t>& out)
{
    const int n = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    if (n <= 0)
        return false;
    out.resize(static_cast<size_t>(n));
    return MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, out.data(), n) == n;
}

} // namespace

bool ReplaceFileInOneStep(const std::string& from, const std::string& to)
{
    std::vector<wchar_t> wideFrom, wideTo;
    if (!ToWide(from, wideFrom) || !ToWide(to, wideTo))
        return false;
    return MoveFileExW(wideFrom.data(), wideTo.data(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
