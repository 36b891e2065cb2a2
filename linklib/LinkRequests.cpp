/*
 * Turns the caller's arguments into little-endian request messages and copies the fields of
 * received answers back. Each builder passes its field writes to Build and leaves error handling
 * to the writer's sticky error, so one bad argument makes the returned length 0. Parsers check the
 * header first, then take one of two paths: TakeAlways for fields that may come with any status,
 * or ParseOnSuccess for payloads that count only with status 0. Caller variables are written after
 * the last check that can refuse the answer. Nothing is kept between calls.
 */
#include "linklib/LinkRequests.h"

#include <algorithm>
#include <cstring>

namespace linklib {

namespace {

// A negative value keeps its bit pattern: -1 goes out as FF FF FF FF.
uint32_t AsU32(int v) { return static_cast<uint32_t>(v); }

// The caller guarantees four readable bytes. Reading them singly makes alignment and host byte
// order irrelevant: 2C 01 00 00 gives 300.
uint32_t LoadLe32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
           (uint32_t(p[3]) << 24);
}

void Put(int* p, int v)
{
    if (p)
        *p = v;
}

// Clears the message, writes {0, command}, lets fields write the rest and
// puts the total length in front.
template <class Fields>
size_t Build(uint8_t* message, uint32_t command, Fields&& fields)
{
    std::memset(message, 0, kMessageSize);
    CMessageWriter w(message, kMessageSize);
    // Holds the place of the total length, which Finish fills in. A request without fields, such
    // as Disconnect, comes out as 8 bytes: 08 00 00 00 01 00 00 00.
    w.U32(0);
    w.U32(command);
    fields(w);
    return w.Finish();
}

// Writes a caller's list of count items of {header, u16 length at
// lengthOffset, that many bytes}; the writer's error catches a list that
// would not fit in the message.
void WritePackedList(CMessageWriter& w, const void* list, int count, size_t headerSize,
                     size_t lengthOffset)
{
    // Tested before the casts below, which would turn a negative count into a huge one.
    if (count < 0) {
        w.Fail();
        return;
    }
    w.U32(static_cast<uint32_t>(count));
    size_t size = 0;
    // The walk reads the lengths out of the caller's list, so the list must really hold count
    // items. With 4-byte headers, two items of 3 and 0 bytes measure 7 + 4 = 11. The limit is the
    // whole message; the fields already written are accounted for by the writer.
    if (count > 0 && (!list || !PackedListSize(static_cast<const uint8_t*>(list),
                                               static_cast<size_t>(count), headerSize,
                                               lengthOffset, kMessageSize, size))) {
        w.Fail();
        return;
    }
    // An empty list may be null: size is 0 then and the writer copies nothing.
    w.Bytes(list, size);
}

// Writes count followed by count fixed-size items.
void WriteCountedArray(CMessageWriter& w, const void* items, int count, size_t itemSize)
{
    // Dividing instead of multiplying keeps the product below from overflowing. For 4-byte items
    // in 1500 bytes, 376 is refused here; 375 passes but still fails in the writer, because the
    // fields in front take up room.
    if (count < 0 || static_cast<size_t>(count) > kMessageSize / itemSize ||
        (count > 0 && !items)) {
        w.Fail();
        return;
    }
    w.U32(static_cast<uint32_t>(count));
    w.Bytes(items, static_cast<size_t>(count) * itemSize);
}

// A value {u16 type, u16 length, bytes}; a missing one fails the request.
void WriteValue(CMessageWriter& w, const LinkValue* v)
{
    // The value's own length field decides how much is read from the caller. A value too long for
    // the space left is refused before a byte of it is copied.
    if (!v)
        w.Fail();
    else
        w.Bytes(v, sizeof(LinkValue) + v->length);
}

// The answer's header and a reader at its payload.
struct Answer {
    AnswerHead head;
    CMessageReader payload{nullptr, 0};
};

bool Open(const uint8_t* answer, size_t received, Answer& a)
{
    if (!ParseAnswerHead(answer, received, a.head))
        return false;
    // The reader ends at the answer's own size, not at received: with 20 declared and 24 received,
    // only 4 payload bytes can be read.
    a.payload = CMessageReader(answer, a.head.size, kAnswerPayload);
    return true;
}

// A field the register sends whatever its status: its bytes, or nullptr when
// the answer ends before it. A missing field refuses the answer only when
// the status says success.
bool TakeAlways(CMessageReader& r, size_t n, int status, const uint8_t*& bytes)
{
    // Testing remaining first leaves the reader's error unset when the field is absent. A field
    // cut short counts as absent. With status 0 that refuses the answer; with another status the
    // caller gets a null pointer and must skip the copy.
    bytes = r.remaining() >= n ? r.Take(n) : nullptr;
    return bytes != nullptr || status != 0;
}

}  // namespace

