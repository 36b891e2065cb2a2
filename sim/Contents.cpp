/*
 * Keeps the simulated register's state as a line-based text: loading parses it into a Contents,
 * dumping writes it back. DefaultContents gives the factory layouts, and the loader then adds to
 * or overrides whatever the given Contents already holds. Values pass through ValueToText and
 * TextToValue, which work on little-endian bytes. The dump leaves out what equals the factory
 * state, so its text is meant to be loaded over DefaultContents. Order matters in the text: a set
 * comes before its fields, fields before records, and a journal's width before its lines.
 */
#include "sim/Contents.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "sim/Parameters.h"

namespace sim {

// Field ids have gaps (the payments set has no 12), so an id is not an index into the list and has
// to be searched for. The pointer returned is into the set's own list and goes stale when that
// list grows or is cleared.
const FieldDef* RecordSet::Find(uint16_t fieldId) const
{
    for (const FieldDef& f : fields)
        if (f.id == fieldId) return &f;
    return nullptr;
}

// The first field of the layout is the key, whatever its id. A set without fields, or a record
// lacking its first field, gets key 0.
uint64_t RecordSet::KeyOf(const Record& r) const
{
    if (fields.empty()) return 0;
    auto it = r.find(fields.front().id);
    return it == r.end() ? 0 : GetLE(it->second);
}

// Every field is present and zeroed at its full length, so a loaded record only has to overwrite
// the fields its line names.
Record RecordSet::Blank() const
{
    Record r;
    for (const FieldDef& f : fields) r[f.id] = Bytes(f.length, 0);
    return r;
}

// Serves DefaultContents as the list of sets to create and DumpContents as the list of sets it may
// leave out. An id added here needs a branch in BuiltInFields, or its set starts without fields.
// The result is a reference to one static list, so begin() and end() from separate calls belong
// together.
const std::vector<uint32_t>& KnownSetIds()
{
    // Programming tables, then the report-only sets.
    static const std::vector<uint32_t> ids = {0, 1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13,
                                              14, 15, 16, 17, 22, 24, 25, 27};
    return ids;
}

// Gives the factory layout of a set, key field first, or an empty list for an id without a branch.
// DumpContents compares a set's fields with this result, so changing a type, a length or the order
// also changes which sets are written out in full.
std::vector<FieldDef> BuiltInFields(uint32_t setId)
{
    std::vector<FieldDef> f;
    // The flag tells what the first id of the run is, and the types alternate from there:
    // counters(2, 13, 1) makes 2 a quantity and 3 an amount, while counters(42, 68, 0) makes 42 an
    // amount and 43 a quantity.
    auto counters = [&f](uint16_t firstField, uint16_t lastField, int firstMemberIsQuantity) {
        // Alternating quantity and amount counters.
        for (uint16_t id = firstField; id <= lastField; ++id)
            f.push_back({id, static_cast<uint16_t>(((id - firstField) % 2 == 0) == (firstMemberIsQuantity != 0) ? kQuantity : kAmount), 8});
    };
    if (setId == 1) {  // departments
        f = {{0, kU8, 1}, {1, kU8, 1}, {2, kText, 20}};
        // Counters come in threes, one quantity and two amounts: 3 is a quantity, 4 and 5 are
        // amounts, and 6 starts the next three.
        for (uint16_t id = 3; id <= 14; ++id) f.push_back({id, static_cast<uint16_t>(id % 3 == 0 ? kQuantity : kAmount), 8});
    } else if (setId == 2) {  // surcharges and discounts
        f = {{0, kU8, 1}, {1, kText, 20}};
        for (uint16_t id = 2; id <= 6; ++id) f.push_back({id, kU8, 1});
        f.push_back({9, kAmount, 8});
        f.push_back({10, kQuantity, 8});
        f.push_back({11, kAmount, 8});
        f.push_back({12, kQuantity, 8});
        f.push_back({13, kAmount, 8});
    } else if (setId == 3) {  // payments
        f = {{0, kU8, 1}, {1, kText, 20}, {2, kText, 3}, {3, kU8, 1}, {4, kAmount, 8}};
        for (uint16_t id = 5; id <= 11; ++id) f.push_back({id, kU8, 1});
        for (uint16_t id = 13; id <= 16; ++id) f.push_back({id, kU8, 1});
        // Counters 19-34: numbers and values, the drawer values being values.
        const uint16_t types[16] = {kQuantity, kAmount, kQuantity, kAmount, kQuantity, kAmount, kAmount, kAmount,
                                    kQuantity, kAmount, kQuantity, kAmount, kQuantity, kAmount, kAmount, kAmount};
        // Ids 19 to 26 and 27 to 34 follow the same pattern of eight. It is not a strict
        // alternation, since 24, 25 and 26 are all amounts, which is why the types are listed
        // rather than made by counters().
        for (uint16_t i = 0; i < 16; ++i) f.push_back({static_cast<uint16_t>(19 + i), types[i], 8});
    } else if (setId == 4) {  // cashiers
        f = {{0, kU8, 1}, {1, kText, 20}, {2, kU32, 4}, {3, kU32, 4}};
        for (uint16_t id = 4; id <= 8; ++id) f.push_back({id, kU8, 1});
        for (uint16_t id = 10; id <= 32; ++id) f.push_back({id, kU8, 1});
        counters(42, 68, 0);  // members 33-59: values at odd members
        counters(70, 96, 0);
        // The last counters of each run (members 59 and 87, the second
        // drawer's openings) are numbers like the one before them.
        for (FieldDef& d : f)
            if (d.id == 68 || d.id == 96) d.type = kQuantity;
    } else if (setId == 6) {  // customers
        f = {{0, kU32, 4}, {1, kText, 24}, {2, kU8, 1}, {3, kU8, 1}, {4, kU8, 1}, {6, kU8, 1},
             {9, kAmount, 8}, {10, kAmount, 8}, {11, kQuantity, 8}, {12, kAmount, 8}};
    } else if (setId == 5 || setId == 25) {  // the tables report, the hour report: id, daily and monthly sales
        f = {{0, kU8, 1}, {1, kQuantity, 8}, {2, kAmount, 8}, {3, kQuantity, 8}, {4, kAmount, 8}};
    } else if (setId == 24) {  // cashier payments: id, drawer, six daily and six monthly counters
        f = {{0, kU16, 2}, {1, kU8, 1}};
        counters(2, 13, 1);
    } else if (setId == 27) {  // Z report times: id, set, daily and monthly date and time texts
        f = {{0, kU8, 1}, {1, kU8, 1}, {2, kText, 6}, {3, kText, 6}, {4, kText, 6}, {5, kText, 6}};
    } else if (setId == 9 || setId == 16) {  // department groups, additional texts
        f = {{0, kU8, 1}, {1, kText, 20}};
    } else if (setId == 10) {  // linked PLUs: record id, master PLU, linked PLUs 1-6
        f = {{0, kU16, 2}};
        for (uint16_t id = 1; id <= 7; ++id) f.push_back({id, kU32, 4});
    } else if (setId == 12) {  // sale units
        f = {{0, kU8, 1}, {1, kText, 3}};
    } else if (setId == 11) {  // promotions: id, type, two quantities, value
        f = {{0, kU8, 1}, {1, kU8, 1}, {2, kQuantity, 8}, {3, kQuantity, 8}, {4, kAmount, 8}};
    } else if (setId == 15) {  // direct keys: id, set type, record
        f = {{0, kU16, 2}, {1, kU8, 1}, {2, kU32, 4}};
    } else if (setId == 22) {  // happy hours: eleven bytes
        for (uint16_t id = 0; id <= 10; ++id) f.push_back({id, kU8, 1});
    } else if (setId == 13) {  // descriptive texts
        f = {{0, kU16, 2}, {1, kText, 24}};
    } else if (setId == 14) {  // link texts: record id, master PLU, linked texts 1-6
        f = {{0, kU16, 2}, {1, kU32, 4}};
        for (uint16_t id = 2; id <= 7; ++id) f.push_back({id, kU16, 2});
    } else if (setId == 17) {  // customer texts: record id, texts 1-5 (text 6 is never exchanged)
        f = {{0, kU32, 4}};
        for (uint16_t id = 1; id <= 5; ++id) f.push_back({id, kText, 24});
    } else if (setId == 0) {  // PLU
        f.push_back({0, kU32, 4});
        f.push_back({1, kBarcode, 8});
        f.push_back({2, kText, 20});
        f.push_back({3, kAmount, 8});
        f.push_back({4, kAmount, 8});
        f.push_back({5, kQuantity, 8});
        for (uint16_t id = 6; id <= 26; ++id) f.push_back({id, kU8, 1});
        f.push_back({29, kQuantity, 8});  // sold quantity
        f.push_back({30, kAmount, 8});    // sold value
    }
    return f;
}

// Only the record sets are filled in, each with its layout and no records; everything else keeps
// the initial values of Contents.
Contents DefaultContents()
{
    Contents c;
    for (uint32_t id : KnownSetIds()) {
        RecordSet s;
        s.id = id;
        s.fields = BuiltInFields(id);
        c.sets[id] = s;
    }
    return c;
}

// ---- value text forms ----

static bool IsNumber(uint16_t type, size_t length)
{
    // Text, raw data and type numbers above kBarcode are not numbers, nor is a value that is empty
    // or longer than eight bytes; ValueToText writes those other than text in hexadecimal.
    return type != kText && type != kRaw && type <= kBarcode && length >= 1 && length <= 8;
}

static bool IsSigned(uint16_t type) { return type == kAmount || type == kQuantity; }

// Trailing zero bytes are padding and are dropped, since TextToValue adds them again up to the
// field's length. A zero inside the text is kept as an escape: the bytes 41 00 42 00 00 become
// "A\x00B".
static std::string Quote(const Bytes& data)
{
    size_t n = data.size();
    while (n > 0 && data[n - 1] == 0) --n;
    std::string s = "\"";
    for (size_t i = 0; i < n; ++i) {
        uint8_t c = data[i];
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            s += buf;
        }
    }
    return s + "\"";
}

