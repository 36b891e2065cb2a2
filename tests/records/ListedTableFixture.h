// Test doubles of the list-table tests (native and under Wine): a record
// of three members, a listed table of such records, a register device that
// notes which records were marked when it was asked to send or delete, and
// a user-interface seam with scripted answers.
#pragma once

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/RecordUi.h"
#include "records/TableSeams.h"

namespace listtest {

// Ids, types and lengths must agree with what TestRecord::GetMember fills in. 9001 to 9003 are the
// caption ids that FakeUi::LoadString answers.
inline const FieldDefRow kMembers[] = {
    {1, MT_DWORD, 4, 9001, 1, 0},
    {2, MT_TEXT, 10, 9002, 1, 0},
    {3, MT_AMOUNT, 8, 9003, 1, 0},
};

// Repeats the member types and lengths of kMembers, so a change in one table belongs in the other
// too.
inline const EcrAttrRow kAttrs[] = {
    {1, 1, MT_DWORD, 4, 1, 3, 3, 3, 3, 3},
    {2, 2, MT_TEXT, 10, 1, 1, 1, 1, 1, 1},
    {3, 3, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 1},
};

class TestRecord : public CRecord {
public:
    using CRecord::CRecord;
    uint32_t key = 0;
    // Ten characters, the length of member 2, and a closing zero.
    char name[11] = {};
    int64_t price = 0;
    uint32_t keyLimit = 999999;   // the largest key a line may give

    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        switch (id) {
        case 1: return FillMemberValue(*out, MT_DWORD, 4, &key, 4) ? RC_OK : RC_NO_MEMORY;
        case 2:
            AllocMemberValue(*out, MT_TEXT, 10);
            TextToValue(name, *out);
            return RC_OK;
        case 3: return FillMemberValue(*out, MT_AMOUNT, 8, &price, 8) ? RC_OK : RC_NO_MEMORY;
        default: return RC_NO_ATTRIBUTE;
        }
    }
    // Number and price are validated before they are stored, so a refused value leaves the record
    // as it was. Text is not refused but cut to ten characters.
    ResultCode SetMember(uint16_t id, MemberValue* v) override
    {
        switch (id) {
        case 1: {
            // Key 0 is refused here, while SetKey and TestTable::Add take any key.
            ResultCode rc = ValidateValue(MT_DWORD, *v, 1, keyLimit);
            if (rc == RC_OK)
                key = ValueToInt32(*v);
            return rc;
        }
        case 2: {
            std::string t = ValueToText(*v, true);
            // Clearing all 11 bytes first removes the rest of a longer old name and keeps the
            // closing zero, as at most 10 bytes are copied.
            std::memset(name, 0, sizeof name);
            std::memcpy(name, t.data(), std::min<size_t>(t.size(), 10));
            return RC_OK;
        }
        case 3: {
            ResultCode rc = ValidateValue(MT_AMOUNT, *v, 0, 9999999999999);
            if (rc == RC_OK)
                price = static_cast<int64_t>(ValueToUInt64(*v));
            return rc;
        }
        default: return RC_NO_ATTRIBUTE;
        }
    }
    uint32_t GetKey() const override { return key; }
    ResultCode SetKey(uint32_t k) override { key = k; return RC_OK; }
};