// ------------------------------------------------------------- requests --

size_t BuildConnect(uint8_t* message, const char* text1, const char* text2)
{
    // A null text is sent as a field of zeros and does not fail the request.
    return Build(message, kCmdConnect, [&](CMessageWriter& w) {
        w.Text(text1, LINK_TEXT_SIZE);
        w.Text(text2, LINK_TEXT_SIZE);
    });
}

size_t BuildDisconnect(uint8_t* message)
{
    return Build(message, kCmdDisconnect, [](CMessageWriter&) {});
}

size_t BuildOpenSet(uint8_t* message, int setId, const char* name, const char* key, int handle)
{
    return Build(message, kCmdOpenSet, [&](CMessageWriter& w) {
        w.U32(AsU32(setId));
        w.Text(name, LINK_TEXT_SIZE);
        w.Text(key, LINK_KEY_SIZE);
        w.U32(AsU32(handle));
    });
}

size_t BuildHandleOnly(uint8_t* message, uint32_t command, int handle)
{
    return Build(message, command, [&](CMessageWriter& w) { w.U32(AsU32(handle)); });
}

size_t BuildSetFilter(uint8_t* message, int handle, int count, const FilterCondition* conditions)
{
    return Build(message, kCmdSetFilter, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        // The u16 at offset 6 of each condition tells how many bytes follow its fixed part.
        WritePackedList(w, conditions, count, sizeof(FilterCondition), 6);
    });
}

size_t BuildObjectList(uint8_t* message, uint32_t command, int handle, int count,
                       const uint32_t* list)
{
    return Build(message, command, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        WriteCountedArray(w, list, count, sizeof(uint32_t));
    });
}

size_t BuildSetHeader(uint8_t* message, int handle, int count, const HeaderEntry* entries)
{
    return Build(message, kCmdSetHeader, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        // Entries are copied as they lie in memory, so the layout of HeaderEntry is also the
        // message layout.
        WriteCountedArray(w, entries, count, sizeof(HeaderEntry));
    });
}

size_t BuildBlock(uint8_t* message, uint32_t command, int handle, const LinkRecordBlock* block)
{
    return Build(message, command, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        // totalLength counts from the block's first byte, so the length field itself is part of
        // what is sent.
        w.Bytes(block, block ? block->totalLength : 0);
    });
}

size_t BuildRemoveObject(uint8_t* message, int handle, uint32_t value)
{
    return Build(message, kCmdRemoveObject, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        w.U32(value);
    });
}

size_t BuildRemoveObjectByKey(uint8_t* message, int handle, const LinkValue* key)
{
    return Build(message, kCmdRemoveObjectByKey, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        WriteValue(w, key);
    });
}

size_t BuildBindObject(uint8_t* message, int handle, int count, const uint16_t* memberIds)
{
    return Build(message, kCmdBindObject, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        WriteCountedArray(w, memberIds, count, sizeof(uint16_t));
    });
}

size_t BuildFetch(uint8_t* message, const FetchRequest& request)
{
    // The pointers that are set, not the command, select the optional fields, so the caller must
    // match them to the command. Two objects make 24 bytes without options (8 + 4 + 4 + 8) and 28
    // with a distance.
    return Build(message, request.command, [&](CMessageWriter& w) {
        w.U32(AsU32(request.handle));
        if (request.distance)
            w.U32(static_cast<uint32_t>(*request.distance));
        // values must point to two entries. Once it is set the key is required, and a null key
        // fails the request; a key without values is ignored.
        if (request.values) {
            w.U16(request.values[0]);
            w.U16(request.values[1]);
            WriteValue(w, request.key);
        }
        WriteCountedArray(w, request.objects, request.count, sizeof(uint32_t));
    });
}

size_t BuildOpenFunction(uint8_t* message, int functionId, int handle)
{
    return Build(message, kCmdOpenFunction, [&](CMessageWriter& w) {
        w.U32(AsU32(functionId));
        w.U32(AsU32(handle));
    });
}

