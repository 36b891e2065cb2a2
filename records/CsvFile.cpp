/*
 * Reads and writes semicolon-separated text, one open stream at a time, and also writes log files.
 * When writing, text gathers in m_buffer, where named placeholders can still be filled in, until
 * FlushBuffer sends it to the file; a deferred stream creates its file at that moment. When
 * reading, m_buffer holds the current line and m_readPos the next field, and ReadCtl must choose
 * what the following ReadField takes. Calls can be chained, but m_status shows the outcome of the
 * last one only.
 */
#include "records/CsvFile.h"

#include "records/LogFile.h"

#include <cerrno>
#include <cstring>

namespace {

const std::size_t kReadChunk = 64 * 1024;
const int kMaxLogVariants = 100;

} // namespace

// Returns the field at pos and moves pos behind its separator, never past the end of the line.
// "ab;cd" gives "ab" and pos 3. After "ab;" pos is at the end, so an empty last field looks the
// same as no field.
std::string SplitCsvFieldAt(const std::string& line, std::size_t& pos)
{
    if (pos >= line.size()) {
        pos = line.size();
        return std::string();
    }
    const char* p = line.data() + pos;
    const std::size_t n = line.size() - pos;

    // A field opened by a quote mark and closed by the same mark followed by ';'.
    if (n > 1 && (p[0] == '"' || p[0] == '\'')) {
        const char mark = p[0];
        // Only a mark directly followed by ';' closes the field, so other marks and semicolons
        // inside are kept as they are. In "a;b";c with the marks in the text, the close is found
        // at i = 4, the field is a;b and pos becomes 6.
        for (std::size_t i = 1; i + 1 < n; ++i) {
            if (p[i] == mark && p[i + 1] == ';') {
                std::string field(p + 1, i - 1);
                pos = i + 2 < n ? pos + i + 2 : line.size();
                return field;
            }
        }
    }
    // The whole rest of the line between quote marks.
    if (n > 1 && ((p[0] == '"' && p[n - 1] == '"') || (p[0] == '\'' && p[n - 1] == '\''))) {
        pos = line.size();
        return std::string(p + 1, n - 2);
    }
    // A field whose opening mark is never closed is split here as plain text, and the mark stays
    // in it.
    const void* semi = std::memchr(p, ';', n);
    if (!semi) {
        pos = line.size();
        return std::string(p, n);
    }
    const std::size_t d = static_cast<std::size_t>(static_cast<const char*>(semi) - p);
    std::string field(p, d);
    pos = d + 1 < n ? pos + d + 1 : line.size();
    return field;
}

// Removes the field and its separator from the line itself, so repeated calls walk through it.
std::string SplitCsvField(std::string& line)
{
    std::size_t pos = 0;
    std::string field = SplitCsvFieldAt(line, pos);
    line.erase(0, pos);
    return field;
}

CCsvFile::CCsvFile() = default;

CCsvFile::~CCsvFile()
{
    // Closing a log with 0 also opens it in the viewer; -1 would close it silently.
    if (m_logMode)
        CloseLog(0);
    else
        CloseFile();
}

// Does not close the file, so the handle must be closed or taken care of first. m_bWriting,
// m_bFlushError, m_saveResult, m_createdName and m_status are left alone, because callers still
// use some of them after the reset.
void CCsvFile::ResetState()
{
    m_deferred = 0;
    m_logMode = 0;
    m_openState = 0;
    m_placeholderState = PH_NONE;
    m_placeholderPos = -1;
    m_placeholderLen = -1;
    m_lineNumber = 0;
    m_strPath.clear();
    ClearBuffer();
    m_tail.clear();
    m_savedLine.clear();
    m_statusReset = 1;
    m_readMode = READ_NONE;
    m_in.clear();
    m_inPos = m_inLen = 0;
    m_eof = false;
}

