// Reading one CSV line into a record, with the import log's messages.
//
// Log messages (string ids): 10500 wrong record number, 10501 record number
// out of range, 10503 the heading of a line's member errors, 10504 value out
// of range, 10505 bad value, 10506 the raw line, 10507 attribute not found,
// 10508 error reading an attribute. Their placeholders: %L line number,
// %R record text, %v value, %a member caption, %n member number, %D line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/CsvExport.h"
#include "resources/SharedIds.h"

class CCsvFile;

using StringLoader = std::function<std::string(uint32_t id)>;

// Longest field accepted for a member that is not a text: no number needs
// more characters, and a longer one is refused as a bad value.
constexpr std::size_t kMaxNumberField = 64;

struct CsvImportLog {
    CCsvFile& csv;          // the CSV being read (line number, saved line)
    CCsvFile& log;          // the time-named import log
    StringLoader load;      // message texts by string id

    // Logs message id with %R and %L unless the record text is empty and
    // force is false. Empties recordText. True when the log took the line.
    bool RecordError(uint32_t id, std::string& recordText, bool force);
    // Logs message id with %v, %a and %n.
    bool MemberError(uint32_t id, const std::string& value, const std::string& caption, int memberNumber);
    // Logs message 10506 with %L and the whole saved line as %D.
    bool LineData();
};

// Reads the current CSV line into a record through setMember. False when the
// line is empty (nothing logged) or a member that must be imported was
// refused (the line is not imported); true otherwise, also when optional
// members were refused or missing (they are logged).
bool ReadCsvRecordLine(CsvImportLog& io, const std::vector<CsvColumn>& columns,
                       const MemberSetter& setMember);
