// Feeds arbitrary answers to the parsers that copy an answer into the
// caller's variables, one shape per selector value, with caller buffers of
// random capacity on heap allocations of exactly that size (so a write past
// the capacity is an overrun the sanitizer sees). An accepted answer must fit
// the capacity and the bytes received; a refused one must leave every
// variable and buffer as it was.
//
// Input: selector byte, two capacity bytes (little-endian), then the answer.
#include <cstdint>
#include <cstring>
#include <memory>

#include "linklib/LinkRequests.h"

#include "fuzz/FuzzRequire.h"

using namespace linklib;

namespace {

constexpr uint8_t kFill = 0xA5;
constexpr int kUntouched = -12345;

// A caller's buffer of exactly capacity bytes, filled with a pattern.
struct CallerBuffer {
    explicit CallerBuffer(size_t capacity)
        : size(capacity), bytes(capacity ? new uint8_t[capacity] : nullptr)
    {
        if (size)
            std::memset(bytes.get(), kFill, size);
    }
    bool Untouched() const
    {
        for (size_t i = 0; i < size; ++i)
            if (bytes[i] != kFill)
                return false;
        return true;
    }
    template <class T>
    T* As()
    {
        return reinterpret_cast<T*>(bytes.get());
    }
    size_t size;
    std::unique_ptr<uint8_t[]> bytes;
};

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Size of count values {u16 type, u16 length, bytes} at p.
size_t ValuesSize(const uint8_t* p, size_t count)
{
    size_t size = 0;
    for (size_t i = 0; i < count; ++i)
        size += 4 + Le16(p + size + 2);
    return size;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const uint8_t selector = data[0];
    const size_t capacity = Le16(data + 1) % (kMessageSize + 1);
    const uint8_t* answer = data + 3;
    const size_t received = size - 3;

    int handle = kUntouched, count = kUntouched, status = kUntouched;
    bool ok = false;
    switch (selector % 9) {
    case 0:
        ok = ParseHandleStatus(answer, received, &handle, &status);
        break;
    case 1:
        ok = ParseStatus(answer, received, &status);
        break;
    case 2: {
        CallerBuffer t1(LINK_TEXT_SIZE), t2(LINK_TEXT_SIZE);
        ok = ParseConnect(answer, received, t1.As<char>(), t2.As<char>(), &status);
        if (!ok)
            Require(t1.Untouched() && t2.Untouched());
        break;
    }
    case 3:
        ok = ParseOpened(answer, received, &handle, &status);
        break;
    case 4:
        ok = ParseHandleAndCount(answer, received, &handle, &count, &status);
        break;
    case 5: {
        const size_t entries = capacity / sizeof(uint32_t);
        CallerBuffer list(entries * sizeof(uint32_t));
        ok = ParseObjectList(answer, received, &handle, &count, list.As<uint32_t>(), entries,
                             &status);
        if (ok && status == 0)
            Require(count >= 0 && static_cast<size_t>(count) <= entries);
        if (!ok)
            Require(list.Untouched());
        break;
    }
    case 6: {
        CallerBuffer entries(capacity);
        ok = ParseHeaderList(answer, received, &handle, &count, entries.As<HeaderEntry>(),
                             capacity, &status);
        if (ok && status == 0)
            Require(count >= 0 && static_cast<size_t>(count) * sizeof(HeaderEntry) <= capacity);
        if (!ok)
            Require(entries.Untouched());
        break;
    }
    case 7: {
        CallerBuffer block(capacity);
        ok = ParseFetch(answer, received, &handle, &count, block.As<LinkRecordBlock>(), capacity,
                        &status);
        if (ok && status == 0)
            Require(received >= 22 && Le16(answer + 20) <= capacity);
        if (!ok)
            Require(block.Untouched());
        break;
    }
    case 8: {
        // Value lists and single parameter values share a selector: the
        // capacity byte's top bit picks one.
        CallerBuffer values(capacity);
        if (data[2] & 0x80) {
            ok = ParseParameter(answer, received, values.As<LinkValue>(), capacity, &status);
            if (ok && status == 0)
                Require(received >= 20 && 4u + Le16(answer + 18) <= capacity);
        } else {
            ok = ParseValueList(answer, received, &handle, &count, values.As<LinkValue>(),
                                capacity, &status);
            if (ok && status == 0 && count > 0 && !values.Untouched())
                Require(ValuesSize(values.bytes.get(), static_cast<size_t>(count)) <= capacity);
        }
        if (!ok)
            Require(values.Untouched());
        break;
    }
    }

    if (ok) {
        // The status always arrives; the header was there.
        Require(received >= kAnswerPayload);
        const int sent = static_cast<int>(uint32_t(answer[12]) | (uint32_t(answer[13]) << 8) |
                                          (uint32_t(answer[14]) << 16) |
                                          (uint32_t(answer[15]) << 24));
        Require(status == sent);
    } else {
        Require(handle == kUntouched && count == kUntouched && status == kUntouched);
    }
    return 0;
}
