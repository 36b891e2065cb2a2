// What a simulated register holds: its record sets, parameters, clock,
// financial totals and journals, and the readable text file that seeds a
// register and receives its contents afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/Bytes.h"

namespace sim {

// Field types as the link carries them in values and header entries.
enum FieldType : uint16_t {
    kAmount = 0,    // i64, 4 implied decimals
    kQuantity = 1,  // i64, 4 implied decimals
    kU16Dec2 = 2,
    kU8 = 3,
    kU16 = 4,
    kU32 = 5,
    kText = 6,      // fixed length, register characters, NUL-padded
    kRaw = 7,
    kBarcode = 8,   // u64
};

struct FieldDef {
    uint16_t id = 0;
    uint16_t type = 0;
    uint16_t length = 0;
    bool operator==(const FieldDef& o) const { return id == o.id && type == o.type && length == o.length; }
    bool operator!=(const FieldDef& o) const { return !(*this == o); }
};

// One typed value {type, length, bytes}; the length is data.size().
struct LinkVal {
    uint16_t type = 0;
    Bytes data;
    bool operator==(const LinkVal& o) const { return type == o.type && data == o.data; }
};

// A record: every field of its set, each exactly as long as its definition.
using Record = std::map<uint16_t, Bytes>;

struct RecordSet {
    uint32_t id = 0;
    // The register's fields in its own order; the first is the key. Empty
    // for a set whose layout the register learns from the first header sent.
    std::vector<FieldDef> fields;
    std::map<uint64_t, Record> records;  // by key, ascending unsigned

    const FieldDef* Find(uint16_t fieldId) const;
    uint64_t KeyOf(const Record& r) const;
    Record Blank() const;  // every field zero
};

struct Journal {
    uint8_t width = 29;
    std::vector<std::string> lines;  // register characters, each at most width long
    uint16_t start = 0;              // the line counter before the first line (it runs over 65535)
};

struct Contents {
    std::map<uint32_t, RecordSet> sets;
    std::map<uint32_t, LinkVal> params;
    std::vector<uint32_t> paramWrites;      // the id of every SetParameter taken, in order
    std::string clockDate;  // "DDMMYY" as last set by the clock function
    std::string clockTime;  // "HHMMSS"
    std::string password;   // service password of functions 41 and 42; empty accepts any
    std::map<uint16_t, LinkVal> finReport;  // financial report values by result position
    Journal journal[2];                     // 0 binary, 1 text
    std::vector<std::string> executed;      // one line per function the register ran
};

// The set ids the register knows. The programming tables whose register
// rows leave fields out of a transmission have their layouts built in; the
// others learn theirs from the first header sent.
const std::vector<uint32_t>& KnownSetIds();
std::vector<FieldDef> BuiltInFields(uint32_t setId);

// A register as it leaves the factory: every known set, empty.
Contents DefaultContents();

// Reads the text form into c (on top of what c holds). On failure returns
// false with the line number and reason in err; c may then be half filled.
// A parameter of the register's catalogue (sim/Parameters.h) must have its
// own type and length. "wrote-param <id>" lines are added to the write log.
bool LoadContents(const std::string& text, Contents& c, std::string* err);
bool LoadContentsFile(const std::string& path, Contents& c, std::string* err);

// The text form of everything c holds; LoadContents reads it back equal.
// After the "param <id> <type> <length> <value>" lines comes the write log,
// one "wrote-param <id>" line for every SetParameter the register took, in
// the order they came (a refused one leaves no line).
std::string DumpContents(const Contents& c);
// Writes through a temporary file and a rename, so a reader never sees half a dump.
bool DumpContentsFile(const std::string& path, const Contents& c);

// The type and length of position pos (0-105) of the financial report's answer.
FieldDef FinReportField(uint16_t pos);

// Text forms of one value of a field type and length (used by the file and
// by tests): numbers in decimal, texts quoted, other bytes in hex.
std::string ValueToText(uint16_t type, const Bytes& data);
bool TextToValue(uint16_t type, uint16_t length, const std::string& text, Bytes* out);

}  // namespace sim