size_t BuildExecuteFunction(uint8_t* message, int handle, int count, const LinkValue* values)
{
    return Build(message, kCmdExecuteFunction, [&](CMessageWriter& w) {
        w.U32(AsU32(handle));
        // In a LinkValue the length stands at offset 2, behind the type.
        WritePackedList(w, values, count, sizeof(LinkValue), 2);
    });
}

size_t BuildGetParameter(uint8_t* message, int parameterId)
{
    return Build(message, kCmdGetParameter, [&](CMessageWriter& w) { w.U32(AsU32(parameterId)); });
}

size_t BuildSetParameter(uint8_t* message, int parameterId, const LinkValue* value)
{
    return Build(message, kCmdSetParameter, [&](CMessageWriter& w) {
        w.U32(AsU32(parameterId));
        WriteValue(w, value);
    });
}

// -------------------------------------------------------------- answers --

bool ParseAnswerHead(const uint8_t* answer, size_t received, AnswerHead& head)
{
    if (!answer || received < kAnswerPayload)
        return false;
    CMessageReader r(answer, received);
    uint32_t declared = r.U32();
    if (declared < kAnswerPayload)
        return false;
    // The call is still needed to step over bytes 4 to 7, so that the next reads land on the
    // handle and the status.
    r.U32();  // not read
    head.handle = r.U32();
    head.status = static_cast<int>(r.U32());
    // With 100 declared and 60 received the size is 60. Such a short answer is not refused here;
    // the parsers refuse it if a field they need is cut off.
    head.size = std::min<size_t>(declared, received);
    return true;
}

bool ParseStatus(const uint8_t* answer, size_t received, int* status)
{
    AnswerHead head;
    if (!ParseAnswerHead(answer, received, head))
        return false;
    // A nonzero status still returns true: false is kept for answers that cannot be used.
    Put(status, head.status);
    return true;
}

bool ParseHandleStatus(const uint8_t* answer, size_t received, int* handle, int* status)
{
    AnswerHead head;
    if (!ParseAnswerHead(answer, received, head))
        return false;
    Put(handle, static_cast<int>(head.handle));
    Put(status, head.status);
    return true;
}

bool ParseConnect(const uint8_t* answer, size_t received, char* text1, char* text2, int* status)
{
    Answer a;
    if (!Open(answer, received, a))
        return false;
    const int st = a.head.status;
    const uint8_t* first = nullptr;
    const uint8_t* second = nullptr;
    // Both fields are located before either is copied, so an answer refused for its second text
    // leaves text1 untouched.
    if (!TakeAlways(a.payload, LINK_TEXT_SIZE, st, first) ||
        !TakeAlways(a.payload, LINK_TEXT_SIZE, st, second))
        return false;
    // The whole field is copied and no terminator is added, so a text that fills it arrives
    // without a NUL.
    if (first && text1)
        std::memcpy(text1, first, LINK_TEXT_SIZE);
    if (second && text2)
        std::memcpy(text2, second, LINK_TEXT_SIZE);
    Put(status, st);
    return true;
}

bool ParseOpened(const uint8_t* answer, size_t received, int* handle, int* status)
{
    Answer a;
    if (!Open(answer, received, a))
        return false;
    const uint8_t* h = nullptr;
    if (!TakeAlways(a.payload, 4, a.head.status, h))
        return false;
    // This handle comes from the payload, not from the header's handle field.
    if (h)
        Put(handle, static_cast<int>(LoadLe32(h)));
    Put(status, a.head.status);
    return true;
}

bool ParseHandleAndCount(const uint8_t* answer, size_t received, int* handle, int* count,
                         int* status)
{
    Answer a;
    if (!Open(answer, received, a))
        return false;
    const uint8_t* n = nullptr;
    if (!TakeAlways(a.payload, 4, a.head.status, n))
        return false;
    // Delivered whatever the status, unlike in ParseCounted, where an error status leaves the
    // handle alone.
    Put(handle, static_cast<int>(a.head.handle));
    if (n)
        Put(count, static_cast<int>(LoadLe32(n)));
    Put(status, a.head.status);
    return true;
}

