// The main window's file dialogs: open an existing file with a filter, save
// under a name with a default extension. Tests replace them with a hook
// that answers the path (or "" for Cancel) without showing a dialog.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// save false: open-file dialog, the file must exist (filter: "text|pattern|...").
// save true: save dialog asking before overwriting, the folder must exist.
struct FileDialogRequest {
    bool save;
    std::string filter;
    std::string extension;
    std::string name;
};
using FileDialogHook = std::function<std::string(HWND owner, const FileDialogRequest& request)>;
// Returns the previous hook; null shows the real dialogs.
FileDialogHook SetFileDialogHook(FileDialogHook hook);

// The path chosen, "" when cancelled.
std::string RunFileDialog(HWND owner, const FileDialogRequest& request);
