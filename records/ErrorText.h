// Result-code messages and string-table helpers. Every ResultCode is also
// the id of its message in the current resource module's string table; most
// texts are stored between double quote marks, which GetErrorText strips.
//
// Portable: the strings come from the string source of framework/TextUtil.h
// (the resource module in the Windows build; tests install their own).
#pragma once

#include <cstdint>

#include "framework/CString.h"

// The string-table text of id; "" when the id has no text.
CString LoadResString(uint32_t id);

// Drops one leading double quote mark when the text is longer than one
// character, then one trailing mark when what remains is still longer than
// one character.
CString StripQuotes(const CString& text);

// The message of a result code. Codes below 10000 and codes without a text
// read "Unknown error: 0x....(code)" (the text of 12324 with the code in
// hexadecimal and decimal). A detail that is not empty follows on its own
// line (CR LF).
CString GetErrorText(uint32_t code, const CString& detail = CString(), bool strip = true);

// -1, 0 or 1 for a < b, a == b, a > b.
int CompareInt64(int64_t a, int64_t b);
int CompareUInt64(uint64_t a, uint64_t b);
int CompareDouble(double a, double b);          // -1 when the two cannot be ordered (NaN)
int CompareText(const char* a, const char* b);  // the system's case-insensitive order