void CCsvFile::ClearBuffer()
{
    m_buffer.clear();
    m_readPos = 0;
    // The ranges in m_values are positions in m_buffer and mean nothing once it is cleared.
    m_values.clear();
}

void CCsvFile::CloseHandle()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

bool CCsvFile::OpenWrite(const std::string& name, bool deferred)
{
    // A log still open is closed without showing it, as the caller is moving on to another file.
    if (m_logMode)
        CloseLog(-1);
    else
        Close();
    ResetState();
    m_strPath = name;
    m_createdName.clear();
    m_deferred = deferred ? 1 : 0;
    m_bWriting = true;
    m_bFlushError = false;
    // A deferred stream skips creation, so one that never gets any text leaves no file behind.
    if (!deferred && !CreateForWriting()) {
        ResetState();
        m_status = CSV_WRONG;
        return false;
    }
    m_openState |= OPEN_WRITE;
    m_status = CSV_OK;
    return true;
}

// Creates the file once; later calls find the handle and succeed at once. The name that was really
// used ends up in m_strPath and m_createdName.
bool CCsvFile::CreateForWriting()
{
    if (m_pFile)
        return true;
    if (m_logMode) {
        // Two logs started in the same second must not overwrite each other:
        // the later one takes the next free variant of the name.
        for (int attempt = 0; attempt < kMaxLogVariants; ++attempt) {
            std::string name = LogNameVariant(m_strPath, attempt);
            m_pFile = CreateNewFile(name);
            if (m_pFile) {
                // CloseLog hands this path to the viewer, so it must be the variant that was
                // created.
                m_strPath = name;
                break;
            }
            // Another name helps only when this one is taken; any other error ends the search.
            if (errno != EEXIST)
                break;
        }
    } else if (!BeginSave(m_strPath)) {
        m_pFile = nullptr;
    }
    if (!m_pFile)
        return false;
    m_openState |= OPEN_FILE;
    m_createdName = m_strPath;
    return true;
}

bool CCsvFile::OpenRead(const std::string& name)
{
    if (m_logMode)
        CloseLog(-1);
    else
        Close();
    ResetState();
    m_bWriting = false;
    m_bFlushError = false;
    m_pFile = std::fopen(name.c_str(), "rb");
    if (!m_pFile) {
        m_status = CSV_WRONG;
        return false;
    }
    m_strPath = name;
    m_openState = OPEN_READ | OPEN_FILE;
    m_in.resize(kReadChunk);
    m_status = CSV_OK;
    return true;
}

bool CCsvFile::CloseFile()
{
    // This must come before the test of m_pFile, since a deferred stream may have no handle until
    // its text is flushed. If creation fails here, the error flag lets Close report it although no
    // file exists.
    if (IsWriteMode() && !m_buffer.empty() && !FlushBuffer(true))
        m_bFlushError = true;      // a deferred stream creates its file here
    if (!m_pFile) {
        ResetState();
        return false;
    }
    if (IsWriteMode() && std::fflush(m_pFile) != 0)
        m_bFlushError = true;
    const bool writing = IsWriteMode();
    if (std::fclose(m_pFile) != 0 && writing)
        m_bFlushError = true;
    m_pFile = nullptr;
    // FinishSave runs after fclose, so that a failure to write out the last bytes is already
    // counted.
    m_saveResult = FinishSave(!m_bFlushError);
    ResetState();
    return true;
}

ResultCode CCsvFile::Close()
{
    // Taken before CloseFile, which resets the open state.
    const bool wasWriting = IsWriteMode();
    m_saveResult = RC_OK;
    CloseFile();
    // The flag also remembers a failed write from an earlier flush. Such a failure takes
    // precedence over the result of FinishSave.
    const bool failed = wasWriting && m_bFlushError;
    m_bFlushError = false;
    if (failed)
        return RC_CANNOT_CLOSE_FILE;
    return wasWriting ? m_saveResult : RC_OK;
}

