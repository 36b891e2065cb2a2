/*
 * Keeps one C file handle for either reading or writing. Reading uses the path itself, while
 * writing goes to the temporary file that m_save hands over. A failed write is remembered in
 * m_bWriteError, and Close uses it to decide whether FinishSave commits or discards the save.
 */
#include "records/CsvStream.h"

CCsvStream::~CCsvStream()
{
    // In a destructor this runs CCsvStream's own Close, not an override, so a derived stream must
    // flush its text in its own destructor.
    Close();
}

bool CCsvStream::BeginSave(const std::string& path)
{
    if (m_save.Begin(path) != RC_OK)
        return false;
    m_pFile = m_save.TakeFile();
    return m_pFile != nullptr;
}

ResultCode CCsvStream::FinishSave(bool written)
{
    if (!m_save.IsActive())
        return RC_OK;
    if (!written) {
        m_save.Discard();
        return RC_CANNOT_CLOSE_FILE;
    }
    return m_save.Commit() ? RC_OK : RC_CANNOT_WRITE_FILE;
}

bool CCsvStream::OpenWrite(const std::string& path)
{
    Close();
    BeginSave(path);
    m_bWriting = true;
    m_bWriteError = false;
    m_strPath = path;
    return m_pFile != nullptr;
}

bool CCsvStream::OpenRead(const std::string& path)
{
    Close();
    m_pFile = std::fopen(path.c_str(), "rb");
    m_bWriting = false;
    m_bWriteError = false;
    m_strPath = path;
    return m_pFile != nullptr;
}

ResultCode CCsvStream::Close()
{
    if (!m_pFile)
        return RC_OK;
    // fclose writes out what the C library still buffers, so its failure counts as a failed write.
    bool ok = std::fclose(m_pFile) == 0;
    m_pFile = nullptr;
    if (!m_bWriting)
        return RC_OK;
    return FinishSave(ok && !m_bWriteError);
}

bool CCsvStream::WriteText(const std::string& text)
{
    if (!m_pFile || !m_bWriting)
        return false;
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), m_pFile) != text.size()) {
        m_bWriteError = true;
        return false;
    }
    return true;
}

bool CCsvStream::ReadLine(std::string& line)
{
    line.clear();
    if (!m_pFile || m_bWriting)
        return false;
    int c;
    bool any = false;
    while ((c = std::fgetc(m_pFile)) != EOF) {
        any = true;
        if (c == '\n')
            break;
        line += static_cast<char>(c);
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // A blank line gives true with an empty text; false means that not even a line end was read.
    return any;
}