class TestTable : public CListedTable {
public:
    explicit TestTable(int type, int max = 999999) : CListedTable(type)
    {
        SetPathName("*noname*.plu");
        SetDefaultExt("plu");
        SetMaxRecords(max);
        BuildFieldDescs(3, kMembers);
        InitColumns(731, 400);
        SetImportAllowed(1);
    }
    // Records take the table's keyLimit at this moment; changing it later does not reach records
    // already made.
    int CreateRecords(uint32_t n, CRecord** out) override
    {
        for (uint32_t i = 0; i < n; ++i) {
            TestRecord* r = MakeRecord();
            r->keyLimit = keyLimit;
            out[i] = r;
        }
        return static_cast<int>(n);
    }
    // A derived table can override this to make CreateRecords hand out its own record type. Add
    // does not go through it.
    virtual TestRecord* MakeRecord() { return new TestRecord(this); }
    uint32_t keyLimit = 999999;   // of the records it creates
    TestRecord* Add(uint32_t key, const char* name = "", int64_t price = 0)
    {
        auto* r = new TestRecord(this);
        r->key = key;
        std::strncpy(r->name, name, 10);
        r->price = price;
        // A record the table refuses is still ours, so it is deleted and the caller gets nullptr.
        if (!InsertSortedQuiet(r, 0)) {
            delete r;
            return nullptr;
        }
        return r;
    }
    // The cast is unchecked: the table must have a list view, and it must be a CMemoryRecordList.
    CMemoryRecordList& List() { return *static_cast<CMemoryRecordList*>(GetListView()); }
    // Keys in the order the list shows them, which sorting changes; MarkedKeys follows the order
    // of the table's records instead.
    std::vector<uint32_t> RowKeys()
    {
        std::vector<uint32_t> keys;
        for (int r = 0; r < ListModel().GetRowCount(); ++r)
            keys.push_back(ListModel().GetRowKey(r));
        return keys;
    }
    std::vector<uint32_t> MarkedKeys()
    {
        std::vector<uint32_t> keys;
        for (int i = 0; i < GetRecordCount(); ++i)
            if (GetAt(i)->GetMark())
                keys.push_back(GetAt(i)->GetKey());
        return keys;
    }
    // Turns keys into row numbers and sorts them before they are set. With rows showing keys 2, 4,
    // 3, 1, selecting {1, 2, 4} finds rows 3, 0, 1 and passes 0, 1, 3.
    void SelectKeys(const std::vector<uint32_t>& keys)
    {
        std::vector<int> rows;
        for (uint32_t k : keys)
            rows.push_back(ListModel().RowOfKey(k));
        std::sort(rows.begin(), rows.end());
        List().SetSelectedRows(rows);
    }
};

// A register that moves no data: each request succeeds and is only noted, one entry per call, so
// tests can compare the calls in order. Entries of deleted and deletedAll with the same index
// belong to the same call.
class FakeEcr : public IEcrDevice, public IEcrListDevice {
public:
    CFieldAttrList attrs;
    CFieldAttrList reportAttrs;
    std::vector<std::vector<uint32_t>> transmitted;
    std::vector<std::vector<uint32_t>> deleted;
    std::vector<bool> deletedAll;
    std::vector<std::pair<uint32_t, uint32_t>> received;
    // Called at each transmit and delete, before the marks are noted.
    std::function<void(CEditedTable*)> onTransfer;

    FakeEcr()
    {
        attrs.BuildFromEcrAttributes(0, 0, 3, kAttrs);
        reportAttrs.BuildFromEcrAttributes(100, 1, 3, kAttrs);
    }
    uint32_t GetModelCode() const override { return 102; }
    IRecordEditor* CreateEditor(int, void*) override { return nullptr; }
    ResultCode Receive(CEditedTable* table, bool, uint32_t first, uint32_t last, bool) override
    {
        received.emplace_back(first, last);
        return RC_OK;
    }
    // Copies the keys out at the time of the call, so marks changed after the transfer do not
    // alter what was noted.
    static std::vector<uint32_t> Marked(CEditedTable* table)
    {
        std::vector<uint32_t> keys;
        for (int i = 0; i < table->GetRecordCount(); ++i)
            if (table->GetAt(i)->GetMark())
                keys.push_back(table->GetAt(i)->GetKey());
        return keys;
    }
    ResultCode Transmit(CEditedTable* table) override
    {
        if (onTransfer)
            onTransfer(table);
        transmitted.push_back(Marked(table));
        return RC_OK;
    }
    ResultCode Delete(CEditedTable* table, bool all) override
    {
        if (onTransfer)
            onTransfer(table);
        deleted.push_back(Marked(table));
        deletedAll.push_back(all);
        return RC_OK;
    }
    CFieldAttrList* GetRecordMemberList(int type, bool) override
    {
        // Types 100 and 109 are both included; 99 and 110 get attrs. The pointer leads into this
        // object, which must outlive its users.
        return type >= 100 && type <= 109 ? &reportAttrs : &attrs;
    }
};