static int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes Quote. A backslash before any character but x stands for that character itself, so \n
// gives the letter n and not a line feed.
static bool Unquote(const std::string& t, Bytes* out)
{
    if (t.size() < 2 || t.front() != '"' || t.back() != '"') return false;
    out->clear();
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        char c = t[i];
        if (c != '\\') {
            out->push_back(static_cast<uint8_t>(c));
            continue;
        }
        // The last character is the closing quote, so a backslash directly before it has nothing
        // to escape and the text is refused.
        if (i + 2 >= t.size()) return false;
        char e = t[++i];
        if (e == 'x') {
            // This bound only keeps both digit reads inside the string. In "\x4" the second digit
            // read is the closing quote, which HexDigit rejects, so a short escape fails on the
            // check below.
            if (i + 3 >= t.size() + 1 || i + 2 >= t.size()) return false;
            int h = HexDigit(t[i + 1]), l = HexDigit(t[i + 2]);
            if (h < 0 || l < 0) return false;
            out->push_back(static_cast<uint8_t>(h * 16 + l));
            i += 2;
        } else {
            out->push_back(static_cast<uint8_t>(e));
        }
    }
    return true;
}

// The form follows the type and the length: text is quoted, numbers of one to eight bytes are
// decimal, and the rest is x followed by two hexadecimal digits a byte, such as x0aff. TextToValue
// recognizes each form by its first character.
std::string ValueToText(uint16_t type, const Bytes& data)
{
    if (type == kText) return Quote(data);
    if (IsNumber(type, data.size())) {
        uint64_t v = GetLE(data);
        if (IsSigned(type)) {
            // Shorter signed values are sign-extended to 64 bits. The two bytes FE FF read as
            // 65534; bit 15 is set, so the upper 48 bits are filled with ones and the text is -2.
            // Eight-byte values skip this, as a shift by 64 would be undefined.
            size_t bits = data.size() * 8;
            int64_t s = (bits < 64 && (v >> (bits - 1)) & 1) ? static_cast<int64_t>(v | (~0ULL << bits))
                                                             : static_cast<int64_t>(v);
            return std::to_string(s);
        }
        return std::to_string(v);
    }
    std::string s = "x";
    char buf[4];
    for (uint8_t b : data) {
        std::snprintf(buf, sizeof buf, "%02x", b);
        s += buf;
    }
    return s;
}

