// A PLU-sized list table for the list benchmarks: 29 members (93 bytes in a
// data file), every member displayed, exported and imported, and a
// user-interface seam that answers file and range questions from fields.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/common/PluBenchRecord.h"
#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/MemberValue.h"
#include "records/RecordUi.h"
#include "records/TableSeams.h"

namespace benchlist {

using benchplu::CPluRecord;
using benchplu::kMemberCount;
using benchplu::kMembers;
using benchplu::MemberRow;
using benchplu::PluData;

// The register side: every member displayed, printed, sent, received,
// exported and imported; the key locked on.
class CBenchEcr : public IEcrDevice, public IEcrListDevice {
public:
    CBenchEcr()
    {
        std::vector<EcrAttrRow> rows;
        for (const MemberRow& m : kMembers) {
            // The row with id 0 is the key and takes 3 in all five of the last columns; the other
            // rows take 1 there.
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

    // The device owns this list, and GetRecordMemberList returns its address whatever type is
    // asked for, so that pointer is good only as long as the device lives.
    CFieldAttrList attrs;
};

// Returns the pointer by reference, so a program installs its device by assigning to the call. It
// is null until then and is not owned here.
inline CBenchEcr*& BenchEcr()
{
    static CBenchEcr* ecr = nullptr;
    return ecr;
}
// Reads the pointer anew at each call, so a device assigned after this function was handed out as
// the provider is still found.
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
        // The longest text, M with ten digits and the terminator, takes 12 bytes and fits. Id 3105
        // gives "M3105".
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
        // The string id is 3100 plus the member id, so member 5 gets 3105.
        for (const MemberRow& m : kMembers)
            rows.push_back(FieldDefRow{m.id, m.type, m.length, 3100u + m.id, 1, 0});
        BuildFieldDescs(static_cast<int>(rows.size()), rows.data());
        InitColumns(731, 400);
        SetImportAllowed(1);
    }
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        // The caller's array must have room for n pointers.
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
            // Multiplying scatters the names, so name order differs from key order: key 1 gives
            // "PLU 7919", key 127 "PLU 5710". From key 542363 the 32-bit product wraps, which is
            // well defined for unsigned values.
            std::snprintf(r->d.name, sizeof r->d.name, "PLU %u", (key * 7919u) % 1000003u);
            // The product is 64 bits wide and is cut below 100000000: key 1000 gives 4729000.
            r->d.price1 = static_cast<int64_t>((key * 104729ull) % 100000000ull);
            r->d.stock = 50000;
            r->d.flags[1] = 1;
            // The qualified name calls the base Append directly, past any override in
            // CListedTable. A record it refuses still belongs to this loop and is deleted here.
            if (!CEditedTable::Append(r, 0))
                delete r;
        }
    }
};

} // namespace benchlist
