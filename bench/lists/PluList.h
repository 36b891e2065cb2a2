// A PLU-sized list table for the list benchmarks: 29 members (93 bytes in a
// data file), every member displayed, exported and imported, and a
// user-interface seam that answers file and range questions from fields.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/MemberValue.h"
#include "records/RecordUi.h"
#include "records/TableSeams.h"

namespace benchlist {

struct MemberRow { uint16_t id, type, length; };
inline const MemberRow kMembers[] = {
    {0, MT_DWORD, 4}, {1, MT_BARCODE, 8}, {2, MT_TEXT, 20}, {3, MT_AMOUNT, 8}, {4, MT_AMOUNT, 8},
    {5, MT_QUANTITY, 8}, {6, MT_BYTE, 1}, {7, MT_BYTE, 1}, {8, MT_BYTE, 1}, {9, MT_BYTE, 1},
    {10, MT_BYTE, 1}, {11, MT_BYTE, 1}, {12, MT_BYTE, 1}, {13, MT_BYTE, 1}, {14, MT_BYTE, 1},
    {15, MT_BYTE, 1}, {16, MT_BYTE, 1}, {17, MT_BYTE, 1}, {18, MT_BYTE, 1}, {19, MT_BYTE, 1},
    {20, MT_BYTE, 1}, {21, MT_BYTE, 1}, {22, MT_BYTE, 1}, {23, MT_BYTE, 1}, {24, MT_BYTE, 1},
    {25, MT_BYTE, 1}, {26, MT_BYTE, 1}, {27, MT_QUANTITY, 8}, {28, MT_AMOUNT, 8},
};
constexpr int kMemberCount = sizeof kMembers / sizeof kMembers[0];

#pragma pack(push, 1)
struct PluData {
    uint32_t key;
    uint64_t barcode;
    char name[21];
    int64_t price1, price2, stock;
    uint8_t flags[21];
    int64_t soldQty, soldValue;
};
#pragma pack(pop)

class CPluRecord : public CRecord {
public:
    explicit CPluRecord(CRecordTable* owner) : CRecord(owner) { std::memset(&d, 0, sizeof d); }

    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        bool ok;
        switch (id) {
        case 0: ok = FillMemberValue(*out, MT_DWORD, 4, &d.key, 4); break;
        case 1: ok = FillMemberValue(*out, MT_BARCODE, 8, &d.barcode, 8); break;
        case 2:
            ok = AllocMemberValue(*out, MT_TEXT, 20);
            if (ok)
                TextToValue(d.name, *out);
            break;
        case 3: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.price1, 8); break;
        case 4: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.price2, 8); break;
        case 5: ok = FillMemberValue(*out, MT_QUANTITY, 8, &d.stock, 8); break;
        case 27: ok = FillMemberValue(*out, MT_QUANTITY, 8, &d.soldQty, 8); break;
        case 28: ok = FillMemberValue(*out, MT_AMOUNT, 8, &d.soldValue, 8); break;
        default:
            if (id < 6 || id > 26)
                return RC_NO_ATTRIBUTE;
            ok = FillMemberValue(*out, MT_BYTE, 1, &d.flags[id - 6], 1);
        }
        return ok ? RC_OK : RC_NO_MEMORY;
    }

    ResultCode SetMember(uint16_t id, MemberValue* v) override
    {
        switch (id) {
        case 0: {
            ResultCode rc = ValidateValue(MT_DWORD, *v, 1, 999999);
            if (rc != RC_OK)
                return rc;
            d.key = ValueToInt32(*v);
            break;
        }
        case 1: d.barcode = static_cast<uint64_t>(ValueToInt64Plain(*v)); break;
        case 2: {
            std::string t = ValueToText(*v, true);
            std::memset(d.name, 0, sizeof d.name);
            std::memcpy(d.name, t.data(), std::min<size_t>(t.size(), 20));
            break;
        }
        case 3: d.price1 = static_cast<int64_t>(ValueToUInt64(*v)); break;
        case 4: d.price2 = static_cast<int64_t>(ValueToUInt64(*v)); break;
        case 5: d.stock = ValueToInt64(*v); break;
        case 27: d.soldQty = ValueToInt64(*v); break;
        case 28: d.soldValue = static_cast<int64_t>(ValueToUInt64(*v)); break;
        default:
            if (id < 6 || id > 26)
                return RC_NO_ATTRIBUTE;
            d.flags[id - 6] = ValueToByte(*v);
        }
        return RC_OK;
    }

    uint32_t GetKey() const override { return d.key; }
    ResultCode SetKey(uint32_t key) override { d.key = key; return RC_OK; }

    PluData d;
};

