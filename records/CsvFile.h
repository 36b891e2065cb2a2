// CCsvFile: the text stream of the CSV export and import and of the
// time-named logs.
//
// Reading: a file is read line by line (CR LF, LF or a lone trailing CR all
// end a line); fields are cut off the current line one at a time.
// Writing: text collects in a buffer that is flushed on demand; a deferred
// stream creates its file only at the first flush that has text, so a log
// with nothing in it never exists. Message templates are filled through
// named placeholders ("%L", "%R", ...): WriteCtl(CSV_PLACEHOLDER), then the
// placeholder's name, then its value.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "records/CsvStream.h"

struct MemberValue;

// ReadCtl codes
enum : int {
    CSV_READ_FIELD = 1,        // the next ReadField cuts one field
    CSV_READ_REST_NEXT = 2,    // the next ReadField takes the whole buffer; read a line now
    CSV_READ_REST = 16,        // the next ReadField takes the whole buffer
    CSV_SAVE_LINE = 17,        // keep a copy of the buffer
    CSV_RESTORE_LINE = 18,     // put the copy back into the buffer
    CSV_SKIP_EMPTY = 19,       // read lines until one is not empty
};

// WriteCtl codes
enum : int {
    CSV_SEPARATOR = 1,         // append the separator
    CSV_END_LINE = 2,          // count a line, append CR LF
    CSV_FLUSH = 3,             // write the buffer to the file
    CSV_FLUSH_DISK = 4,        // as CSV_FLUSH, then flush the file
    CSV_PLACEHOLDER = 5,       // the next WriteText/WriteChar names a placeholder
    CSV_END_LINE_IF_TEXT = 19, // as CSV_END_LINE, only when the buffer has text
};

// GetStatus values
enum : int {
    CSV_OK = 0,
    CSV_NOTHING = 1,           // end of file, or no text left for a field
    CSV_WRONG = 2,             // wrong mode, unknown code, or a value dropped
    CSV_NO_PLACEHOLDER = 3,    // the named placeholder is not in the buffer
};

// Cuts the first field off line and returns it (quotes '"' or '\'' around a
// field are removed when the field is closed by the quote followed by ';').
std::string SplitCsvField(std::string& line);
// The same cut from position pos of line, which stays as it is; pos moves
// to the start of the rest (line.size() when nothing is left).
std::string SplitCsvFieldAt(const std::string& line, std::size_t& pos);

// A table's CSV stream (CRecordTable::CreateCsvStream of the listed tables).
// The file handle and path are the CCsvStream's; a deferred stream has no
// handle until its first flush.
class CCsvFile : public CCsvStream {
public:
    CCsvFile();
    ~CCsvFile() override;

    bool OpenWrite(const std::string& name) override { return OpenWrite(name, false); }
    bool OpenWrite(const std::string& name, bool deferred);
    bool OpenRead(const std::string& name) override;
    // Flushes and closes: RC_OK (also when nothing was open),
    // RC_CANNOT_CLOSE_FILE when text could not be written (the file at the
    // path stays as it was), or RC_CANNOT_WRITE_FILE when the written file
    // could not take the path's place. A file opened for writing (not a log)
    // is written beside its path and put in place here (CFileSave).
    ResultCode Close() override;
    // Closes and tells whether a file was open (or was created by the flush).
    bool CloseFile();

    // A time-named log in the current directory, created at its first flush.
    bool OpenLog();
    // Closes a log; a log that was created is shown through the log launcher
    // unless show is negative. Returns false when no file was ever created.
    bool CloseLog(int show);

    bool ReadLine();
    int GetStatus() const { return m_status; }
    int GetLineNumber() const { return m_lineNumber; }
    const std::string& GetFileName() const { return m_strPath; }
    bool IsWriteMode() const { return (m_openState & OPEN_WRITE) != 0; }
    bool IsReading() const { return (m_openState & OPEN_READ) != 0; }
    bool IsLog() const { return m_logMode != 0; }
    // The name of the file created by the last write stream ("" when none).
    const std::string& GetCreatedName() const { return m_createdName; }
    // The unflushed text (writing) or the rest of the current line (reading).
    std::string GetBuffer() const { return m_readPos ? m_buffer.substr(m_readPos) : m_buffer; }
    bool IsBufferEmpty() const { return m_readPos >= m_buffer.size(); }

    CCsvFile& ReadCtl(int code);
    CCsvFile& ReadField(std::string& out);

    CCsvFile& WriteText(const std::string& text);
    CCsvFile& WriteChar(char c);
    CCsvFile& WriteUInt(std::uint32_t value);
    CCsvFile& WriteInt(int value);
    CCsvFile& WriteMember(const MemberValue* value);
    CCsvFile& WriteCtl(int code);

    char GetSeparator() const { return m_separator; }
    char GetQuote() const { return m_quote; }

private:
    enum : std::uint8_t { OPEN_WRITE = 1, OPEN_READ = 2, OPEN_FILE = 4 };
    enum : std::uint8_t { PH_NONE = 0, PH_NAMING = 1, PH_FOUND = 2, PH_FILLED = 3, PH_MISSING = 4 };
    enum : int { READ_NONE = 0, READ_FIELD = 1, READ_REST = 2 };

    void ResetState();
    bool CreateForWriting();
    bool FlushBuffer(bool toDisk);
    void CloseHandle();
    bool ReadRawLine(std::string& out);
    void AppendValue(const std::string& text);
    void NamePlaceholder(const std::string& name);
    void ClearBuffer();

    std::uint8_t m_deferred = 0;
    std::uint8_t m_logMode = 0;
    std::uint8_t m_openState = 0;
    std::uint8_t m_placeholderState = PH_NONE;
    int m_placeholderPos = -1;
    int m_placeholderLen = -1;
    int m_lineNumber = 0;
    char m_separator = ';';
    char m_quote = '"';
    std::string m_buffer;
    std::string m_tail;
    std::string m_savedLine;
    std::uint8_t m_statusReset = 1;
    int m_status = CSV_NOTHING;

    int m_readMode = READ_NONE;
    std::size_t m_readPos = 0;          // reading: the rest of the line starts here
    bool m_bFlushError = false;
    ResultCode m_saveResult = RC_OK;   // how the last close put its file in place
    std::string m_createdName;
    // Reading: raw bytes read ahead of the current line.
    std::vector<char> m_in;
    std::size_t m_inPos = 0;
    std::size_t m_inLen = 0;
    bool m_eof = false;
    // Writing: the parts of the buffer that hold filled-in values
    // (offset, length). A placeholder is never looked for inside them, so
    // text from a user's file is never taken for a placeholder.
    std::vector<std::pair<std::size_t, std::size_t>> m_values;
};
