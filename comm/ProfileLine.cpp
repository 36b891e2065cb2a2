/*
 * Splits a ';' separated settings line into a bounded number of fields and reads the number at the
 * start of a field.
 */
#include "comm/ProfileLine.h"

#include <cstdlib>

std::vector<std::string> SplitProfileLine(const std::string& line, size_t fieldCount)
{
    std::vector<std::string> fields;
    if (fieldCount == 0)
        return fields;
    size_t start = 0;
    // Leaves room for the last field: "1;2;a;b" with fieldCount 3 gives "1", "2" and "a;b".
    while (fields.size() + 1 < fieldCount) {
        size_t semi = line.find(';', start);
        if (semi == std::string::npos)
            break;
        fields.push_back(line.substr(start, semi - start));
        start = semi + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

uint32_t ParseProfileNumber(const std::string& field)
{
    const char* p = field.c_str();
    char* end = nullptr;
    unsigned long long v = std::strtoull(p, &end, 10);
    if (end == p)
        return 0;
    return static_cast<uint32_t>(v);
}
