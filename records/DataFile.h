// The table data file.
//
// Layout (little-endian, no padding):
//   u32 magic 368, u32 TableType, u32 N (member descriptions; read through
//   its low 16 bits), N x {u16 member id, u16 MemberType, u16 length},
//   u32 R (records), then R records, each holding for every description in
//   header order exactly that description's length in bytes (the member's
//   value as GetMember delivers it). An empty table is 16 + 6N bytes.
// Values are matched by member id when loading, so a file still loads after
// a member table has changed. CEditedTable::LoadFile / SaveFile use this
// class; a file's type is told by its content (GetFileDataType), never by
// its extension.
#pragma once

#include <cstdint>
#include <string>

#include "records/BinaryFile.h"
#include "records/FieldDesc.h"
#include "records/FileSave.h"
#include "records/ResultCodes.h"

class CEditedTable;

constexpr uint32_t kDataFileMagic = 368;
constexpr int kGraphicLogoType = 153;

class CDataFile {
public:
    bool OpenRead(const std::string& path) { return m_file.OpenRead(path); }
    bool Create(const std::string& path) { return m_file.Create(path); }
    bool Close() { return m_file.Close(); }
    CBinaryFile& File() { return m_file; }

    // From the start of the file: magic (short: 10012, other: 10014), type,
    // N, the descriptions (appended to `descs`), R. A short read is 10012.
    ResultCode ReadHeader(uint32_t& type, uint32_t& recordCount, CFieldDescArray& descs);
    ResultCode ReadFieldDesc(CFieldDesc* desc);
    ResultCode ReadData(uint16_t n, void* buffer);
    // Writes the header of the table; 10013 when a write failed.
    ResultCode WriteHeader(CEditedTable& table);
    ResultCode WriteFieldDesc(const CFieldDesc* desc);
    ResultCode WriteData(uint16_t n, const void* buffer);

private:
    bool ReadU32(uint32_t& v);
    bool ReadU16(uint16_t& v);
    bool WriteU32(uint32_t v);
    bool WriteU16(uint16_t v);

    CBinaryFile m_file;
};

// The type of a data file by its content: 153 for the graphical-logo
// bitmap, else the type in its header. 10010 / 10012 / 10014 on failure.
ResultCode GetFileDataType(const std::string& path, int& type);
// The graphical-logo bitmap test, reading from the start of the file.
bool IsLogoBitmap(CBinaryFile& file);

// The member descriptions of a header as the loader takes them: every one
// of a known MemberType, none of length 0 and no number longer than its type
// holds (texts and raw bytes of any length are cut by the record).
// RC_CANNOT_READ_FILE at the first that is not.
ResultCode CheckFieldDescs(const CFieldDescArray& descs);
// Types whose table holds its record whatever a file says: every table type
// but the list tables and the project (parameter sets, logos, requests, the
// financial report, the journal). Their files must hold a record. A number
// that is no table type holds nothing.
bool TypeKeepsRecord(int type);
// What LoadFile would refuse in the header of the file at the path for a
// table of the type, told before any table is touched: the header's read
// error, RC_CANNOT_READ_FILE for a description CheckFieldDescs refuses or a
// file without records for a type that keeps its record. The graphical logo
// is a bitmap: any other file of its type is RC_CANNOT_READ_FILE.
ResultCode CheckDataFileHeader(const std::string& path, int type);

// A project item's file facts.
struct DataFileInfo {
    std::string path;       // in
    int type = 0;           // out: the type in the header
    int validity = 0;       // out: 1 cannot be opened, 2 no magic, 0 otherwise
    std::string dateTime;   // out: modification time "%d.%m.%Y %H:%M"
};
ResultCode GetFileInfo(DataFileInfo& info);

// The part after the last backslash; the whole path when there is none or
// the only one is its first character.
std::string GetFileNameFromPath(const std::string& path);
