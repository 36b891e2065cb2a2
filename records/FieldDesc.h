// Field descriptors and transfer attributes.
//
// Two static tables per table type describe its records member by member:
//  - the member table (FieldDefRow, 18 bytes): member id, MemberType, length,
//    caption string id, use flag (1 = used) and a display hint (extra);
//  - the register attribute table (EcrAttrRow, 17 bytes): per register field
//    its field id, the member that carries it, type, length, use flag and the
//    AttrState bytes Display, Print, Transmit, Receive and the report value.
// At run time a table keeps CFieldDesc objects (CFieldDescArray, built by
// CRecordTable::BuildFieldDescs or read from a data-file header) and the
// register model keeps one CFieldAttrList of CFieldAttrDesc per table type.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/ResultCodes.h"

#pragma pack(push, 1)
struct FieldDefRow {
    uint16_t id;        // member id
    uint16_t type;      // MemberType
    uint16_t length;    // bytes of the member's value
    uint32_t caption;   // string-table id of the caption
    uint32_t use;       // 1: a descriptor is made for the row
    uint32_t extra;     // display hint (100 + n: show with n decimals)
};

struct EcrAttrRow {
    uint16_t fieldId;   // the register's id of the field
    uint16_t memberId;  // the table member that carries it
    uint16_t type;      // MemberType as the register sends it
    uint16_t length;
    uint32_t use;       // 1: the row is used
    int8_t display;     // AttrState values in normal mode
    int8_t print;
    int8_t transmit;
    int8_t receive;
    int8_t report;      // AttrState used in report mode only
};
#pragma pack(pop)

static_assert(sizeof(FieldDefRow) == 18, "FieldDefRow is 18 bytes on disk and in tables");
static_assert(sizeof(EcrAttrRow) == 17, "EcrAttrRow is 17 bytes");

// The value of one transfer attribute of one member.
using AttrState = uint8_t;
enum : AttrState {
    ATTR_OFF = 0,
    ATTR_ON = 1,
    ATTR_LOCKED_OFF = 2,   // not offered for this attribute at all
    ATTR_LOCKED_ON = 3,    // always on, cannot be changed
};
inline bool IsAttrOn(AttrState s) { return s == ATTR_ON || s == ATTR_LOCKED_ON; }
inline bool IsAttrLocked(AttrState s) { return s == ATTR_LOCKED_OFF || s == ATTR_LOCKED_ON; }

// The descriptor of one table member.
class CFieldDesc {
public:
    CFieldDesc() = default;
    CFieldDesc(uint16_t id, uint16_t type, uint16_t length, const std::string& caption = std::string(),
               uint32_t extra = 0)
        : m_nId(id), m_nType(type), m_nLength(length), m_strCaption(caption), m_nExtra(extra) {}
    virtual ~CFieldDesc() = default;

    int IsActive() const { return m_bActive; }
    int SetActive(int active) { m_bActive = active; return 0; }
    uint16_t GetId() const { return m_nId; }
    int SetId(uint16_t id) { m_nId = id; return 0; }
    uint16_t GetType() const { return m_nType; }
    int SetType(uint16_t type) { m_nType = type; return 0; }
    uint16_t GetLength() const { return m_nLength; }
    int SetLength(uint16_t length) { m_nLength = length; return 0; }
    std::string GetCaption() const { return m_strCaption; }
    int SetCaption(const std::string& caption) { m_strCaption = caption; return 0; }
    uint32_t GetExtra() const { return m_nExtra; }
    int SetExtra(uint32_t extra) { m_nExtra = extra; return 0; }

private:
    int m_bActive = 1;
    uint16_t m_nId = 0;
    uint16_t m_nType = 0;
    uint16_t m_nLength = 0;
    std::string m_strCaption;
    uint32_t m_nExtra = 0;
};

// A project item member: adds the "shown as a column" flag (and five unused).
class CProjectFieldDesc : public CFieldDesc {
public:
    using CFieldDesc::CFieldDesc;
    AttrState GetShown() const { return m_flags[0]; }
    ResultCode SetShown(AttrState s);
private:
    AttrState m_flags[6] = {};
};

