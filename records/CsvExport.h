// CSV columns of a table and the writing of one record line.
//
// The columns are taken by position: the i-th descriptor of the table is
// paired with the i-th attribute of the register model's list. A column is
// written when its descriptor is active and the attribute's Export is on,
// read when the descriptor is active and its Import is on. Only positions
// that exist in both lists count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/FieldDesc.h"
#include "records/MemberValue.h"

class CCsvFile;

struct CsvColumn {
    int index = 0;              // position in the descriptor and attribute lists
    uint16_t memberId = 0;      // the descriptor's member id
    uint16_t type = 0;          // the descriptor's MemberType
    uint16_t length = 0;        // the descriptor's length
    std::string caption;        // the descriptor's caption
    AttrState importState = 0;  // the attribute's Import (3: the member must be imported)
};

enum class CsvDirection { Export, Import };

using FieldDescAt = std::function<const CFieldDesc*(int index)>;
using MemberGetter = std::function<ResultCode(uint16_t memberId, MemberValue* out)>;
using MemberSetter = std::function<ResultCode(uint16_t memberId, MemberValue* value)>;

std::vector<CsvColumn> BuildCsvColumns(int descCount, const FieldDescAt& descAt,
                                       const CFieldAttrList* attrs, CsvDirection direction);

// The text form of a number member as ValueToText gives it, made without
// printf where that is exact; false when the caller must use ValueToText.
bool FastNumberText(const MemberValue& value, std::string& out);

// Writes one record as a CSV line (fields, CR LF, flush). A member that cannot
// be read leaves its field empty, so the columns stay in place. True when the
// line had at least one field.
bool WriteCsvRecordLine(CCsvFile& csv, const std::vector<CsvColumn>& columns,
                        const MemberGetter& getMember);
