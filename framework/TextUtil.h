// Small portable text helpers shared by the dialogs and the program.
#pragma once

#include <cstdint>

#include "framework/CString.h"

// Whole-text number parsing: optional blanks around, an optional sign
// (none for the unsigned forms), decimal digits to the end. "12abc", "",
// "-" and values outside the type fail; *out is set only on success.
bool ParseInt64(const char* text, int64_t* out);
bool ParseUInt64(const char* text, uint64_t* out);
// The same, then a range check [low, high].
bool ParseIntInRange(const char* text, int64_t low, int64_t high, int64_t* out);

// Paths with '\' (or '/') separators.
CString PathFolder(const CString& path);        // "C:\a\b.exe" -> "C:\a\" ("" when none)
CString PathFileName(const CString& path);      // "C:\a\b.exe" -> "b.exe"
CString PathTitle(const CString& path);         // "C:\a\b.exe" -> "b"
CString PathReplaceExtension(const CString& path, const char* newExt);  // ext without dot

// A string-table source: the text of a string id, "" when it has none.
// The Windows build installs one that reads the current resource module;
// tests install their own.
using StringSourceFn = CString (*)(unsigned id);
StringSourceFn SetStringSource(StringSourceFn source);   // returns the previous one
CString LoadStringFromSource(unsigned id);

// Case-insensitive comparison of the system (lstrcmpiA on Windows, an
// ASCII folding comparison by default): negative, zero or positive.
using TextCompareFn = int (*)(const char* a, const char* b);
TextCompareFn SetTextCompare(TextCompareFn compare);
int CompareTextNoCase(const char* a, const char* b);
