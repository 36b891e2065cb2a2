// The program's settings store (its INI profile), behind a narrow interface
// so that the device and port lists can be loaded and saved without Win32.
#pragma once

#include <map>
#include <string>

class IProfile {
public:
    virtual ~IProfile() = default;
    // The integer value of a key; fallback when the key is missing or its
    // text does not start with a number.
    virtual int GetInt(const std::string& section, const std::string& key, int fallback) = 0;
    virtual std::string GetString(const std::string& section, const std::string& key,
                                  const std::string& fallback) = 0;
    virtual bool WriteString(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

// A profile kept in memory: the store of the tests, and of a program run
// that has no profile of its own.
class CMemoryProfile : public IProfile {
public:
    int GetInt(const std::string& section, const std::string& key, int fallback) override;
    std::string GetString(const std::string& section, const std::string& key,
                          const std::string& fallback) override;
    bool WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;

    bool Has(const std::string& section, const std::string& key) const;
    size_t KeyCount(const std::string& section) const;

private:
    std::map<std::string, std::map<std::string, std::string>> m_sections;
};

// The profile the device and port lists use. Never null: until the program
// sets its own, an in-memory profile serves.
IProfile& GetCasmiraProfile();
IProfile* SetCasmiraProfile(IProfile* profile);   // null restores the in-memory one