// The first character of the text picks the form, not the type, so a number field also takes a
// quoted or hexadecimal value. The result has exactly the given length, and *out is written only
// on success.
bool TextToValue(uint16_t type, uint16_t length, const std::string& text, Bytes* out)
{
    if (text.empty()) return false;
    if (text[0] == '"') {
        Bytes b;
        if (!Unquote(text, &b) || b.size() > length) return false;
        // Shorter data is padded with zeros at the end, which for a little-endian number leaves
        // the value unchanged.
        b.resize(length, 0);
        *out = b;
        return true;
    }
    if (text[0] == 'x') {
        if ((text.size() - 1) % 2 != 0 || (text.size() - 1) / 2 > length) return false;
        Bytes b;
        for (size_t i = 1; i < text.size(); i += 2) {
            int h = HexDigit(text[i]), l = HexDigit(text[i + 1]);
            if (h < 0 || l < 0) return false;
            b.push_back(static_cast<uint8_t>(h * 16 + l));
        }
        b.resize(length, 0);
        *out = b;
        return true;
    }
    if (length < 1 || length > 8) return false;
    // strtoll and strtoull report overflow through errno and never clear it, so an old error left
    // there would make a good number fail.
    errno = 0;
    char* end = nullptr;
    uint64_t v;
    // A negative number keeps its two's complement bits through the cast, and LE takes the low
    // bytes: -2 in a two-byte field is stored as FE FF, which ValueToText turns back into -2.
    if (text[0] == '-') {
        long long s = std::strtoll(text.c_str(), &end, 10);
        v = static_cast<uint64_t>(s);
    } else {
        v = std::strtoull(text.c_str(), &end, 10);
    }
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    *out = LE(v, length);
    return true;
}

