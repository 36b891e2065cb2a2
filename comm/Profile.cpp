/*
 * Keeps settings as text in a map of sections and keys, and hands out the profile in use: the one
 * last set, or the in-memory one while none is set.
 */
#include "comm/Profile.h"

#include <cstdlib>
#include <utility>

int CMemoryProfile::GetInt(const std::string& section, const std::string& key, int fallback)
{
    // Asking Has first matters because the [] lookup below would create an empty entry for a
    // missing key, and Has and KeyCount would then count it.
    if (!Has(section, key))
        return fallback;
    const std::string& text = m_sections[section][key];
    const char* p = text.c_str();
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    // No digits were read: "abc" gives the fallback, while "12abc" gives 12.
    if (end == p)
        return fallback;
    return static_cast<int>(v);
}

std::string CMemoryProfile::GetString(const std::string& section, const std::string& key,
                                      const std::string& fallback)
{
    if (!Has(section, key))
        return fallback;
    return m_sections[section][key];
}

bool CMemoryProfile::WriteString(const std::string& section, const std::string& key,
                                 const std::string& value)
{
    m_sections[section][key] = value;
    return true;
}

bool CMemoryProfile::Has(const std::string& section, const std::string& key) const
{
    auto s = m_sections.find(section);
    return s != m_sections.end() && s->second.count(key) != 0;
}

size_t CMemoryProfile::KeyCount(const std::string& section) const
{
    auto s = m_sections.find(section);
    return s == m_sections.end() ? 0 : s->second.size();
}

namespace {
CMemoryProfile g_memoryProfile;
// Borrowed, never deleted here; null selects g_memoryProfile.
IProfile* g_profile = nullptr;
}

IProfile& GetCasmiraProfile()
{
    return g_profile ? *g_profile : g_memoryProfile;
}

IProfile* SetCasmiraProfile(IProfile* profile)
{
    // Returns the profile set before, or null if the in-memory one was serving, so passing the
    // result back restores the earlier state.
    return std::exchange(g_profile, profile);
}
