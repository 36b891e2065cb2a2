/*
 * Shows the system's open or save dialog for a request, or hands the request to an installed hook,
 * and returns the path or an empty string.
 */
#include "app/win/FileDialogs.h"

#include <commdlg.h>

#include "framework/win/ModalScope.h"

#include <utility>
#include <vector>

namespace {
FileDialogHook g_hook;
}

FileDialogHook SetFileDialogHook(FileDialogHook hook)
{
    // After the swap the parameter holds the previous hook, so the caller can put it back later.
    std::swap(g_hook, hook);
    return hook;
}

std::string RunFileDialog(HWND owner, const FileDialogRequest& request)
{
    CModalScope scope;   // the open and save dialogs are questions too
    if (g_hook)
        return g_hook(owner, request);
    // The filter with NULs in place of the bars, ended by two NULs.
    std::string filter = request.filter;
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    // "Text|*.txt" becomes Text, NUL, *.txt, NUL; the terminator of c_str() supplies the second
    // closing NUL.
    filter.push_back('\0');
    std::vector<char> file(MAX_PATH * 4, '\0');
    // copy writes no terminator; the zero-filled buffer and the limit of size - 1 keep one.
    request.name.copy(file.data(), file.size() - 1);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = request.extension.empty() ? nullptr : request.extension.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    ofn.Flags |= request.save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST;
    BOOL ok = request.save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    return ok ? std::string(file.data()) : std::string();
}
