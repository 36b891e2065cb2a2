// The record blocks of the record roads: a record packed for SaveChanges
// and the records of a fetched block unpacked into a table. A block is
// {u16 total length, u16 record length or stride, u16 count} and then the
// records, each {u32 object handle, u16 record status, values}; the values
// are those of the member-list elements whose Transmit (packing) or Receive
// (unpacking) attribute is on, in list order.
//
// What comes from the register is checked before it is read: the stride
// must hold a whole record and every record must lie inside the block's
// total length, which must lie inside the bytes received. A block that
// breaks a rule is refused as a whole from the record that breaks it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "linklib/Portavo.h"

class CFieldAttrList;
class CRecord;
class CRecordTable;
class IProgressWindow;
struct MemberValue;

constexpr size_t kRecordBlockSize = LINK_MESSAGE_SIZE;   // a block buffer
constexpr size_t kBlockHead = 6;     // total length, record length, count
constexpr size_t kRecordHead = 6;    // object handle, record status

// A refused block: the register's own "Incorrect object size".
constexpr int kBadRecordBlock = 12305;

// One value of a record in a block.
struct BlockMember {
    uint16_t memberId;
    uint16_t type;
    uint16_t length;
};

// The elements of a member list whose Transmit (transmit true) or Receive
// attribute is on, in list order.
std::vector<BlockMember> BlockMembers(const CFieldAttrList* members, bool transmit);
// Object handle, status and the values: the size of one record.
size_t BlockRecordSize(const std::vector<BlockMember>& members);

// Puts a value into out as exactly length bytes, the length the header
// announces: texts and raw bytes are cut or padded with zeros; numbers are
// widened (amounts and quantities keep their sign) or narrowed when the
// value fits. False, for a number that does not fit, with out unspecified.
// An empty value (a member the record does not answer) gives length zeros.
bool FitBlockValue(const MemberValue& value, uint16_t length, uint8_t* out);

// Packs one record into a block: every element's value from GetMember, each
// exactly as long as the element says (FitBlockValue; a member GetMember
// does not answer goes as zeros), so that the value count, the values and
// the record length always agree with the header sent; then the object
// handle and status 0. Returns the total length, or 0 when the record does
// not fit in the block (*failure, when given, then kBadRecordBlock) or a
// number does not fit its length (*failure RC_OUT_OF_RANGE).
size_t PackRecord(CRecord& record, const std::vector<BlockMember>& members, uint32_t object,
                  uint8_t* block, size_t blockSize, int* failure = nullptr);

enum UnpackResult : int {
    UNPACK_END = 0,        // the end-of-data record was met
    UNPACK_MORE = 1,       // the block is used up; more may follow
    UNPACK_BAD = -1,       // the block breaks the rules (nothing more is read)
    UNPACK_NO_MEMORY = -2, // the table made no record
};

// A received record whose key the table refuses: the key as it came (its
// first bytes, little-endian) and the result SetMember gave.
using RefusedKeyFn = std::function<void(uint32_t key, int result)>;

// Unpacks the records of a fetched block (size: the bytes received) into
// new records of the table, each inserted in key order under the table's
// overwrite policy; a record the insertion refuses is dropped. A record
// whose key member (member id 0) SetMember refuses is dropped as well, never
// inserted under another key, and reported to refused when one is given; the
// records around it arrive as usual. The progress, when given, goes one step
// on per record.
UnpackResult UnpackRecords(CRecordTable& table, const std::vector<BlockMember>& members,
                           const uint8_t* block, size_t size, IProgressWindow* progress,
                           const RefusedKeyFn& refused = nullptr);