// ---- the file ----

// Splits a line into words; a quoted part (with its escapes) stays in one word.
static bool Split(const std::string& line, std::vector<std::string>* words)
{
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        // A # starts a comment only where a word would begin; inside a word or quotes it is an
        // ordinary character.
        if (i >= line.size() || line[i] == '#') break;
        std::string w;
        bool quoted = false;
        while (i < line.size()) {
            char c = line[i];
            if (!quoted && (c == ' ' || c == '\t' || c == '\r')) break;
            if (c == '"') quoted = !quoted;
            // Inside quotes an escape is copied as a pair, so that \" does not end the quoted
            // part. The backslash stays in the word because Unquote decodes it later.
            if (quoted && c == '\\' && i + 1 < line.size()) {
                w += c;
                w += line[++i];
                ++i;
                continue;
            }
            w += c;
            ++i;
        }
        if (quoted) return false;
        words->push_back(w);
    }
    return true;
}

// The first character must be a digit because strtoull itself would accept leading spaces and a
// minus sign, turning -1 into a huge number. *v is left alone on failure.
static bool ParseUInt(const std::string& s, uint64_t max, uint64_t* v)
{
    if (s.empty() || s[0] < '0' || s[0] > '9') return false;
    errno = 0;
    char* end = nullptr;
    unsigned long long x = std::strtoull(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || x > max) return false;
    *v = x;
    return true;
}


