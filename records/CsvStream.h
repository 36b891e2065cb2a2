// The table's CSV stream as the record core sees it: a file opened for
// writing or reading and closed again. The CSV line format and the import
// live with the listed tables; they use a richer stream derived from this
// one (a table makes its stream with CRecordTable::CreateCsvStream).
#pragma once

#include <cstdio>
#include <string>

#include "records/ResultCodes.h"

class CCsvStream {
public:
    CCsvStream() = default;
    CCsvStream(const CCsvStream&) = delete;
    CCsvStream& operator=(const CCsvStream&) = delete;
    virtual ~CCsvStream();

    // Open the path (closing any file still open); false when it cannot be opened.
    virtual bool OpenWrite(const std::string& path);
    virtual bool OpenRead(const std::string& path);
    // Close; RC_OK, or RC_CANNOT_CLOSE_FILE when buffered data could not be
    // written. Closing a stream that is not open is RC_OK.
    virtual ResultCode Close();

    bool IsOpen() const { return m_pFile != nullptr; }
    bool IsWriting() const { return m_bWriting; }
    const std::string& GetPath() const { return m_strPath; }
    // Writes raw text; false on a write error.
    bool WriteText(const std::string& text);
    // Reads one line without its CR LF; false at the end of the file.
    bool ReadLine(std::string& line);

protected:
    std::FILE* m_pFile = nullptr;
    bool m_bWriting = false;
    bool m_bWriteError = false;
    std::string m_strPath;
};