// Returns a reference to the pointer itself, so FakeSeamsScope can assign through it.
inline FakeEcr*& CurrentEcr()
{
    static FakeEcr* ecr = nullptr;
    return ecr;
}
// The provider is a plain function with no object to carry, so it finds the device through the
// static pointer.
inline IEcrDevice* CurrentFake() { return CurrentEcr(); }

class FakeUi : public CRecordUi {
public:
    std::deque<std::pair<int, int>> ranges;   // answers; {-1,-1} = Cancel
    std::vector<std::pair<int, int>> asked;
    std::deque<int> replaceAnswers;
    std::string fileName;
    std::vector<unsigned> statusTexts;

    int replaceAsked = 0;

    int AskReplaceRecord(bool several, const CRecord*, const CRecord*) override
    {
        // Counted even when no scripted answer is left and the fixed 7 is returned.
        ++replaceAsked;
        if (replaceAnswers.empty())
            return 7;
        int a = replaceAnswers.front();
        replaceAnswers.pop_front();
        return a;
    }
    std::string AskFileName(const std::string&, bool, const std::string&) override { return fileName; }
    int AskRange(int& first, int& last) override
    {
        // Notes the range offered before an answer overwrites it.
        asked.emplace_back(first, last);
        // A negative first cancels and uses up its entry; an empty queue cancels too. Either way
        // first and last keep their values.
        if (ranges.empty() || ranges.front().first < 0) {
            if (!ranges.empty())
                ranges.pop_front();
            return 0;
        }
        first = ranges.front().first;
        last = ranges.front().second;
        ranges.pop_front();
        return 1;
    }
    void StatusText(unsigned id) override { statusTexts.push_back(id); }
    std::string LoadString(unsigned id) override
    {
        static const std::map<unsigned, std::string> texts = {
            {9001, "Number"}, {9002, "Name"}, {9003, "Price"},
            {10500, "Can not import line %L. Wrong record number \"%R\"."},
            {10501, "Can not import line %L. Record number %R is out of range."},
            {10503, "Error on line %L, record number %R:"},
            {10504, " - Value \"%v\" of attribute \"%a\" (%n) is out of range."},
            {10505, " - Bad (incorrect) value \"%v\" of attribute \"%a\" (%n)."},
            {10506, " - Line %L contains data: '%D'"},
            {10507, " - Atribute \"%a\" (%n) not found.%v"},
            {10508, " - Error on read of atribute \"%a\" (%n) - value \"%v\"."},
        };
        auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
};

// The fake captions and the fake register device installed for as long as
// the scope lives; a table that shows its list is made inside it.
struct FakeSeamsScope {
    // Neither pointer is owned: both objects must outlive the scope, so declare them before it.
    // Scopes do not nest, because the destructor clears the seams instead of restoring earlier
    // ones.
    FakeSeamsScope(CRecordUi* ui, FakeEcr* ecr)
    {
        SetRecordUi(ui);
        // Set before the provider is installed, so the provider has a device to return from its
        // first call.
        CurrentEcr() = ecr;
        SetCurrentEcrProvider(&CurrentFake);
    }
    ~FakeSeamsScope()
    {
        // The provider goes first, so nothing can ask it for a device once the pointer is cleared.
        SetCurrentEcrProvider(nullptr);
        CurrentEcr() = nullptr;
        SetRecordUi(nullptr);
    }
    // A copy's destructor would uninstall the fakes while the first scope still lives.
    FakeSeamsScope(const FakeSeamsScope&) = delete;
    FakeSeamsScope& operator=(const FakeSeamsScope&) = delete;
};

} // namespace listtest