bool CCsvFile::OpenLog()
{
    if (m_logMode)
        CloseLog(0);
    // The file is created at the first flush, not here, so a log without entries leaves none.
    std::string name = MakeLogName();
    if (!OpenWrite(name, true))
        return false;
    // Set after OpenWrite, whose ResetState would clear it, and before the first flush, where
    // CreateForWriting uses it to pick a free name.
    m_logMode = 1;
    return true;
}

bool CCsvFile::CloseLog(int show)
{
    const bool wasWriting = IsWriteMode();
    if (wasWriting && !m_buffer.empty())
        FlushBuffer(true);
    // Nothing was logged or the file could not be created, so there is nothing to show.
    if (wasWriting && !m_pFile) {
        ResetState();
        return false;
    }
    if (!m_pFile) {
        ResetState();
        return false;
    }
    // Copied because ResetState clears m_strPath, while the viewer starts only after the handle is
    // closed.
    std::string name = m_strPath;
    if (wasWriting)
        std::fflush(m_pFile);
    CloseHandle();
    ResetState();
    if (wasWriting && show >= 0)
        LaunchLogViewer(name);
    return true;
}

// Collects one line from the read chunks; a line longer than a chunk is put together over several
// passes. The last line counts even without a line end.
bool CCsvFile::ReadRawLine(std::string& out)
{
    out.clear();
    // Tells an empty line, which is a result, from the end of the file, which is not.
    bool any = false;
    for (;;) {
        if (m_inPos >= m_inLen) {
            if (m_eof || !m_pFile)
                break;
            m_inLen = std::fread(m_in.data(), 1, m_in.size(), m_pFile);
            m_inPos = 0;
            if (m_inLen == 0) {
                m_eof = true;
                break;
            }
        }
        const char* start = m_in.data() + m_inPos;
        const void* nl = std::memchr(start, '\n', m_inLen - m_inPos);
        if (nl) {
            std::size_t len = static_cast<const char*>(nl) - start;
            out.append(start, len);
            m_inPos += len + 1;
            any = true;
            break;
        }
        out.append(start, m_inLen - m_inPos);
        m_inPos = m_inLen;
        any = true;
    }
    if (!any)
        return false;
    // A line ends with CR LF or LF; a CR left at the end belongs to the line end.
    if (!out.empty() && out.back() == '\r')
        out.pop_back();
    return true;
}

bool CCsvFile::ReadLine()
{
    if (!IsReading()) {
        m_status = CSV_NOTHING;
        return false;
    }
    // Taken back at the end of the file, so the number stays that of the last line read.
    ++m_lineNumber;
    std::string line;
    if (!ReadRawLine(line)) {
        --m_lineNumber;
        m_buffer.clear();
        m_readPos = 0;
        m_status = CSV_NOTHING;
        return false;
    }
    m_buffer.swap(line);
    m_readPos = 0;
    m_status = CSV_OK;
    return true;
}

CCsvFile& CCsvFile::ReadCtl(int code)
{
    if (!IsReading()) {
        m_status = CSV_WRONG;
        return *this;
    }
    switch (code) {
    case CSV_READ_FIELD:
        m_readMode = READ_FIELD;
        m_status = CSV_OK;
        break;
    case CSV_READ_REST_NEXT:
        m_readMode = READ_REST;
        // At the end of the file the buffer is left empty, and the next ReadField reports
        // CSV_NOTHING.
        ReadLine();
        break;
    case CSV_READ_REST:
        m_readMode = READ_REST;
        m_status = CSV_OK;
        break;
    case CSV_SAVE_LINE:
        // Saves only the unread part. substr would throw for a position past the end, which
        // SplitCsvFieldAt rules out.
        m_savedLine = m_buffer.substr(m_readPos);
        m_status = CSV_OK;
        break;
    case CSV_RESTORE_LINE:
        // The saved text is kept, so it can be restored repeatedly. The file position and line
        // number do not go back.
        m_buffer = m_savedLine;
        m_readPos = 0;
        m_status = CSV_OK;
        break;
    case CSV_SKIP_EMPTY:
        // Drops the current line and stops at the first line with any character, so ";;" is not
        // skipped.
        while (ReadLine() && m_buffer.size() <= m_readPos) {
        }
        break;
    default:
        m_status = CSV_WRONG;
        break;
    }
    return *this;
}

