// The value lists of the register's functions and parameters, apart from
// the link: a record's arguments packed as values back to back, the
// function's result value, the results stored back into the record, the
// journal directory taken out of an information answer, and whether a
// parameter the register holds already equals the one to send.
//
// Every list lies in a buffer of known size (the 1500 bytes a link answer
// fills); a reader never goes past it: a value whose bytes would run past
// the buffer ends the list as damaged, whatever count the register gave.
#pragma once

#include <cstddef>
#include <cstdint>

class CRecord;
class CFieldAttrList;
struct MemberValue;

// A result-list element with this member id names no member of the record
// (the result of a function whose record keeps no result): its value is
// only tested, never stored.
constexpr uint16_t kResultNoMember = 0xFFFF;

// Raw-bytes parameters of this length or more are sent without reading the
// register's value first.
constexpr uint16_t kLongRawParameter = 150;

// The result of a function that did not answer with a usable result value.
constexpr int kNoFunctionResult = 1;

// One value of a packed list: its type, length and the bytes in the list.
struct LinkValueRef {
    uint16_t type = 0;
    uint16_t length = 0;
    const uint8_t* bytes = nullptr;
};

// Reads the values of a packed list one after the other.
class CLinkValueReader {
public:
    CLinkValueReader(const uint8_t* list, size_t size) : m_list(list), m_size(size) {}
    // The next value; false, and every later call false, when its header or
    // bytes would run past the list.
    bool Next(LinkValueRef* value);
    size_t Offset() const { return m_pos; }

private:
    const uint8_t* m_list;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

// Appends one value {type, length, bytes} at *used; false (nothing written)
// when it does not fit in size bytes.
bool AppendLinkValue(uint8_t* buffer, size_t size, size_t* used, uint16_t type, uint16_t length,
                     const uint8_t* bytes);

// The arguments of a function: one value per element of the argument list,
// in list order, each the record's member as GetMember gives it (a member
// the record does not answer goes as an empty value of the element's type).
// *count is the number of elements. False when the values do not fit in
// size bytes (the buffer then holds those that did).
bool PackFunctionArgValues(CRecord& record, const CFieldAttrList& arguments, int* count,
                           uint8_t* buffer, size_t size);

// The function's own result: value 0 when it is a u16 {type 4, length 2}
// (0 success), else kNoFunctionResult (no value, or one of another form).
int GetFunctionResultValue(int count, const uint8_t* buffer, size_t size);

// Stores value i into the member named by the result element of field id i;
// elements that name no member and values no element names store nothing.
// The list is checked whole first: a count that is negative, or a value
// running past size bytes, stores nothing and gives kNoFunctionResult;
// otherwise 0.
int UnpackFunctionResultValues(CRecord& record, const CFieldAttrList& results, int count,
                               const uint8_t* buffer, size_t size);

// The journal's directory in an information answer: values 1 .. count - 1
// as they lie after value 0. False when a value runs past size bytes or the
// count is below 1.
bool GetDirectoryValues(int count, const uint8_t* buffer, size_t size, const uint8_t** data,
                        size_t* length);

// Whether the register's value must be read before a value is sent: all
// but raw bytes of kLongRawParameter bytes or more.
bool ReadsParameterFirst(const MemberValue& value);

// Whether the register already holds the value to send: the same type, the
// same length, and, only then, the same bytes.
bool IsSameParameterValue(const LinkValueRef& registerValue, const MemberValue& value);