// One register field of a table type with its seven transfer attributes. Its
// id (GetId) is the register's field id; GetMemberId is the table member.
class CFieldAttrDesc : public CFieldDesc {
public:
    CFieldAttrDesc() = default;

    uint16_t GetMemberId() const { return m_nMemberId; }
    int SetMemberId(uint16_t id) { m_nMemberId = id; return 0; }

    AttrState GetDisplay() const { return m_display; }
    AttrState GetPrint() const { return m_print; }
    AttrState GetTransmit() const { return m_transmit; }
    AttrState GetReceive() const { return m_receive; }
    AttrState GetMassChange() const { return m_massChange; }
    AttrState GetExport() const { return m_export; }
    AttrState GetImport() const { return m_import; }

    // A locked attribute (2 or 3) keeps its value: RC_FLAG_LOCKED.
    ResultCode SetDisplay(AttrState s) { return Set(m_display, s); }
    ResultCode SetPrint(AttrState s) { return Set(m_print, s); }
    ResultCode SetTransmit(AttrState s) { return Set(m_transmit, s); }
    ResultCode SetReceive(AttrState s) { return Set(m_receive, s); }
    ResultCode SetMassChange(AttrState s) { return Set(m_massChange, s); }
    ResultCode SetExport(AttrState s) { return Set(m_export, s); }
    ResultCode SetImport(AttrState s) { return Set(m_import, s); }
    // Sets the Mass change state even when it is locked (a dialog that
    // decides before a mass change which members may take part in it).
    void ForceMassChange(AttrState s) { m_massChange = s; }

    bool IsDisplayOn() const { return IsAttrOn(m_display); }
    bool IsPrintOn() const { return IsAttrOn(m_print); }
    bool IsTransmitOn() const { return IsAttrOn(m_transmit); }
    bool IsReceiveOn() const { return IsAttrOn(m_receive); }
    bool IsMassChangeOn() const { return IsAttrOn(m_massChange); }
    bool IsExportOn() const { return IsAttrOn(m_export); }
    bool IsImportOn() const { return IsAttrOn(m_import); }

private:
    static ResultCode Set(AttrState& field, AttrState s)
    {
        if (IsAttrLocked(field))
            return RC_FLAG_LOCKED;
        field = s;
        return RC_OK;
    }

    uint16_t m_nMemberId = 0;
    AttrState m_display = 0;
    AttrState m_print = 0;
    AttrState m_transmit = 0;
    AttrState m_receive = 0;
    AttrState m_massChange = 0;
    AttrState m_export = 1;
    AttrState m_import = 1;
};

// Owning ordered array of descriptors.
class CFieldDescArray {
public:
    CFieldDescArray() = default;
    CFieldDescArray(const CFieldDescArray&) = delete;
    CFieldDescArray& operator=(const CFieldDescArray&) = delete;

    void Add(CFieldDesc* desc) { m_items.emplace_back(desc); }
    // Element at index, or null outside the array.
    CFieldDesc* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<std::unique_ptr<CFieldDesc>> m_items;
};

// The register model's attribute list of one table type.
class CFieldAttrList {
public:
    CFieldAttrList() = default;
    CFieldAttrList(const CFieldAttrList&) = delete;
    CFieldAttrList& operator=(const CFieldAttrList&) = delete;

    uint16_t GetCount() const { return static_cast<uint16_t>(m_items.size()); }
    CFieldAttrDesc* GetAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < m_items.size()
                   ? m_items[static_cast<size_t>(index)].get() : nullptr;
    }
    CFieldAttrDesc* FindById(uint16_t fieldId) const;
    CFieldAttrDesc* FindByMemberId(uint16_t memberId) const;
    int GetTableType() const { return m_nTableType; }
    void SetTableType(int type) { m_nTableType = type; }
    void Add(CFieldAttrDesc* desc) { m_items.emplace_back(desc); }
    void RemoveAll() { m_items.clear(); }

    // Rebuilds the list from a register attribute table (report mode for the
    // sale-report types).
    void BuildFromEcrAttributes(int tableType, int reportMode, int count, const EcrAttrRow* rows);
    // Replaces the elements by unlocked copies of the source's.
    void Copy(const CFieldAttrList& source);

private:
    int m_nTableType = 0;
    std::vector<std::unique_ptr<CFieldAttrDesc>> m_items;
};