CCsvFile& CCsvFile::ReadField(std::string& out)
{
    if (!IsReading()) {
        m_status = CSV_WRONG;
        return *this;
    }
    const int mode = m_readMode;
    // A mode serves one read: without a new ReadCtl the next call reports CSV_WRONG and leaves out
    // unchanged.
    m_readMode = READ_NONE;
    // Tested before the split moves m_readPos; this is what tells an empty field (CSV_OK) from no
    // field left (CSV_NOTHING).
    const bool empty = m_readPos >= m_buffer.size();
    if (mode == READ_FIELD) {
        m_status = empty ? CSV_NOTHING : CSV_OK;
        out = SplitCsvFieldAt(m_buffer, m_readPos);
    } else if (mode == READ_REST) {
        m_status = empty ? CSV_NOTHING : CSV_OK;
        out = empty ? std::string() : m_buffer.substr(m_readPos);
        m_buffer.clear();
        m_readPos = 0;
    } else {
        m_status = CSV_WRONG;
    }
    return *this;
}

// Looks up the placeholder to be filled by the next value. Text that came in as a value is passed
// over, so data that happens to contain a placeholder name is not replaced.
void CCsvFile::NamePlaceholder(const std::string& name)
{
    // The first occurrence that lies wholly in template text.
    std::size_t from = 0;
    for (;;) {
        std::size_t p = m_buffer.find(name, from);
        if (p == std::string::npos || name.empty())
            break;
        bool inValue = false;
        for (const auto& v : m_values) {
            // Any overlap counts: a name at 5 to 6 and a value at 6 to 8 meet, since 5 < 9 and 7 >
            // 6. The search then goes on from 6, so overlapping occurrences are not missed.
            if (p < v.first + v.second && p + name.size() > v.first) {
                inValue = true;
                break;
            }
        }
        if (!inValue) {
            m_placeholderState = PH_FOUND;
            m_placeholderPos = static_cast<int>(p);
            m_placeholderLen = static_cast<int>(name.size());
            m_status = CSV_OK;
            return;
        }
        from = p + 1;
    }
    m_placeholderState = PH_MISSING;
    m_placeholderPos = -1;
    m_placeholderLen = -1;
    m_status = CSV_NO_PLACEHOLDER;
}

// Fills the placeholder found before, or appends when none was named. With "a %1 b" and the value
// "xyz", position 2 and length 2 give "a xyz b", and the range (2, 3) is recorded.
void CCsvFile::AppendValue(const std::string& text)
{
    if (m_placeholderState == PH_FOUND) {
        const std::size_t pos = static_cast<std::size_t>(m_placeholderPos);
        const std::size_t len = static_cast<std::size_t>(m_placeholderLen);
        m_placeholderState = PH_FILLED;
        m_tail = m_buffer.substr(pos + len);
        m_buffer.erase(pos);
        m_buffer += text;
        m_buffer += m_tail;
        m_tail.clear();
        // Values after the placeholder move with the tail.
        for (auto& v : m_values) {
            // In that example a value that began at 5 now begins at 5 + 3 - 2 = 6. Values before
            // the placeholder keep their place.
            if (v.first >= pos + len)
                v.first = v.first + text.size() - len;
        }
        m_values.emplace_back(pos, text.size());
        m_placeholderState = PH_NONE;
        m_placeholderPos = m_placeholderLen = -1;
        m_status = CSV_OK;
        return;
    }
    if (m_placeholderState == PH_MISSING) {
        // The value of a placeholder that is not there is dropped.
        m_placeholderState = PH_NONE;
        m_status = CSV_WRONG;
        return;
    }
    // Plain text is not recorded in m_values, so placeholders inside it can be found later. This
    // is how a template gets into the buffer.
    m_buffer += text;
    m_status = CSV_OK;
}