// The register side: every member displayed, printed, sent, received,
// exported and imported; the key locked on.
class CBenchEcr : public IEcrDevice, public IEcrListDevice {
public:
    CBenchEcr()
    {
        std::vector<EcrAttrRow> rows;
        for (const MemberRow& m : kMembers) {
            int8_t s = m.id == 0 ? 3 : 1;
            rows.push_back(EcrAttrRow{m.id, m.id, m.type, m.length, 1, s, s, s, s, s});
        }
        attrs.BuildFromEcrAttributes(0, 0, static_cast<int>(rows.size()), rows.data());
    }
    uint32_t GetModelCode() const override { return 102; }
    IRecordEditor* CreateEditor(int, void*) override { return nullptr; }
    ResultCode Receive(CEditedTable*, bool, uint32_t, uint32_t, bool) override { return RC_OK; }
    ResultCode Transmit(CEditedTable*) override { return RC_OK; }
    ResultCode Delete(CEditedTable*, bool) override { return RC_OK; }
    CFieldAttrList* GetRecordMemberList(int, bool) override { return &attrs; }

    CFieldAttrList attrs;
};

inline CBenchEcr*& BenchEcr()
{
    static CBenchEcr* ecr = nullptr;
    return ecr;
}
inline IEcrDevice* CurrentBenchEcr() { return BenchEcr(); }

class CBenchUi : public CRecordUi {
public:
    std::string file;
    int first = 1, last = 999999;
    int AskReplaceRecord(bool, const CRecord*, const CRecord*) override { return 8; }
    std::string AskFileName(const std::string&, bool, const std::string&) override { return file; }
    int AskRange(int& f, int& l) override { f = first; l = last; return 1; }
    std::string LoadString(unsigned id) override
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "M%u", id);
        return buf;
    }
};

class CPluListTable : public CListedTable {
public:
    CPluListTable() : CListedTable(0)
    {
        SetPathName("*noname*.plu");
        SetDefaultExt("plu");
        SetMaxRecords(999999);
        std::vector<FieldDefRow> rows;
        for (const MemberRow& m : kMembers)
            rows.push_back(FieldDefRow{m.id, m.type, m.length, 3100u + m.id, 1, 0});
        BuildFieldDescs(static_cast<int>(rows.size()), rows.data());
        InitColumns(731, 400);
        SetImportAllowed(1);
    }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CPluRecord(this);
        return static_cast<int>(n);
    }
    // Fills the table with keys 1..count (no list work: rows come with the fill).
    void Populate(uint32_t count)
    {
        for (uint32_t key = 1; key <= count; ++key) {
            auto* r = new CPluRecord(this);
            r->d.key = key;
            r->d.barcode = 8594000000000ull + key;
            std::snprintf(r->d.name, sizeof r->d.name, "PLU %u", (key * 7919u) % 1000003u);
            r->d.price1 = static_cast<int64_t>((key * 104729ull) % 100000000ull);
            r->d.stock = 50000;
            r->d.flags[1] = 1;
            if (!CEditedTable::Append(r, 0))
                delete r;
        }
    }
};

} // namespace benchlist
