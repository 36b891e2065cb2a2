// The file-type filter of the file dialogs: one description per known data
// file extension, looked up in a fixed table; unknown extensions are named
// from string 702 ("%s file").
#pragma once

#include <functional>
#include <string>

// Loads a string-table text by id from the current resource module
// ("" when the module has none).
using StringLoader = std::function<std::string(unsigned id)>;

struct FileTypeRow {
    unsigned stringId; // 0 ends the table
    const char* extension;
};

// The 47 known extensions and their description strings, ended by {0, ""}.
const FileTypeRow* GetFileTypeTable();
// The description string id of an extension (case-insensitive), 0 if none.
unsigned FindFileTypeString(const std::string& extension);

// The filter for one extension or several separated by '|', such as
// "PLUs (*.plu)|*.plu|CVS file (*.csv)|*.csv||". Empty when no extension is
// given.
std::string BuildFileFilter(const std::string& extensions, const StringLoader& load);
