/*
 * Plays the register's end of the link: it parses a binary request, acts on the simulated contents
 * and builds the answer message. Execute checks the framing and the connection, then passes the
 * body to DoSet, DoFunction or DoParameter. Sets and functions are opened first, and the handle
 * from that answer selects a session in later requests. A set session needs a header and objects
 * before it can save and objects before it can fetch, while a function must be executed before its
 * results can be read. Failures come back as a status in the answer header.
 */
#include "sim/Register.h"

#include <algorithm>
#include <cstdio>

#include "sim/Parameters.h"

namespace sim {

namespace {

constexpr size_t kMaxBlock = kMaxMessage - 20;  // a fetched block after the answer's header and count

// True for an empty value as well; the clock function, its caller here, has already fixed both
// lengths at six.
bool AllDigits(const Bytes& b)
{
    for (uint8_t c : b)
        if (c < '0' || c > '9') return false;
    return true;
}

// Reads two ASCII digits as a number, '3' '1' giving 31. It tests neither the characters nor the
// bounds, so AllDigits and a length check have to come first.
int Two(const Bytes& b, size_t at) { return (b[at] - '0') * 10 + (b[at + 1] - '0'); }

LinkVal U16Val(uint32_t v) { return LinkVal{kU16, LE(v, 2)}; }

std::string Text(const Bytes& b)
{
    std::string s(b.begin(), b.end());
    // Going through the C string ends the text at its first NUL, so a padded field compares equal
    // to the same text without padding.
    return s.c_str();
}

}  // namespace

// The length written counts its own four bytes and the command's four, so four bytes of fields
// give 12. Execute refuses a length below 8.
Bytes Request(uint32_t command, const Bytes& fields)
{
    Bytes m;
    Put32(m, static_cast<uint32_t>(8 + fields.size()));
    Put32(m, command);
    PutBytes(m, fields);
    return m;
}

Bytes PutValue(const LinkVal& v)
{
    Bytes b;
    Put16(b, v.type);
    Put16(b, static_cast<uint32_t>(v.data.size()));
    PutBytes(b, v.data);
    return b;
}

// Reads the layout PutValue writes. The reader is checked once, after all three reads, so v has
// been written to even when the result is false.
static bool ReadValue(Reader& r, LinkVal* v)
{
    v->type = r.u16();
    uint16_t len = r.u16();
    v->data = r.bytes(len);
    return r.ok();
}

// connected_ reads opt_ because options has been moved from by then. Members are initialised in
// the order of their declaration, so opt_ has to stay declared ahead of connected_.
Register::Register(Contents& contents, RegisterOptions options)
    : c_(contents), opt_(std::move(options)), connected_(opt_.startConnected)
{
}

// Ends the link session but leaves the contents alone. The handle counter is not restarted, so a
// handle from before the reset does not match the next session opened.
void Register::Reset()
{
    connected_ = false;
    sets_.clear();
    functions_.clear();
}

// Builds the 16-byte header (length, command, handle, status) and appends the payload, cut to what
// fits in kMaxMessage. A four-byte payload gives a length of 20. With bareErrors set, an answer
// with a nonzero status carries the header alone.
Bytes Register::Answer(uint32_t command, uint32_t handle, uint32_t status, const Bytes& payload)
{
    Bytes a;
    size_t n = (status != 0 && opt_.bareErrors) ? 0 : std::min(payload.size(), kMaxMessage - 16);
    Put32(a, static_cast<uint32_t>(16 + n));
    Put32(a, command);
    Put32(a, handle);
    Put32(a, status);
    a.insert(a.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(n));
    return a;
}

Bytes Register::Execute(const uint8_t* request, size_t size)
{
    Reader r(request, size);
    uint32_t length = r.u32();
    uint32_t cmd = r.u32();
    // The declared length may be shorter than the buffer but not longer. The second reader below
    // is bounded by it, so bytes after the message are not read as fields.
    if (!r.ok() || length < 8 || length > size || length > kMaxMessage)
        return Answer(cmd, 0, kStPacketLength);
    Reader body(request, length);
    body.seek(8);

    // Connecting is handled ahead of the connection test, since no other command gets past that
    // test on an unconnected register. A disconnect without a connection is therefore refused too.
    if (cmd == kConnect) return DoConnect(body);
    if (!connected_) {
        // The fields an answer always carries are still there, zero.
        Bytes pad(cmd == kOpenSet || cmd == kGetCount || cmd >= kOpenFunction ? 4 : 0, 0);
        return Answer(cmd, 0, kStNotConnected, pad);
    }
    if (cmd == kDisconnect) {
        Reset();
        return Answer(cmd, 0, 0);
    }
    // The dispatch relies on the numeric order of the command constants: a new set command
    // numbered outside this range would not reach DoSet.
    if (cmd >= kOpenSet && cmd <= kGetCount) return DoSet(cmd, body, length);
    if (cmd >= kOpenFunction && cmd <= kGetRespCount) return DoFunction(cmd, body);
    if (cmd == kGetParameter || cmd == kSetParameter) return DoParameter(cmd, body);
    return Answer(cmd, 0, kStCommand);
}

Bytes Register::DoConnect(Reader& r)
{
    Bytes ident = r.bytes(20);
    Bytes name = r.bytes(20);
    // Forty bytes: the register's identification in the first twenty, cut or zero-padded, and the
    // caller's own name echoed in the second. Refusals carry them as well.
    Bytes texts = LE(0, 40);
    // Has to precede the copy of name and the look at ident[0], which both count on complete
    // 20-byte fields.
    if (!r.ok()) return Answer(kConnect, 0, kStPacketLength, texts);
    std::copy(opt_.identification.begin(),
              opt_.identification.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(20, opt_.identification.size())),
              texts.begin());
    std::copy(name.begin(), name.end(), texts.begin() + 20);
    // A second connect is refused without touching the open sessions, whatever its identification
    // holds.
    if (connected_) return Answer(kConnect, 0, kStAlreadyConnected, texts);
    if (ident[0] == 0) return Answer(kConnect, 0, kStConnectString, texts);
    connected_ = true;
    return Answer(kConnect, 0, 0, texts);
}

