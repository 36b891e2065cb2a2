// The table's CSV stream as the record core sees it: a file opened for
// writing or reading and closed again. The CSV line format and the import
// live with the listed tables; they use a richer stream derived from this
// one (a table makes its stream with CRecordTable::CreateCsvStream).
#pragma once

#include <cstdio>
#include <string>

#include "records/FileSave.h"
#include "records/ResultCodes.h"

class CCsvStream {
public:
    CCsvStream() = default;
    CCsvStream(const CCsvStream&) = delete;
    CCsvStream& operator=(const CCsvStream&) = delete;
    virtual ~CCsvStream();

    // Open the path (closing any file still open); false when it cannot be
    // opened. A file opened for writing is written beside the path and takes
    // its place when it closes (CFileSave): a protected file is refused here.
    virtual bool OpenWrite(const std::string& path);
    virtual bool OpenRead(const std::string& path);
    // Close; RC_OK, or RC_CANNOT_CLOSE_FILE when buffered data could not be
    // written, RC_CANNOT_WRITE_FILE when the written file could not take the
    // path's place (the file there stays as it was). Closing a stream that
    // is not open is RC_OK.
    virtual ResultCode Close();

    bool IsOpen() const { return m_pFile != nullptr; }
    bool IsWriting() const { return m_bWriting; }
    const std::string& GetPath() const { return m_strPath; }
    // Writes raw text; false on a write error.
    bool WriteText(const std::string& text);
    // Reads one line without its CR LF; false at the end of the file.
    bool ReadLine(std::string& line);

protected:
    // Opens the save of the path and takes its temporary file as the stream's.
    bool BeginSave(const std::string& path);
    // After the stream's file closed: the save put in place when everything
    // was written, else dropped. RC_OK when no save was open.
    ResultCode FinishSave(bool written);

    std::FILE* m_pFile = nullptr;
    CFileSave m_save;
    bool m_bWriting = false;
    bool m_bWriteError = false;
    std::string m_strPath;
};
