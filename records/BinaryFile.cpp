/*
 * Reads or writes one binary file through a single buffer that the class manages itself, so stdio
 * runs unbuffered underneath. An open closes the previous file and sets the mode; Read then
 * refills the buffer as it empties, while Write collects bytes that Flush sends out when the
 * full-size buffer overflows or the file closes. A write error stays recorded until the next
 * successful open, so a caller may write a whole file and check just the result of Close.
 */
#include "records/BinaryFile.h"

#include <cstring>

namespace {
constexpr size_t kBufSize = 256 * 1024;
constexpr size_t kMinBufSize = 4 * 1024;
}

// A change of size discards the old bytes, which is why Write enlarges its buffer by itself
// instead of calling this.
void CBinaryFile::AllocBuffer(size_t size)
{
    if (m_nBufSize != size || !m_buf) {
        m_buf.reset(new uint8_t[size]);   // not zeroed: only written bytes are read
        m_nBufSize = size;
    }
}

bool CBinaryFile::OpenRead(const std::string& path)
{
    Close();
    m_pFile = std::fopen(path.c_str(), "rb");
    if (!m_pFile)
        return false;
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
    m_bWriting = false;
    m_bWriteError = false;
    m_nBufPos = m_nBufLen = 0;
    m_nPos = 0;
    m_nSize = 0;
    if (std::fseek(m_pFile, 0, SEEK_END) == 0) {
#ifdef _WIN32
        long long end = _ftelli64(m_pFile);
#else
        long long end = static_cast<long long>(ftello(m_pFile));
#endif
        if (end > 0)
            m_nSize = static_cast<uint64_t>(end);
    }
    std::fseek(m_pFile, 0, SEEK_SET);
    // A small file needs no large buffer.
    size_t want = m_nSize < kBufSize ? static_cast<size_t>(m_nSize) : kBufSize;
    // A 100-byte file gets 4 KiB, a 100 KiB file exactly 100 KiB and a 10 MiB file 256 KiB. A file
    // whose size could not be found counts as 0 and gets the minimum.
    AllocBuffer(want < kMinBufSize ? kMinBufSize : want);
    return true;
}

bool CBinaryFile::Create(const std::string& path)
{
    return Adopt(std::fopen(path.c_str(), "wb"));
}

// Ownership of the handle passes here: Close will fclose it. The previous file is closed even when
// the new handle is null.
bool CBinaryFile::Adopt(std::FILE* file)
{
    Close();
    m_pFile = file;
    if (!m_pFile)
        return false;
    std::setvbuf(m_pFile, nullptr, _IONBF, 0);
    m_bWriting = true;
    m_bWriteError = false;
    AllocBuffer(kMinBufSize);   // grows to kBufSize as a large file is written
    m_nBufPos = m_nBufLen = 0;
    return true;
}

size_t CBinaryFile::Read(void* dst, size_t n)
{
    if (!m_pFile || m_bWriting)
        return 0;
    uint8_t* out = static_cast<uint8_t*>(dst);
    size_t done = 0;
    while (done < n) {
        if (m_nBufPos == m_nBufLen) {
            size_t want = n - done;
            // The buffer is empty at this point, so going around it cannot skip or reorder bytes.
            if (want >= m_nBufSize) {
                // Large reads go straight to the caller's buffer.
                size_t got = std::fread(out + done, 1, want, m_pFile);
                done += got;
                m_nPos += got;
                break;
            }
            m_nBufLen = std::fread(m_buf.get(), 1, m_nBufSize, m_pFile);
            m_nBufPos = 0;
            if (m_nBufLen == 0)
                break;
        }
        size_t take = m_nBufLen - m_nBufPos;
        if (take > n - done)
            take = n - done;
        std::memcpy(out + done, m_buf.get() + m_nBufPos, take);
        m_nBufPos += take;
        done += take;
        m_nPos += take;
    }
    // A file that grew after it was opened can yield more than m_nSize bytes; raising the size
    // keeps the unsigned subtraction in Remaining from wrapping.
    if (m_nPos > m_nSize)
        m_nSize = m_nPos;
    return done;
}

bool CBinaryFile::Rewind()
{
    if (!m_pFile || m_bWriting)
        return false;
    m_nBufPos = m_nBufLen = 0;
    m_nPos = 0;
    return std::fseek(m_pFile, 0, SEEK_SET) == 0;
}

bool CBinaryFile::Flush()
{
    if (!m_pFile || !m_bWriting || m_nBufPos == 0)
        return !m_bWriteError;
    if (std::fwrite(m_buf.get(), 1, m_nBufPos, m_pFile) != m_nBufPos)
        m_bWriteError = true;
    // The buffer counts as empty even after a short write; m_bWriteError keeps the loss on record.
    m_nBufPos = 0;
    return !m_bWriteError;
}

bool CBinaryFile::Write(const void* src, size_t n)
{
    if (!m_pFile || !m_bWriting) {
        m_bWriteError = true;
        return false;
    }
    const uint8_t* in = static_cast<const uint8_t*>(src);
    while (n) {
        if (m_nBufPos == m_nBufSize) {
            // The buffer grows from 4 to 16, 64 and 256 KiB before anything is written, so a file
            // of up to 256 KiB goes out in one fwrite from Close.
            if (m_nBufSize < kBufSize) {
                std::unique_ptr<uint8_t[]> bigger(new uint8_t[m_nBufSize * 4]);
                std::memcpy(bigger.get(), m_buf.get(), m_nBufPos);
                m_buf = std::move(bigger);
                m_nBufSize *= 4;
            } else if (!Flush()) {
                return false;
            }
        }
        size_t take = m_nBufSize - m_nBufPos;
        if (take > n)
            take = n;
        std::memcpy(m_buf.get() + m_nBufPos, in, take);
        m_nBufPos += take;
        in += take;
        n -= take;
    }
    return !m_bWriteError;
}

bool CBinaryFile::WriteZeros(size_t n)
{
    static const uint8_t kZeros[256] = {};
    while (n) {
        size_t take = n < sizeof kZeros ? n : sizeof kZeros;
        if (!Write(kZeros, take))
            return false;
        n -= take;
    }
    return true;
}

bool CBinaryFile::Close()
{
    // Closing again is harmless, which the destructor and the open methods rely on.
    if (!m_pFile)
        return true;
    bool ok = true;
    if (m_bWriting)
        ok = Flush();
    if (std::fclose(m_pFile) != 0)
        ok = false;
    m_pFile = nullptr;
    m_buf.reset();
    m_nBufSize = 0;
    if (m_bWriting && m_bWriteError)
        ok = false;
    return ok;
}
