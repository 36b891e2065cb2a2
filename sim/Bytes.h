// Little-endian reading and writing for the simulator's messages and frames.
// The reader has a sticky error: after a read past the end every getter
// returns zero and ok() stays false, so a short request can never over-read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace sim {

using Bytes = std::vector<uint8_t>;

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    explicit Reader(const Bytes& b) : data_(b.data()), size_(b.size()) {}

    bool ok() const { return ok_; }
    size_t pos() const { return pos_; }
    size_t left() const { return ok_ ? size_ - pos_ : 0; }
    void seek(size_t p)
    {
        if (p > size_) ok_ = false;
        else pos_ = p;
    }

    uint8_t u8() { return static_cast<uint8_t>(get(1)); }
    uint16_t u16() { return static_cast<uint16_t>(get(2)); }
    uint32_t u32() { return static_cast<uint32_t>(get(4)); }
    int32_t i32() { return static_cast<int32_t>(get(4)); }

    // n raw bytes; empty (and the error set) when fewer are left.
    Bytes bytes(size_t n)
    {
        if (!need(n)) return Bytes();
        Bytes out(data_ + pos_, data_ + pos_ + n);
        pos_ += n;
        return out;
    }

private:
    bool need(size_t n)
    {
        if (!ok_ || size_ - pos_ < n) {
            ok_ = false;
            return false;
        }
        return true;
    }
    uint64_t get(size_t n)
    {
        if (!need(n)) return 0;
        uint64_t v = 0;
        for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(data_[pos_ + i]) << (8 * i);
        pos_ += n;
        return v;
    }

    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

inline void PutLE(Bytes& out, uint64_t v, size_t n)
{
    for (size_t i = 0; i < n; ++i) out.push_back(i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : 0);
}
inline void Put16(Bytes& out, uint32_t v) { PutLE(out, v, 2); }
inline void Put32(Bytes& out, uint32_t v) { PutLE(out, v, 4); }
inline void PutBytes(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }

inline void SetLE(Bytes& out, size_t at, uint64_t v, size_t n)
{
    if (out.size() < at + n) out.resize(at + n, 0);
    for (size_t i = 0; i < n; ++i) out[at + i] = i < 8 ? static_cast<uint8_t>(v >> (8 * i)) : 0;
}

// The unsigned little-endian number in up to eight bytes (more are cut).
inline uint64_t GetLE(const Bytes& b)
{
    uint64_t v = 0;
    for (size_t i = 0; i < b.size() && i < 8; ++i) v |= static_cast<uint64_t>(b[i]) << (8 * i);
    return v;
}

// The bytes of v, n long (little-endian, cut or zero-extended).
inline Bytes LE(uint64_t v, size_t n)
{
    Bytes b;
    PutLE(b, v, n);
    return b;
}

}  // namespace sim
