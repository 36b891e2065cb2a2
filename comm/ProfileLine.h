// The value lines of the "Ecr device" and "Serial Port" profile sections:
// numbers separated by ';' and a free text that takes the rest of the line
// (so the text may itself hold ';').
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Splits a line into at most fieldCount fields: the first fieldCount - 1 end
// at a ';', the last takes the rest of the line. A line with fewer ';' gives
// fewer fields.
std::vector<std::string> SplitProfileLine(const std::string& line, size_t fieldCount);

// The number at the start of a field as "%lu" wrote it (leading blanks and a
// sign allowed, as strtoul reads it); 0 when the field holds no number.
uint32_t ParseProfileNumber(const std::string& field);
