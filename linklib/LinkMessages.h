// Request and answer messages: command codes and a bounded little-endian
// writer and reader over a message buffer. Both have a sticky error: after a
// write or read that does not fit, every later one does nothing, and ok()
// stays false, so a request that would not fit in 1500 bytes is never sent
// and an answer is never read beyond the bytes received.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace linklib {

enum LinkCommand : uint32_t {
    kCmdConnect = 0,
    kCmdDisconnect = 1,
    kCmdOpenSet = 2,
    kCmdCloseSet = 3,
    kCmdClearSet = 4,
    kCmdSetFilter = 5,
    kCmdCreateObject = 6,
    kCmdReleaseObject = 7,
    kCmdSetHeader = 8,
    kCmdAddObject = 9,
    kCmdRemoveObject = 10,
    kCmdRemoveObjectByKey = 11,
    kCmdSaveChanges = 12,
    kCmdBindObject = 13,
    kCmdFetchHeader = 14,
    kCmdFetchFirst = 15,
    kCmdFetchLast = 16,
    kCmdFetchNext = 17,
    kCmdFetchPrev = 18,
    kCmdFetchDist = 19,
    kCmdFetchByValue = 20,
    kCmdGetCount = 21,
    kCmdOpenFunction = 1000,
    kCmdCloseFunction = 1001,
    kCmdExecuteFunction = 1002,
    kCmdQueryExecute = 1003,
    kCmdGetExecuteResult = 1004,
    kCmdGetRespCount = 1005,
    kCmdGetParameter = 2000,
    kCmdSetParameter = 2001,
};

// Answer header offsets.
constexpr size_t kAnswerHandle = 8;
constexpr size_t kAnswerStatus = 12;
constexpr size_t kAnswerPayload = 16;

class CMessageWriter {
public:
    CMessageWriter(uint8_t* buffer, size_t capacity) : m_buf(buffer), m_cap(capacity) {}

    void U16(uint32_t v) { uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)}; Bytes(b, 2); }
    void U32(uint32_t v)
    {
        uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
        Bytes(b, 4);
    }
    void Bytes(const void* p, size_t n)
    {
        if (!m_ok || n > m_cap - m_pos) {
            m_ok = false;
            return;
        }
        if (n)
            std::memcpy(m_buf + m_pos, p, n);
        m_pos += n;
    }
    // A text in a fixed field: NUL padded when shorter, cut when as long or longer.
    void Text(const char* text, size_t field)
    {
        size_t n = 0;
        if (text)
            while (n < field && text[n] != '\0')
                ++n;
        if (!m_ok || field > m_cap - m_pos) {
            m_ok = false;
            return;
        }
        std::memset(m_buf + m_pos, 0, field);
        if (n)
            std::memcpy(m_buf + m_pos, text, n);
        m_pos += field;
    }
    // Writes the total length into the first 4 bytes; 0 when it did not fit.
    size_t Finish()
    {
        if (!m_ok || m_pos < 4)
            return 0;
        uint32_t n = static_cast<uint32_t>(m_pos);
        m_buf[0] = uint8_t(n);
        m_buf[1] = uint8_t(n >> 8);
        m_buf[2] = uint8_t(n >> 16);
        m_buf[3] = uint8_t(n >> 24);
        return m_pos;
    }
    void Fail() { m_ok = false; }
    bool ok() const { return m_ok; }
    size_t size() const { return m_pos; }

private:
    uint8_t* m_buf;
    size_t m_cap;
    size_t m_pos = 0;
    bool m_ok = true;
};

class CMessageReader {
public:
    CMessageReader(const uint8_t* buffer, size_t size, size_t offset = 0)
        : m_buf(buffer), m_size(size), m_pos(offset), m_ok(offset <= size) {}

    uint32_t U16() { uint8_t b[2] = {}; Bytes(b, 2); return b[0] | (b[1] << 8); }
    uint32_t U32()
    {
        uint8_t b[4] = {};
        Bytes(b, 4);
        return uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
               (uint32_t(b[3]) << 24);
    }
    void Bytes(void* out, size_t n)
    {
        const uint8_t* p = Take(n);
        if (p && n)
            std::memcpy(out, p, n);
    }
    // Pointer to the next n bytes, nullptr (and the error) when they are not there.
    const uint8_t* Take(size_t n)
    {
        if (!m_ok || n > m_size - m_pos) {
            m_ok = false;
            return nullptr;
        }
        const uint8_t* p = m_buf + m_pos;
        m_pos += n;
        return p;
    }
    // Peeks a u16 at relative offset without moving; 0 and the error when absent.
    uint32_t PeekU16(size_t rel)
    {
        if (!m_ok || m_pos > m_size || rel + 2 > m_size - m_pos) {
            m_ok = false;
            return 0;
        }
        return m_buf[m_pos + rel] | (m_buf[m_pos + rel + 1] << 8);
    }
    bool ok() const { return m_ok; }
    size_t pos() const { return m_pos; }
    size_t remaining() const { return m_ok && m_pos <= m_size ? m_size - m_pos : 0; }

private:
    const uint8_t* m_buf;
    size_t m_size;
    size_t m_pos;
    bool m_ok;
};

// Total size of a list of count items of {header of headerSize bytes whose
// u16 at lengthOffset is the length of the bytes that follow}, packed back to
// back, read from list; false when it would exceed limit bytes.
bool PackedListSize(const uint8_t* list, size_t count, size_t headerSize, size_t lengthOffset,
                    size_t limit, size_t& size);

}  // namespace linklib