// Lines take effect one by one, directly in c. After an error the lines before it stay applied, so
// a caller that needs all or nothing should load into a copy. *err, if given, names the line and
// the reason.
bool LoadContents(const std::string& text, Contents& c, std::string* err)
{
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // The set named by the latest "set" line; field, fields and record lines all apply to it.
    RecordSet* set = nullptr;
    auto fail = [&](const std::string& why) {
        if (err) *err = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    std::vector<std::string> w;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!Split(line, &w)) return fail("unclosed quote");
        if (w.empty()) continue;
        const std::string& k = w[0];
        uint64_t a = 0, b = 0, d = 0;
        if (k == "set") {
            if (w.size() != 2 || !ParseUInt(w[1], 0xFFFFFFFFu, &a)) return fail("set <id>");
            // A set that already exists is continued with its layout and records; a new id starts
            // empty and needs field lines before its first record.
            set = &c.sets[static_cast<uint32_t>(a)];
            set->id = static_cast<uint32_t>(a);
        } else if (k == "field") {
            if (!set) return fail("field outside a set");
            // Stored records were built from the layout as it was, so a field added now would be
            // missing from them.
            if (!set->records.empty()) return fail("field after a record");
            if (w.size() != 4 || !ParseUInt(w[1], 0xFFFF, &a) || !ParseUInt(w[2], 0xFFFF, &b) ||
                !ParseUInt(w[3], 1480, &d) || d == 0)
                return fail("field <id> <type> <length>");
            FieldDef f{static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(d)};
            if (set->Find(f.id)) return fail("field " + w[1] + " twice");
            // The first field is the key, and KeyOf puts it into a 64-bit number; bytes past the
            // eighth would be ignored and different keys could fall together.
            if (set->fields.empty() && f.length > 8) return fail("a key longer than 8 bytes");
            set->fields.push_back(f);
        } else if (k == "fields") {
            // "fields none": forget the built-in layout (the set learns it).
            if (!set || w.size() != 2 || w[1] != "none" || !set->records.empty())
                return fail("fields none, in a set without records");
            // Without this step, field lines that replace a built-in layout would be refused as
            // duplicates of the ids already there.
            set->fields.clear();
        } else if (k == "record") {
            if (!set || set->fields.empty()) return fail("record in a set without fields");
            // Starting from a blank record lets a line leave out zero fields, as DumpContents
            // does.
            Record r = set->Blank();
            for (size_t i = 1; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos || !ParseUInt(w[i].substr(0, eq), 0xFFFF, &a))
                    return fail("record <field>=<value> ...");
                const FieldDef* f = set->Find(static_cast<uint16_t>(a));
                if (!f) return fail("no field " + w[i].substr(0, eq));
                Bytes v;
                if (!TextToValue(f->type, f->length, w[i].substr(eq + 1), &v))
                    return fail("bad value for field " + w[i].substr(0, eq));
                r[f->id] = v;
            }
            // The key is taken once all the line's values are in. A second record with the same
            // key replaces the first.
            set->records[set->KeyOf(r)] = r;
        } else if (k == "param") {
            if (w.size() != 5 || !ParseUInt(w[1], 0xFFFFFFFFu, &a) || !ParseUInt(w[2], 0xFFFF, &b) ||
                !ParseUInt(w[3], 1480, &d))
                return fail("param <id> <type> <length> <value>");
            FieldDef own;
            // A parameter in the catalogue must be given with its own type and length; one that is
            // not listed there is taken as written.
            if (CataloguedParameter(static_cast<uint32_t>(a), &own) && (own.type != b || own.length != d))
                return fail("param " + w[1] + " is type " + std::to_string(own.type) + " length " +
                            std::to_string(own.length));
            LinkVal v;
            v.type = static_cast<uint16_t>(b);
            // With length 0 the data stays empty, but the line still needs a fifth word.
            // DumpContents writes 0 there.
            if (d > 0 && !TextToValue(v.type, static_cast<uint16_t>(d), w[4], &v.data))
                return fail("bad parameter value");
            c.params[static_cast<uint32_t>(a)] = v;
        } else if (k == "wrote-param") {
            if (w.size() != 2 || !ParseUInt(w[1], 0xFFFFFFFFu, &a)) return fail("wrote-param <id>");
            c.paramWrites.push_back(static_cast<uint32_t>(a));
        } else if (k == "clock") {
            if (w.size() != 3 || w[1].size() != 6 || w[2].size() != 6) return fail("clock DDMMYY HHMMSS");
            c.clockDate = w[1];
            c.clockTime = w[2];
        } else if (k == "password") {
            Bytes p;
            if (w.size() != 2 || !TextToValue(kText, 33, w[1], &p)) return fail("password \"text\"");
            c.password.assign(p.begin(), p.end());
            // TextToValue pads to 33 bytes, and assigning the C string back cuts the password at
            // its first zero: "AB" arrives as 33 bytes and ends up as 2. The journal and executed
            // lines are trimmed in the same way.
            c.password = c.password.c_str();
        } else if (k == "finreport") {
            if (w.size() != 3 || !ParseUInt(w[1], 105, &a)) return fail("finreport <0-105> <value>");
            // The line gives no type, because the position alone decides the type and length of
            // the value.
            FieldDef f = FinReportField(static_cast<uint16_t>(a));
            LinkVal v;
            v.type = f.type;
            if (!TextToValue(f.type, f.length, w[2], &v.data)) return fail("bad report value");
            c.finReport[f.id] = v;
        } else if (k == "journal") {
            uint64_t start = 0;
            if ((w.size() != 4 && w.size() != 6) || !ParseUInt(w[1], 1, &a) || w[2] != "width" ||
                !ParseUInt(w[3], 255, &b) || b == 0 ||
                (w.size() == 6 && (w[4] != "start" || !ParseUInt(w[5], 65535, &start))))
                return fail("journal <0|1> width <n> [start <counter>]");
            c.journal[a].width = static_cast<uint8_t>(b);
            // A line without "start" sets the counter to 0; journal lines already loaded are kept.
            c.journal[a].start = static_cast<uint16_t>(start);
        } else if (k == "jgenerate") {
            // n lines "L000001 ..." numbered from 1, each cut to the width
            if (w.size() != 3 || !ParseUInt(w[1], 1, &a) || !ParseUInt(w[2], 10000000, &b))
                return fail("jgenerate <0|1> <lines>");
            Journal& j = c.journal[a];
            for (uint64_t i = 1; i <= b; ++i) {
                char text[64];
                std::snprintf(text, sizeof text, "L%06llu JOURNAL LINE TEXT", static_cast<unsigned long long>(i));
                // Lines are added after those already present. The full text has 25 characters, so
                // a width of 10 leaves "L000001 JO", while a width of 29 cuts nothing.
                j.lines.emplace_back(text, std::min<size_t>(std::strlen(text), j.width));
            }
        } else if (k == "jline") {
            Bytes t;
            if (w.size() != 3 || !ParseUInt(w[1], 1, &a) || !TextToValue(kText, 255, w[2], &t))
                return fail("jline <0|1> \"text\"");
            std::string s(t.begin(), t.end());
            s = s.c_str();
            if (s.size() > c.journal[a].width) return fail("journal line longer than its width");
            c.journal[a].lines.push_back(s);
        } else if (k == "executed") {
            Bytes t;
            if (w.size() != 2 || !TextToValue(kText, 1024, w[1], &t)) return fail("executed \"text\"");
            std::string s(t.begin(), t.end());
            c.executed.push_back(s.c_str());
        } else {
            return fail("unknown word " + k);
        }
    }
    return true;
}