// After CSV_PLACEHOLDER the first text is the name and the second its value.
CCsvFile& CCsvFile::WriteText(const std::string& text)
{
    if (!IsWriteMode()) {
        m_status = CSV_WRONG;
        return *this;
    }
    if (m_placeholderState == PH_NAMING)
        NamePlaceholder(text);
    else
        AppendValue(text);
    return *this;
}

CCsvFile& CCsvFile::WriteChar(char c)
{
    if (!IsWriteMode()) {
        m_status = CSV_WRONG;
        return *this;
    }
    if (m_placeholderState == PH_NAMING) {
        // A placeholder named by one character has a percent sign in the template: '1' stands for
        // "%1".
        const char name[3] = {'%', c, 0};
        NamePlaceholder(name);
    } else {
        AppendValue(std::string(1, c));
    }
    return *this;
}

CCsvFile& CCsvFile::WriteUInt(std::uint32_t value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%lu", static_cast<unsigned long>(value));
    if (!IsWriteMode()) {
        m_status = CSV_WRONG;
        return *this;
    }
    AppendValue(buf);
    return *this;
}

CCsvFile& CCsvFile::WriteInt(int value)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    if (!IsWriteMode()) {
        m_status = CSV_WRONG;
        return *this;
    }
    AppendValue(buf);
    return *this;
}

// After a flush the text can no longer be changed, so placeholders must be filled before it. An
// empty buffer creates no file.
bool CCsvFile::FlushBuffer(bool toDisk)
{
    if (!m_buffer.empty()) {
        if (!m_pFile && m_deferred && !CreateForWriting()) {
            m_status = CSV_WRONG;
            return false;
        }
        if (!m_pFile) {
            m_status = CSV_WRONG;
            return false;
        }
        // On failure the buffer is kept, and m_bFlushError makes a later Close report the error.
        if (std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_pFile) != m_buffer.size()) {
            m_bFlushError = true;
            m_status = CSV_WRONG;
            return false;
        }
        ClearBuffer();
    }
    if (toDisk && m_pFile)
        std::fflush(m_pFile);
    m_status = CSV_OK;
    return true;
}

CCsvFile& CCsvFile::WriteCtl(int code)
{
    if (!IsWriteMode()) {
        m_status = CSV_WRONG;
        return *this;
    }
    // Any other control code ends a placeholder that was named but not filled, so the next value
    // is appended instead.
    if (code != CSV_PLACEHOLDER) {
        m_placeholderState = PH_NONE;
        m_placeholderPos = m_placeholderLen = -1;
    }
    switch (code) {
    case CSV_SEPARATOR:
        m_buffer += m_separator;
        m_status = CSV_OK;
        break;
    case CSV_END_LINE:
        ++m_lineNumber;
        m_buffer += "\r\n";
        m_status = CSV_OK;
        break;
    case CSV_FLUSH:
        FlushBuffer(false);
        break;
    case CSV_FLUSH_DISK:
        FlushBuffer(true);
        break;
    case CSV_PLACEHOLDER:
        m_placeholderState = PH_NAMING;
        m_status = CSV_OK;
        break;
    case CSV_END_LINE_IF_TEXT:
        // The test covers all unflushed text, not just the current line, so it avoids blank lines
        // only when each line is flushed. A line of empty fields still holds its separators and is
        // ended.
        if (!m_buffer.empty()) {
            ++m_lineNumber;
            m_buffer += "\r\n";
        }
        m_status = CSV_OK;
        break;
    default:
        m_status = CSV_WRONG;
        break;
    }
    return *this;
}