// ---- record sets ----

bool Register::Matches(const SetSession& s, const RecordSet& set, const Record& rec) const
{
    // The conditions are joined by "and": operator 1 keeps values up to the given one, 2 values
    // from it on, 3 values different from it. A range of 10 to 20 is thus operator 2 with 10 and
    // operator 1 with 20, and 25 fails the second. Comparison is unsigned, and a field missing
    // from the record counts as 0.
    for (const Cond& c : s.filter) {
        auto it = rec.find(c.field);
        uint64_t v = it == rec.end() ? 0 : GetLE(it->second);
        uint64_t w = GetLE(c.value);
        if ((c.op == 1 && !(v <= w)) || (c.op == 2 && !(v >= w)) || (c.op == 3 && !(v != w))) return false;
    }
    return true;
}

// Takes a block of total length, record length and value count, two bytes each, followed by the
// records. A record is an object handle, a status word and the values in the order of the
// session's header. Records are stored one at a time, so those ahead of a refused record stay
// saved.
uint32_t Register::SaveRecords(SetSession& s, RecordSet& set, Reader& r, bool insertOnly)
{
    if (s.header.empty()) return kStSetOperation;
    size_t start = r.pos();
    uint16_t total = r.u16();
    uint16_t recLen = r.u16();
    uint16_t values = r.u16();
    // total includes the six bytes just read, hence the 6 added to what the reader has left.
    if (!r.ok() || total < 6 || r.left() + 6 < total) return kStPacketLength;
    size_t valueBytes = 0;
    for (const FieldDef& f : s.header) valueBytes += f.length;
    // Six bytes of handle and status precede the values. A header with fields of 4 and 8 bytes
    // needs a record length of 18 and a value count of 2.
    if (recLen != 6 + valueBytes || values != s.header.size()) return kStObjectSize;
    if (total < 6 + recLen) return kStObjectSize;
    if (s.objects.empty()) return kStNoObject;
    // With records of 18 bytes, a total of 42 gives (42 - 6) / 18 = 2 records. A remainder shorter
    // than a record is ignored.
    size_t count = (total - 6) / recLen;
    for (size_t i = 0; i < count; ++i) {
        r.seek(start + 6 + i * recLen);
        uint32_t object = r.u32();
        r.u16();  // record status
        // The handle only has to belong to this session; several records in a block may name the
        // same object.
        if (std::find(s.objects.begin(), s.objects.end(), object) == s.objects.end()) return kStObjectNumber;
        Record given;
        for (const FieldDef& f : s.header) given[f.id] = r.bytes(f.length);
        if (!r.ok()) return kStPacketLength;
        // given holds the key field because kSetHeader refuses a header without it.
        uint64_t key = set.KeyOf(given);
        auto it = set.records.find(key);
        if (it != set.records.end() && insertOnly) return kStCannotChangeItem;
        // A new record starts from Blank so that it has every field of the set, which FetchBlock
        // relies on when it calls at(). Fields the header leaves out stay zero in a new record and
        // keep their old values in an existing one.
        Record& rec = it != set.records.end() ? it->second : (set.records[key] = set.Blank());
        for (auto& [id, v] : given) rec[id] = v;
    }
    return 0;
}

