// The service-mode access code. The profile keeps only a salted hash of it
// ("<salt hex>$<hash hex>"), never the code; the program compares what the
// user typed, byte for byte, with the code by hashing the typed text with
// the same salt. Without an entry the default code 203318 holds, itself
// kept here only as a salted hash.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// SHA-256 of bytes, as 64 lowercase hex digits.
std::string Sha256Hex(const std::string& bytes);

// The profile entry of a code with the given salt (fresh salt: NewAccessCodeSalt).
std::string MakeAccessCodeEntry(const std::string& code, const std::string& saltHex);
std::string NewAccessCodeSalt();
// The entry that stands for the default code.
const char* DefaultAccessCodeEntry();

// Whether the typed text is the code of the entry: an exact comparison of
// the whole text (no trimming, any length). An empty or damaged entry is
// read as the default code.
bool AccessCodeMatches(const std::string& entry, const std::string& typed);

// Where the entry lives in the program's profile.
constexpr const char kAccessCodeSection[] = "Service";
constexpr const char kAccessCodeKey[] = "AccessCode";