// The file is read in binary mode, so carriage returns reach Split, which treats them as blanks.
// An empty file loads as an empty text and succeeds without changing c.
bool LoadContentsFile(const std::string& path, Contents& c, std::string* err)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (err) *err = "cannot open " + path;
        return false;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return LoadContents(ss.str(), c, err);
}

static std::string QuoteText(const std::string& s) { return Quote(Bytes(s.begin(), s.end())); }

std::string DumpContents(const Contents& c)
{
    std::ostringstream o;
    o << "# register contents\n";
    for (const auto& [id, s] : c.sets) {
        bool known = std::find(KnownSetIds().begin(), KnownSetIds().end(), id) != KnownSetIds().end();
        // Loading over DefaultContents restores such a set by itself. Sets outside the known list
        // are always written, even without records, since nothing else would recreate them.
        if (known && s.records.empty() && s.fields == BuiltInFields(id)) continue;  // as the factory left it
        o << "set " << id << "\n";
        // A changed layout is written whole. If the set has built-in fields they are cleared
        // first, as the loader would otherwise reject the field lines as duplicates; a set without
        // built-in fields needs no clearing.
        if (s.fields != BuiltInFields(id)) {
            if (s.fields.empty()) o << "fields none\n";
            else if (!BuiltInFields(id).empty()) o << "fields none\n";
            for (const FieldDef& f : s.fields)
                o << "field " << f.id << " " << f.type << " " << f.length << "\n";
        }
        for (const auto& [key, r] : s.records) {
            o << "record";
            for (const FieldDef& f : s.fields) {
                auto it = r.find(f.id);
                if (it == r.end()) continue;
                // Zero fields are left out (they load as zero), the key never.
                bool zero = std::all_of(it->second.begin(), it->second.end(), [](uint8_t b) { return b == 0; });
                // Record 3 of the department groups with an empty name is written as "record 0=3".
                // The key is written even when it is 0, so each record line shows which record it
                // is.
                if (zero && f.id != s.fields.front().id) continue;
                o << " " << f.id << "=" << ValueToText(f.type, it->second);
            }
            o << "\n";
        }
    }
    for (const auto& [id, v] : c.params) {
        o << "param " << id << " " << v.type << " " << v.data.size() << " "
          << (v.data.empty() ? std::string("0") : ValueToText(v.type, v.data)) << "\n";
    }
    for (uint32_t id : c.paramWrites) o << "wrote-param " << id << "\n";
    if (!c.clockDate.empty()) o << "clock " << c.clockDate << " " << c.clockTime << "\n";
    if (!c.password.empty()) o << "password " << QuoteText(c.password) << "\n";
    for (const auto& [pos, v] : c.finReport) o << "finreport " << pos << " " << ValueToText(v.type, v.data) << "\n";
    for (int k = 0; k < 2; ++k) {
        // Width 29, start 0 and no lines is the state that needs no entry. Otherwise this line has
        // to precede the jline entries, because the loader checks each of them against the width.
        if (c.journal[k].width != 29 || !c.journal[k].lines.empty() || c.journal[k].start) {
            o << "journal " << k << " width " << int(c.journal[k].width);
            if (c.journal[k].start)
                o << " start " << c.journal[k].start;
            o << "\n";
        }
        for (const std::string& l : c.journal[k].lines) o << "jline " << k << " " << QuoteText(l) << "\n";
    }
    for (const std::string& e : c.executed) o << "executed " << QuoteText(e) << "\n";
    return o.str();
}