namespace {

// An answer whose payload comes only on success: with an error status only
// the status is delivered; on success payload(reader at the payload, head)
// reads it and writes the caller's variables, or refuses the answer.
template <class Payload>
bool ParseOnSuccess(const uint8_t* answer, size_t received, int* status, Payload&& payload)
{
    Answer a;
    if (!Open(answer, received, a))
        return false;
    // With an error status payload is not called at all, so the caller's other variables keep
    // their values.
    if (a.head.status == 0 && !payload(a.payload, a.head))
        return false;
    Put(status, a.head.status);
    return true;
}

// The payload {u32 count, items}: itemsSize(reader at the items, count, size)
// gives the items' size in bytes or refuses them. The handle, the count and
// the items are written only when all are there.
template <class ItemsSize>
bool ParseCounted(const uint8_t* answer, size_t received, int* handle, int* count, void* out,
                  int* status, ItemsSize&& itemsSize)
{
    return ParseOnSuccess(answer, received, status, [&](CMessageReader& r, const AnswerHead& head) {
        uint32_t n = r.U32();
        size_t size = 0;
        if (!r.ok() || !itemsSize(r, n, size))
            return false;
        // itemsSize may have checked only the caller's capacity; Take makes sure that the items
        // were really received.
        const uint8_t* items = r.Take(size);
        if (!items)
            return false;
        Put(handle, static_cast<int>(head.handle));
        Put(count, static_cast<int>(n));
        // With a null out the handle and the count are still delivered and the items are dropped.
        if (size && out)
            std::memcpy(out, items, size);
        return true;
    });
}

// Items of itemSize bytes each, at most capacity of them.
auto FixedItems(size_t itemSize, size_t capacity)
{
    // Captured by value because the lambda runs after this function has returned. The count is
    // compared before the multiplication, which could wrap where size_t has 32 bits: 0x40000001
    // items of 4 bytes would give 4.
    return [=](CMessageReader&, uint32_t n, size_t& size) {
        if (n > capacity)
            return false;
        size = static_cast<size_t>(n) * itemSize;
        return true;
    };
}

}  // namespace

bool ParseObjectList(const uint8_t* answer, size_t received, int* handle, int* count,
                     uint32_t* list, size_t capacity, int* status)
{
    // A null list gets capacity 0, so only an answer with no entries is accepted then.
    return ParseCounted(answer, received, handle, count, list, status,
                        FixedItems(sizeof(uint32_t), list ? capacity : 0));
}

bool ParseHeaderList(const uint8_t* answer, size_t received, int* handle, int* count,
                     HeaderEntry* entries, size_t capacity, int* status)
{
    // Capacity arrives in bytes and is rounded down to whole entries.
    return ParseCounted(answer, received, handle, count, entries, status,
                        FixedItems(sizeof(HeaderEntry), capacity / sizeof(HeaderEntry)));
}

bool ParseFetch(const uint8_t* answer, size_t received, int* handle, int* count,
                LinkRecordBlock* block, size_t capacity, int* status)
{
    return ParseCounted(answer, received, handle, count, block, status,
                        [&](CMessageReader& r, uint32_t, size_t& size) {
                            // The block as long as its own total length says.
                            size = r.PeekU16(0);
                            // A failed peek returns 0, which would pass as an empty block, so ok
                            // must be tested too. The peek does not move the reader, so the copy
                            // begins with the length field. The count is passed on without being
                            // compared with the block.
                            return r.ok() && size <= capacity;
                        });
}

bool ParseValueList(const uint8_t* answer, size_t received, int* handle, int* count,
                    LinkValue* values, size_t capacity, int* status)
{
    // r.pos() counts from the start of the answer, so the sum points at the first value. Each
    // value uses up at least a header, so a huge count soon hits the limit. With 4-byte headers
    // and 11 bytes left, values of 3 and 0 bytes fit exactly and a third is refused.
    return ParseCounted(answer, received, handle, count, values, status,
                        [&](CMessageReader& r, uint32_t n, size_t& size) {
                            // The values as far as they were received, and at
                            // most what the caller's buffer holds.
                            return PackedListSize(answer + r.pos(), n, sizeof(LinkValue), 2,
                                                  std::min(capacity, r.remaining()), size);
                        });
}

bool ParseParameter(const uint8_t* answer, size_t received, LinkValue* value, size_t capacity,
                    int* status)
{
    return ParseOnSuccess(answer, received, status, [&](CMessageReader& r, const AnswerHead&) {
        // The value starts at the payload, so its length is at offset 2. Capacity must cover the
        // header as well as the data, and a failed peek is caught by the ok test below.
        const size_t size = sizeof(LinkValue) + r.PeekU16(2);
        if (!r.ok() || size > capacity)
            return false;
        const uint8_t* bytes = r.Take(size);
        if (!bytes)
            return false;
        if (value)
            std::memcpy(value, bytes, size);
        return true;
    });
}

}  // namespace linklib
