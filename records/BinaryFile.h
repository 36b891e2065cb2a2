// A buffered binary file for the data-file format: whole reads and writes
// go through a 256 KiB buffer, so writing a table member by member costs no
// system call per member. Portable (C stdio underneath, unbuffered).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

class CBinaryFile {
public:
    CBinaryFile() = default;
    CBinaryFile(const CBinaryFile&) = delete;
    CBinaryFile& operator=(const CBinaryFile&) = delete;
    ~CBinaryFile() { Close(); }

    bool OpenRead(const std::string& path);
    // Creates or truncates the file for writing.
    bool Create(const std::string& path);
    // Takes a file already open for binary writing (a save's temporary file,
    // CFileSave::TakeFile) and writes it as Create would; false for null.
    bool Adopt(std::FILE* file);
    bool IsOpen() const { return m_pFile != nullptr; }

    // Reads up to n bytes; returns how many were read.
    size_t Read(void* dst, size_t n);
    bool ReadExact(void* dst, size_t n) { return Read(dst, n) == n; }
    bool Write(const void* src, size_t n);
    bool WriteZeros(size_t n);
    // Back to the start of a file opened for reading.
    bool Rewind();
    // Bytes left after the read position (files opened for reading).
    uint64_t Remaining() const { return m_nSize - m_nPos; }
    // Closes; false when buffered data could not be written or the close failed.
    bool Close();
    // True when any write failed so far.
    bool HasWriteError() const { return m_bWriteError; }

private:
    bool Flush();
    void AllocBuffer(size_t size);

    std::FILE* m_pFile = nullptr;
    bool m_bWriting = false;
    bool m_bWriteError = false;
    std::unique_ptr<uint8_t[]> m_buf;
    size_t m_nBufSize = 0;
    size_t m_nBufPos = 0;   // reading: next byte; writing: bytes held
    size_t m_nBufLen = 0;   // reading: bytes in the buffer
    uint64_t m_nSize = 0;   // reading: file size
    uint64_t m_nPos = 0;    // reading: logical position
};