// The text goes to a temporary file beside the target and is renamed only once it is completely
// written, so a failed write leaves the old contents in place.
bool DumpContentsFile(const std::string& path, const Contents& c)
{
    std::string tmp = path + ".tmp";
    {
        // The inner block closes the stream before the rename; Windows does not normally rename a
        // file that is still open.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) return false;
        f << DumpContents(c);
        if (!f.flush()) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

// Position k of the financial report's answer: 0 the function result, then
// the totals in the register's order.
FieldDef FinReportField(uint16_t pos)
{
    // The id stays the position, which is also the key in Contents::finReport; the member number
    // serves only to choose the type. Amount of eight bytes is the default and remains for
    // positions without a member.
    FieldDef f{pos, kAmount, 8};
    // Member of the position (see the report's record), -1 for positions without one.
    auto member = [](int p) -> int {
        // The ranges are offsets between two orders of the same totals: position 62 is member 91,
        // and position 66 is member 64. Together positions 0 to 105 reach each member from 2 to
        // 105 once, with 75 and 76 having none, so moving one range means adjusting the others.
        if (p == 0) return 2;
        if (p <= 61) return p + 2;
        if (p <= 65) return p - 62 + 91;
        if (p <= 74) return p - 66 + 64;
        if (p <= 76) return -1;
        if (p <= 84) return p - 77 + 73;
        if (p <= 88) return p - 85 + 95;
        if (p <= 96) return p - 89 + 81;
        if (p <= 100) return p - 97 + 99;
        if (p == 101) return 89;
        if (p == 102) return 90;
        return p;  // 103-105
    };
    int m = member(pos);
    // These members are reached from positions 0 and 4 to 6; the four-byte ones below come from
    // positions 7 and 8, and the six-character texts from 101 and 102.
    if (m == 2 || (m >= 6 && m <= 8)) {
        f.type = kU16;
        f.length = 2;
    } else if (m == 9 || m == 10) {
        f.type = kU32;
        f.length = 4;
    } else if (m == 89 || m == 90) {
        f.type = kText;
        f.length = 6;
    }
    // The quantity rows listed one by one, as the report's member table has them.
    static const int kQuantities[] = {34, 35, 37, 39, 41, 43, 45, 48, 50, 52, 54, 56, 58, 60, 62, 64,
                                      73, 75, 77, 79, 81, 83, 85, 87, 91, 93, 95, 97, 99, 101, 104};
    // Only the eight-byte totals are sorted into quantities and amounts here; the types set above
    // must not be overwritten. Position 32, for example, is member 34, which is listed, so it
    // becomes a quantity, while position 34 is member 36 and stays an amount.
    if (f.type == kQuantity || f.type == kAmount) {
        f.type = kAmount;
        for (int q : kQuantities)
            if (m == q) f.type = kQuantity;
    }
    return f;
}

}  // namespace sim