// Collects the keys to send, writes their records into one block and moves the session's position
// to the last one sent. DoSet has already checked that the objects and bound fields exist and that
// at least one record fits. fromKey is given for kFetchByValue only.
Bytes Register::FetchBlock(SetSession& s, RecordSet& set, uint32_t cmd, int32_t distance, const Bytes* fromKey,
                           const std::vector<uint32_t>& objects, uint32_t* count)
{
    // The fields go out in the order they were bound, or in the set's own order when nothing is
    // bound.
    std::vector<const FieldDef*> bound;
    if (s.bound.empty())
        for (const FieldDef& f : set.fields) bound.push_back(&f);
    else
        for (uint16_t id : s.bound) bound.push_back(set.Find(id));
    size_t stride = 6;
    for (const FieldDef* f : bound) stride += f->length;

    // Without a position, a forward fetch starts at the lowest key and a backward one at the
    // highest. A distance of 0 counts as forward.
    bool forward = s.forward;
    bool fromStart = false;
    if (cmd == kFetchFirst || cmd == kFetchByValue) {
        forward = true;
        fromStart = true;
    } else if (cmd == kFetchLast) {
        forward = false;
        fromStart = true;
    } else if (cmd == kFetchNext) {
        forward = true;
        fromStart = !s.positioned;
    } else if (cmd == kFetchPrev) {
        forward = false;
        fromStart = !s.positioned;
    } else if (cmd == kFetchDist) {
        forward = distance >= 0;
        fromStart = !s.positioned;
    }
    // atEnd belongs to the direction of the last fetch. After running forward through keys 1, 2
    // and 3, turning back must continue below lastKey 3 with 2; a flag left set would make the
    // backward walk start at its own end and find nothing.
    if (forward != s.forward && s.positioned && !fromStart) s.atEnd = false;
    s.forward = forward;

    // The matching keys after the position, in the direction of the fetch.
    std::vector<uint64_t> keys;
    // Each object handle stands for fetchPerObject records, and at least one.
    size_t wanted = std::max<size_t>(1, objects.size()) * static_cast<size_t>(std::max(1, opt_.fetchPerObject));
    // Widened to 64 bits before negating, because the lowest 32-bit value has no positive
    // counterpart. A distance of 3 leaves skip at 2 after the decrement below, so two matching
    // records are passed over and the third is taken.
    size_t skip = cmd == kFetchDist ? static_cast<size_t>(distance < 0 ? -static_cast<int64_t>(distance) : distance) : 0;
    if (skip > 0) --skip;  // a distance of 1 is the next record
    // The 12 bytes set aside are the six-byte block header and the six-byte record that marks the
    // end of the set.
    size_t room = (kMaxBlock - 12) / stride;
    wanted = std::min(wanted, room);
    // Returns false to stop the walk. Records the filter rejects use up neither the skip nor the
    // wanted count.
    auto take = [&](uint64_t key, const Record& rec) {
        if (!Matches(s, set, rec)) return true;
        if (skip > 0) {
            --skip;
            return true;
        }
        keys.push_back(key);
        return keys.size() <= wanted;  // one more tells whether the set goes on
    };
    if (forward) {
        auto it = set.records.begin();
        // A key that is absent starts the fetch at the next higher one. Continuing from lastKey
        // also works by comparison, so the record sent last may have been removed in the meantime.
        if (fromKey) it = set.records.lower_bound(GetLE(*fromKey));
        else if (!fromStart) it = s.atEnd ? set.records.end() : set.records.upper_bound(s.lastKey);
        for (; it != set.records.end(); ++it)
            if (!take(it->first, it->second)) break;
    } else {
        auto it = set.records.rbegin();
        // A reverse iterator points at the element before its base, so one built on
        // lower_bound(lastKey) starts at the highest key below lastKey.
        if (!fromStart) it = s.atEnd ? set.records.rend() : std::make_reverse_iterator(set.records.lower_bound(s.lastKey));
        for (; it != set.records.rend(); ++it)
            if (!take(it->first, it->second)) break;
    }
    bool more = keys.size() > wanted;
    // The extra key only proved that the set goes on. It is dropped so that lastKey becomes the
    // last record really sent and the next fetch begins with this one.
    if (more) keys.pop_back();

    Bytes block;
    // Room for the block's length, which is filled in once the block is complete.
    Put16(block, 0);
    Put16(block, static_cast<uint32_t>(stride));
    Put16(block, static_cast<uint32_t>(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i) {
        const Record& rec = set.records[keys[i]];
        // Handles are dealt out in turn: with two objects, four records carry the first, second,
        // first and second handle.
        Put32(block, objects.empty() ? 0 : objects[i % objects.size()]);
        Put16(block, 0);
        for (const FieldDef* f : bound) PutBytes(block, rec.at(f->id));
    }
    s.positioned = true;
    if (!keys.empty()) s.lastKey = keys.back();
    if (!more) {
        // This closing record has handle 0 and no values, and neither the count in the block nor
        // *count includes it. Until the position is reset or the direction changes, further
        // kFetchNext or kFetchPrev requests answer this record alone.
        Put32(block, 0);  // the record that ends the set
        Put16(block, kEndOfSet);
        s.atEnd = true;
    } else {
        s.atEnd = false;
    }
    SetLE(block, 0, block.size(), 2);
    *count = static_cast<uint32_t>(keys.size());
    return block;
}

// Opens a set session or runs one command on an existing one. Answers to an open session carry the
// cookie given at opening in the header's handle field; an unknown handle is echoed instead, as no
// cookie is known for it.
Bytes Register::DoSet(uint32_t cmd, Reader& r, size_t size)
{
    if (cmd == kOpenSet) {
        uint32_t setId = r.u32();
        r.bytes(20);  // name
        r.bytes(10);  // key
        uint32_t cookie = r.u32();
        if (!r.ok()) return Answer(cmd, 0, kStPacketLength, LE(0, 4));
        if (!c_.sets.count(setId)) return Answer(cmd, cookie, kStNoSet, LE(0, 4));
        // Sets and functions draw on the same counter, so the two kinds of session do not share
        // numbers.
        uint32_t h = nextHandle_++;
        SetSession s;
        s.setId = setId;
        s.cookie = cookie;
        sets_[h] = s;
        return Answer(cmd, cookie, 0, LE(h, 4));
    }

    uint32_t handle = r.u32();
    Bytes zero4 = LE(0, 4);
    bool countAlways = cmd == kGetCount;
    auto it = sets_.find(handle);
    if (!r.ok()) return Answer(cmd, handle, kStPacketLength, countAlways ? zero4 : Bytes());
    if (it == sets_.end()) return Answer(cmd, handle, kStNoSet, countAlways ? zero4 : Bytes());
    SetSession& s = it->second;
    // Copied because kCloseSet erases the session before it builds its answer.
    uint32_t cookie = s.cookie;
    auto setIt = c_.sets.find(s.setId);
    if (setIt == c_.sets.end()) return Answer(cmd, cookie, kStNoSet, countAlways ? zero4 : Bytes());
    RecordSet& set = setIt->second;

    switch (cmd) {
    case kCloseSet:
        sets_.erase(it);
        return Answer(cmd, cookie, 0);
    case kClearSet:
        // Removes all records whatever the filter says, while the layout stays. atEnd needs no
        // reset here, since it is consulted only while the session has a position.
        set.records.clear();
        s.positioned = false;
        return Answer(cmd, cookie, 0);
    case kGetCount: {
        // Counts what the filter lets through in the whole set, regardless of the fetch position.
        uint32_t n = 0;
        for (const auto& [key, rec] : set.records)
            if (Matches(s, set, rec)) ++n;
        return Answer(cmd, cookie, 0, LE(n, 4));
    }
    case kSetFilter: {
        uint32_t n = r.u32();
        // Conditions gather in a local list, so a refused request leaves the former filter in
        // force. A count of 0 removes the filter.
        std::vector<Cond> conds;
        for (uint32_t i = 0; i < n && r.ok(); ++i) {
            Cond c;
            c.field = r.u16();
            c.op = r.u16();
            r.u16();  // type
            uint16_t len = r.u16();
            c.value = r.bytes(len);
            if (!r.ok()) break;
            if (!set.Find(c.field)) return Answer(cmd, cookie, kStIdentifier);
            if (c.op < 1 || c.op > 3) return Answer(cmd, cookie, kStOperator);
            // Matches compares the values as 64-bit numbers, hence one to eight bytes.
            if (len == 0 || len > 8) return Answer(cmd, cookie, kStDataLength);
            conds.push_back(c);
        }
        if (!r.ok()) return Answer(cmd, cookie, kStPacketLength);
        s.filter = conds;
        s.positioned = false;
        s.atEnd = false;
        return Answer(cmd, cookie, 0);
    }
    case kCreateObject:
    case kReleaseObject: {
        uint32_t n = r.u32();
        // The limit on n is tested before the multiplication, which could otherwise wrap for a
        // huge count.
        if (!r.ok() || n > 64 || r.left() < 4 * n) return Answer(cmd, cookie, kStPacketLength);
        Bytes payload;
        Put32(payload, n);
        if (cmd == kCreateObject) {
            // A session holds at most 16 objects: with 14 open, a request for 3 is refused as a
            // whole.
            if (n == 0 || s.objects.size() + n > 16) return Answer(cmd, cookie, kStCannotCreateObject);
            for (uint32_t i = 0; i < n; ++i) {
                r.u32();  // the caller's object id
                uint32_t h = nextObject_++;
                s.objects.push_back(h);
                Put32(payload, h);
            }
        } else {
            std::vector<uint32_t> release;
            for (uint32_t i = 0; i < n; ++i) release.push_back(r.u32());
            // Every handle is looked up before the first is erased, so an unknown one leaves the
            // session's list unchanged.
            for (uint32_t h : release)
                if (std::find(s.objects.begin(), s.objects.end(), h) == s.objects.end())
                    return Answer(cmd, cookie, kStNoObject);
            for (uint32_t h : release) {
                s.objects.erase(std::find(s.objects.begin(), s.objects.end(), h));
                Put32(payload, h);
            }
        }
        return Answer(cmd, cookie, 0, payload);
    }
    case kSetHeader: {
        uint32_t n = r.u32();
        std::vector<FieldDef> header;
        for (uint32_t i = 0; i < n && r.ok(); ++i) {
            FieldDef f;
            f.id = r.u16();
            f.type = r.u16();
            f.length = r.u16();
            header.push_back(f);
        }
        if (!r.ok() || n == 0) return Answer(cmd, cookie, kStPacketLength);
        if (set.fields.empty()) {
            // A set without a layout of its own takes the first header's.
            if (!set.records.empty() || header[0].length == 0 || header[0].length > 8)
                return Answer(cmd, cookie, kStDataLength);
            // Records are maps by field id, so a layout with the same id twice could not keep both
            // fields.
            for (size_t i = 0; i < header.size(); ++i)
                for (size_t j = 0; j < i; ++j)
                    if (header[i].id == header[j].id) return Answer(cmd, cookie, kStIdentifier);
            // The layout belongs to the set, not to the session: it outlasts the session and binds
            // later headers from others. Its first field becomes the key, which is why that had to
            // be one to eight bytes long.
            set.fields = header;
        }
        bool hasKey = false;
        for (const FieldDef& f : header) {
            const FieldDef* own = set.Find(f.id);
            if (!own) return Answer(cmd, cookie, kStIdentifier);
            // Numbers may come under any numeric type of the right length;
            // a text only as a text.
            if ((own->type == kText) != (f.type == kText)) return Answer(cmd, cookie, kStDataType);
            if (own->length != f.length) return Answer(cmd, cookie, kStDataLength);
            if (f.id == set.fields.front().id) hasKey = true;
        }
        // SaveRecords takes the key from the values sent, so the key field must be among them. It
        // may stand anywhere in the header, and other fields may be left out.
        if (!hasKey) return Answer(cmd, cookie, kStNoKey);
        s.header = header;
        return Answer(cmd, cookie, 0);
    }
    case kAddObject:
    case kSaveChanges:
        // The two commands differ only in that kAddObject refuses a key already present, whereas
        // kSaveChanges updates that record.
        return Answer(cmd, cookie, SaveRecords(s, set, r, cmd == kAddObject));
    case kRemoveObject: {
        // The number is used as a record key of 32 bits; longer keys need kRemoveObjectByKey. An
        // absent key is accepted here too.
        uint32_t key = r.u32();
        if (!r.ok()) return Answer(cmd, cookie, kStPacketLength);
        set.records.erase(key);
        return Answer(cmd, cookie, 0);
    }
    case kRemoveObjectByKey: {
        LinkVal key;
        if (!ReadValue(r, &key)) return Answer(cmd, cookie, kStPacketLength);
        if (key.data.empty() || key.data.size() > 8) return Answer(cmd, cookie, kStDataLength);
        set.records.erase(GetLE(key.data));  // an absent key is no error
        return Answer(cmd, cookie, 0);
    }
    case kBindObject: {
        uint32_t n = r.u32();
        std::vector<uint16_t> ids;
        for (uint32_t i = 0; i < n && r.ok(); ++i) ids.push_back(r.u16());
        if (!r.ok()) return Answer(cmd, cookie, kStPacketLength);
        for (uint16_t id : ids)
            if (!set.Find(id)) return Answer(cmd, cookie, kStIdentifier);
        // An empty list goes back to sending all fields, because FetchBlock reads an empty bound
        // that way. Binding also restarts the fetch position.
        s.bound = ids;
        s.positioned = false;
        s.atEnd = false;
        return Answer(cmd, cookie, 0);
    }
    case kFetchHeader: {
        Bytes payload;
        // Uses the entry layout kSetHeader reads. A set that has not learned its layout yet
        // answers a count of 0.
        Put32(payload, static_cast<uint32_t>(set.fields.size()));
        for (const FieldDef& f : set.fields) {
            Put16(payload, f.id);
            Put16(payload, f.type);
            Put16(payload, f.length);
        }
        return Answer(cmd, cookie, 0, payload);
    }
    case kFetchFirst:
    case kFetchLast:
    case kFetchNext:
    case kFetchPrev:
    case kFetchDist:
    case kFetchByValue: {
        int32_t distance = 0;
        Bytes key;
        if (cmd == kFetchDist) distance = r.i32();
        if (cmd == kFetchByValue) {
            r.u16();
            r.u16();
            LinkVal k;
            // The result can be ignored here because the reader is checked after the object
            // handles, before the key is used.
            ReadValue(r, &k);
            key = k.data;
            if (key.size() > 8) return Answer(cmd, cookie, kStDataLength);
        }
        uint32_t n = r.u32();
        std::vector<uint32_t> objects;
        for (uint32_t i = 0; i < n && r.ok() && i < 64; ++i) objects.push_back(r.u32());
        if (!r.ok()) return Answer(cmd, cookie, kStPacketLength);
        if (s.objects.empty() || objects.empty()) return Answer(cmd, cookie, kStNoObject);
        for (uint32_t h : objects)
            if (std::find(s.objects.begin(), s.objects.end(), h) == s.objects.end())
                return Answer(cmd, cookie, kStObjectNumber);
        if (set.fields.empty()) return Answer(cmd, cookie, kStSetOperation);
        size_t stride = 6;
        if (s.bound.empty())
            for (const FieldDef& f : set.fields) stride += f.length;
        else
            for (uint16_t id : s.bound) stride += set.Find(id)->length;
        // Guarantees FetchBlock room for one record beside its 12 bytes of block header and end
        // record. With no room it would answer matching records with empty blocks and never
        // advance the position.
        if (stride + 12 > kMaxBlock) return Answer(cmd, cookie, kStObjectSize);
        uint32_t count = 0;
        Bytes block = FetchBlock(s, set, cmd, distance, cmd == kFetchByValue ? &key : nullptr, objects, &count);
        Bytes payload;
        Put32(payload, count);
        PutBytes(payload, block);
        return Answer(cmd, cookie, 0, payload);
    }
    default:
        break;
    }
    (void)size;
    return Answer(cmd, cookie, kStCommand);
}

// ---- functions ----

static bool Known(uint32_t f)
{
    // Has to agree with the numbers RunFunction handles: one added only here could be opened but
    // would fail with kStNoFunction when executed, unless a forced result is set for it.
    return (f >= 1 && f <= 9) || f == 11 || f == 12 || (f >= 20 && f <= 23) || f == 35 || f == 41 || f == 42;
}

// A function goes through open, execute, query until it is done, and fetching the results. Its
// session can be executed again once busyLeft has run down to 0.
Bytes Register::DoFunction(uint32_t cmd, Reader& r)
{
    Bytes zero4 = LE(0, 4);
    if (cmd == kOpenFunction) {
        uint32_t fn = r.u32();
        uint32_t cookie = r.u32();
        if (!r.ok()) return Answer(cmd, 0, kStPacketLength, zero4);
        if (!Known(fn)) return Answer(cmd, cookie, kStNoFunction, zero4);
        uint32_t h = nextHandle_++;
        FunctionSession f;
        f.function = fn;
        f.cookie = cookie;
        functions_[h] = f;
        return Answer(cmd, cookie, 0, LE(h, 4));
    }
    uint32_t handle = r.u32();
    bool always = cmd == kQueryExecute || cmd == kGetRespCount;
    auto it = functions_.find(handle);
    if (!r.ok()) return Answer(cmd, handle, kStPacketLength, always ? zero4 : Bytes());
    if (it == functions_.end()) return Answer(cmd, handle, kStFunctionNotCreated, always ? zero4 : Bytes());
    FunctionSession& f = it->second;
    uint32_t cookie = f.cookie;
    switch (cmd) {
    case kCloseFunction:
        functions_.erase(it);
        return Answer(cmd, cookie, 0);
    case kExecuteFunction: {
        if (f.busyLeft > 0) return Answer(cmd, cookie, kStFunctionExecuting);
        uint32_t n = r.u32();
        std::vector<LinkVal> args;
        for (uint32_t i = 0; i < n && r.ok() && i < 400; ++i) {
            LinkVal v;
            ReadValue(r, &v);
            args.push_back(v);
        }
        if (!r.ok()) return Answer(cmd, cookie, kStPacketLength);
        // The function runs to completion right here; busyLeft merely delays when its results may
        // be fetched.
        uint32_t st = RunFunction(f, args);
        if (st == 0) {
            f.executed = true;
            f.busyLeft = opt_.busyQueries;
        }
        return Answer(cmd, cookie, st);
    }
    case kQueryExecute: {
        if (!f.executed) return Answer(cmd, cookie, kStNotExecuted, zero4);
        // State 1 means still running and 3 finished. With busyQueries at 2, two queries answer 1
        // and the third answers 3. Only these queries count busyLeft down, so a caller has to poll
        // before kGetExecuteResult succeeds.
        uint32_t state = 3;
        if (f.busyLeft > 0) {
            --f.busyLeft;
            state = 1;
        }
        return Answer(cmd, cookie, 0, LE(state, 4));
    }
    case kGetExecuteResult: {
        if (!f.executed) return Answer(cmd, cookie, kStNotExecuted);
        if (f.busyLeft > 0) return Answer(cmd, cookie, kStFunctionExecuting);
        Bytes payload;
        Put32(payload, static_cast<uint32_t>(f.results.size()));
        for (const LinkVal& v : f.results) PutBytes(payload, PutValue(v));
        return Answer(cmd, cookie, 0, payload);
    }
    case kGetRespCount:
        return Answer(cmd, cookie, 0, LE(f.executed ? f.results.size() : 0, 4));
    default:
        break;
    }
    return Answer(cmd, cookie, kStCommand);
}

// Checks the arguments against a list of (type, length); 0 or the status.
static uint32_t CheckArgs(const std::vector<LinkVal>& args, std::initializer_list<std::pair<int, int>> want)
{
    // The count is compared first, which keeps args[i] in range below. A wanted type of -1 accepts
    // any type, but the length must still match.
    if (args.size() != want.size()) return kStFunctionParamCount;
    size_t i = 0;
    for (const auto& [type, len] : want) {
        if (args[i].data.size() != static_cast<size_t>(len)) return kStFunctionParams;
        if (type >= 0 && args[i].type != type) return kStFunctionParams;
        ++i;
    }
    return 0;
}

// Failures take two forms. A returned status refuses the request and leaves no results, whereas a
// function that ran returns 0 and reports its own outcome as the first result value.
uint32_t Register::RunFunction(FunctionSession& f, const std::vector<LinkVal>& args)
{
    f.results.clear();
    char line[200];
    uint32_t fn = f.function;
    auto forced = opt_.forcedResults.find(fn);
    // A forced result replaces the whole run: arguments go unchecked, the contents stay unchanged,
    // nothing is added to executed, and the forced number is the only value.
    if (forced != opt_.forcedResults.end()) {
        f.results.push_back(U16Val(forced->second));
        return 0;
    }
    if ((fn >= 1 && fn <= 9) || fn == 11) {
        if (uint32_t st = CheckArgs(args, {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {5, 4}, {5, 4}})) return st;
        uint32_t first = static_cast<uint32_t>(GetLE(args[4].data));
        uint32_t last = static_cast<uint32_t>(GetLE(args[5].data));
        uint32_t result = 0;
        // A last of 0 leaves the range open: first 10 with last 5 is refused, first 10 with last 0
        // is accepted. Function 11 is exempt from this comparison. A refused report is still
        // logged, with its result.
        if (args[0].data[0] > 1 || args[1].data[0] > 2 || args[2].data[0] > 1 || args[3].data[0] > 1 ||
            (fn != 11 && first > last && last != 0))
            result = kStFunctionParams;
        std::snprintf(line, sizeof line, "report %u period %u print %u %s mode %u first %u last %u result %u", fn,
                      args[0].data[0], args[1].data[0], args[2].data[0] ? "X" : "Z", args[3].data[0], first, last,
                      result);
        c_.executed.push_back(line);
        f.results.push_back(U16Val(result));
        return 0;
    }
    switch (fn) {
    case 12: {
        if (uint32_t st = CheckArgs(args, {{3, 1}, {3, 1}})) return st;
        // The outcome takes position 0, followed by positions 1 to 105. Those without a stored
        // value are sent as zeros of their proper type and length, so later values keep their
        // places.
        f.results.push_back(U16Val(0));
        for (uint16_t pos = 1; pos <= 105; ++pos) {
            auto it = c_.finReport.find(pos);
            if (it != c_.finReport.end()) {
                f.results.push_back(it->second);
            } else {
                FieldDef d = FinReportField(pos);
                f.results.push_back(LinkVal{d.type, Bytes(d.length, 0)});
            }
        }
        std::snprintf(line, sizeof line, "financial report type %u mode %u", args[0].data[0], args[1].data[0]);
        c_.executed.push_back(line);
        return 0;
    }
    case 22: {  // journal information
        if (args.size() != 1) return kStFunctionParamCount;
        f.results.push_back(U16Val(0));
        f.results.push_back(LinkVal{kU8, LE(c_.journal[1].width, 1)});
        f.results.push_back(LinkVal{kU32, LE(c_.journal[0].lines.size(), 4)});
        f.results.push_back(LinkVal{kU32, LE(c_.journal[1].lines.size(), 4)});
        return 0;
    }
    case 20:
    case 21: {  // first and further journal blocks
        if (fn == 20) {
            if (uint32_t st = CheckArgs(args, {{-1, 1}, {-1, 1}, {-1, 1}})) return st;
        } else if (uint32_t st = CheckArgs(args, {{-1, 1}, {-1, 1}})) {
            return st;
        }
        uint8_t kind = args[0].data[0];
        if (kind > 1) {
            f.results.push_back(U16Val(kStFunctionParams));
            return 0;
        }
        const Journal& j = c_.journal[kind];
        // Function 20 starts from the first line and 21 continues where the last block ended. The
        // position is kept per journal in the register, not in the function session, so a newly
        // opened session can continue the reading.
        if (fn == 20) journalPos_[kind] = 0;
        // Whole lines only: at a width of 29 a block takes 1400 / 29 = 48 lines, or 1392 bytes.
        size_t perBlock = std::max<size_t>(1, 1400 / j.width);
        // Limits a position beyond the end of the journal to its line count, which yields an empty
        // block with no more to follow.
        size_t from = std::min(journalPos_[kind], j.lines.size());
        size_t to = std::min(j.lines.size(), from + perBlock);
        Bytes data;
        for (size_t i = from; i < to; ++i) {
            Bytes l(j.lines[i].begin(), j.lines[i].end());
            // Lines are padded with NULs to the full width, so the receiver can split the data at
            // fixed steps.
            l.resize(j.width, 0);
            PutBytes(data, l);
        }
        journalPos_[kind] = to;
        f.results.push_back(U16Val(0));                                  // block status
        f.results.push_back(LinkVal{kU8, LE(to < j.lines.size(), 1)});   // more blocks
        // The counter after the last line sent, in 16 bits: a start of 65530 with 48 lines sent
        // gives 65578, which goes out as 42.
        f.results.push_back(LinkVal{kU16, LE((j.start + to) & 0xFFFF, 2)});   // line counter
        f.results.push_back(LinkVal{kRaw, data});
        return 0;
    }
    case 23: {  // clear a journal
        // Only the first argument, the journal's number, has an effect; the other two just need
        // the right length.
        if (uint32_t st = CheckArgs(args, {{-1, 1}, {-1, 4}, {-1, 1}})) return st;
        uint8_t kind = args[0].data[0];
        uint32_t result = kind > 1 ? static_cast<uint32_t>(kStFunctionParams) : 0u;
        size_t cleared = 0;
        if (result == 0) {
            // Counted before the lines go, since both the log line and the last result value
            // report how many were removed.
            cleared = c_.journal[kind].lines.size();
            c_.journal[kind].lines.clear();
            journalPos_[kind] = 0;
        }
        std::snprintf(line, sizeof line, "clear journal %u lines %zu result %u", kind, cleared, result);
        c_.executed.push_back(line);
        f.results.push_back(U16Val(result));
        f.results.push_back(LinkVal{kU8, LE(0, 1)});
        f.results.push_back(LinkVal{kU8, LE(0, 1)});
        f.results.push_back(U16Val(result));
        f.results.push_back(LinkVal{kU32, LE(cleared, 4)});
        return 0;
    }
    case 35: {  // clock
        if (uint32_t st = CheckArgs(args, {{6, 6}, {6, 6}, {3, 1}, {3, 1}})) return st;
        const Bytes& d = args[0].data;
        const Bytes& t = args[1].data;
        uint32_t result = 0;
        // The digit tests stand first so that Two sees nothing but digits. Day and month are each
        // checked against their own range, and the year may be any two digits.
        if (!AllDigits(d) || !AllDigits(t) || Two(d, 0) < 1 || Two(d, 0) > 31 || Two(d, 2) < 1 || Two(d, 2) > 12 ||
            Two(t, 0) > 23 || Two(t, 2) > 59 || Two(t, 4) > 59 || args[2].data[0] > 3)
            result = kStFunctionParams;
        // A refused date or time leaves the clock as it was, but the attempt is still logged and
        // its result returned.
        if (result == 0) {
            c_.clockDate = Text(d);
            c_.clockTime = Text(t);
        }
        std::snprintf(line, sizeof line, "clock %s %s print %u result %u", Text(d).c_str(), Text(t).c_str(),
                      args[2].data[0], result);
        c_.executed.push_back(line);
        f.results.push_back(U16Val(result));
        return 0;
    }
    case 41:    // tax levels
    case 42: {  // registration number
        // Thirty arguments are the password, the print side and seven groups of a rate with three
        // options: 2 + 7 * 4.
        if (fn == 41 && args.size() != 30) return kStFunctionParamCount;
        if (fn == 42 && args.size() != 3) return kStFunctionParamCount;
        // Each argument with its type and length: the password, the print
        // side, then the levels' rates and options (41) or number 2 (42).
        for (size_t k = 0; k < args.size(); ++k) {
            FieldDef want{0, kText, 33};
            if (k == 1)
                want = FieldDef{0, kU8, 1};
            else if (fn == 41 && k >= 2)
                want = (k - 2) % 4 == 0 ? FieldDef{0, kU16Dec2, 2} : FieldDef{0, kU8, 1};
            if (args[k].type != want.type || args[k].data.size() != want.length) return kStFunctionParams;
        }
        uint32_t result = 0;
        // Text drops the padding of the 33-byte argument before the comparison. A wrong password
        // is reported as the function's result, not as the status of the request.
        if (!c_.password.empty() && Text(args[0].data) != c_.password) result = kStCannotChangeSystem;
        if (result == 0) {
            // Argument 2 goes to parameter 151 and argument 29 to 178, matching the tax level ids
            // and types in the catalogue. Storing directly bypasses DoParameter, so these changes
            // add nothing to paramWrites.
            if (fn == 41)
                for (size_t k = 2; k < 30; ++k) c_.params[static_cast<uint32_t>(151 + k - 2)] = args[k];
            else
                c_.params[202] = args[2];
        }
        std::snprintf(line, sizeof line, "%s print %u result %u", fn == 41 ? "tax levels" : "registration",
                      args[1].data[0], result);
        c_.executed.push_back(line);
        f.results.push_back(U16Val(result));
        return 0;
    }
    default:
        break;
    }
    return kStNoFunction;
}

// ---- parameters ----

Bytes Register::DoParameter(uint32_t cmd, Reader& r)
{
    // Parameters need no session, so the answers carry handle 0.
    uint32_t id = r.u32();
    if (cmd == kGetParameter) {
        if (!r.ok()) return Answer(cmd, 0, kStPacketLength);
        auto it = c_.params.find(id);
        // A parameter never set answers its factory value. One that is also outside the catalogue
        // answers type 0 with length 0, not an error.
        LinkVal v = it == c_.params.end() ? FactoryParameter(id) : it->second;
        return Answer(cmd, 0, 0, PutValue(v));
    }
    LinkVal v;
    if (!ReadValue(r, &v)) return Answer(cmd, 0, kStPacketLength);
    // A parameter of the register's own takes a value of its type and
    // length only (a text as long as the parameter, padded with NULs).
    FieldDef own;
    if (CataloguedParameter(id, &own)) {
        if (v.type != own.type) return Answer(cmd, 0, kStDataType);
        if (v.data.size() != own.length) return Answer(cmd, 0, kStDataLength);
    }
    // Reached only after the checks, so a refused write changes neither the value nor the log.
    // Writing the same value again still adds an entry.
    c_.params[id] = v;
    c_.paramWrites.push_back(id);
    return Answer(cmd, 0, 0);
}

}  // namespace sim
