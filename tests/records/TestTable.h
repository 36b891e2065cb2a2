// A small table class of the record core's own tests (and of its fuzz
// target and benchmark): records with a u32 key, a text name, an amount, a
// byte of flags and a password that is not kept in files. Not a product
// table. Also a fake user-interface seam that records what the core asks.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/MemberValue.h"
#include "records/RecordUi.h"
#include "records/TableFactory.h"

namespace testtable {

enum : uint16_t { M_KEY = 0, M_NAME = 1, M_PRICE = 2, M_FLAGS = 3, M_PASSWORD = 4 };
constexpr uint16_t kNameLen = 20;
constexpr uint16_t kPasswordLen = 6;

inline const FieldDefRow kRows[] = {
    {M_KEY, MT_DWORD, 4, 5000, 1, 0},
    {M_NAME, MT_TEXT, kNameLen, 5001, 1, 0},
    {M_PRICE, MT_AMOUNT, 8, 5002, 1, 0},
    {M_FLAGS, MT_BYTE, 1, 5003, 1, 0},
    {M_PASSWORD, MT_TEXT, kPasswordLen, 5004, 1, 0},
    {9, MT_WORD, 2, 5009, 0, 0},   // not used: no descriptor
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

class CTestRecord : public CRecord {
public:
    explicit CTestRecord(CRecordTable* owner) : CRecord(owner) {}

    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        bool ok = true;
        switch (id) {
        case M_KEY: ok = FillMemberValue(*out, MT_DWORD, 4, &m_nKey, 4); break;
        case M_NAME:
            ok = AllocMemberValue(*out, MT_TEXT, kNameLen);
            if (ok)
                TextToValue(m_szName, *out);
            break;
        case M_PRICE: ok = FillMemberValue(*out, MT_AMOUNT, 8, &m_nPrice, 8); break;
        case M_FLAGS: ok = FillMemberValue(*out, MT_BYTE, 1, &m_nFlags, 1); break;
        case M_PASSWORD:
            ok = AllocMemberValue(*out, MT_TEXT, kPasswordLen);
            if (ok)
                TextToValue(m_szPassword, *out);
            break;
        default: return RC_NO_ATTRIBUTE;
        }
        return ok ? RC_OK : RC_NO_MEMORY;
    }

    ResultCode SetMember(uint16_t id, MemberValue* v) override
    {
        switch (id) {
        case M_KEY: {
            ResultCode rc = ValidateValue(MT_DWORD, *v, 1, 999999);
            if (rc != RC_OK)
                return rc;
            m_nKey = ValueToInt32(*v);
            return RC_OK;
        }
        case M_NAME: SetText(m_szName, kNameLen, ValueToText(*v, true)); return RC_OK;
        case M_PRICE: m_nPrice = static_cast<int64_t>(ValueToUInt64(*v)); return RC_OK;
        case M_FLAGS: m_nFlags = ValueToByte(*v); return RC_OK;
        case M_PASSWORD: SetText(m_szPassword, kPasswordLen, ValueToText(*v, true)); return RC_OK;
        default: return RC_NO_ATTRIBUTE;
        }
    }

    uint32_t GetKey() const override { return m_nKey; }
    ResultCode SetKey(uint32_t key) override { m_nKey = key; return RC_OK; }

    static void SetText(char* dst, size_t len, const std::string& s)
    {
        size_t n = s.size() < len ? s.size() : len;
        std::memset(dst, 0, len + 1);
        std::memcpy(dst, s.data(), n);
    }

    uint32_t m_nKey = 0;
    char m_szName[kNameLen + 1] = {};
    int64_t m_nPrice = 0;
    uint8_t m_nFlags = 0;
    char m_szPassword[kPasswordLen + 1] = {};
};

class CTestTable : public CEditedTable {
public:
    explicit CTestTable(int type = 0, int maxRecords = -1, const FieldDefRow* rows = kRows,
                        int rowCount = kRowCount)
        : CEditedTable(type)
    {
        SetPathName("*noname*.tst");
        SetDefaultExt("tst");
        SetMaxRecords(maxRecords);
        BuildFieldDescs(rowCount, rows);
    }
    ~CTestTable() override { RemoveAll(1); }

    int CreateRecords(uint32_t n, CRecord** out) override
    {
        if (failCreate)
            return 0;
        for (uint32_t i = 0; i < n; ++i)
            out[i] = new CTestRecord(this);
        return static_cast<int>(n);
    }
    bool IsMemberKeptInFile(uint16_t id) const override { return id != M_PASSWORD; }

    CTestRecord* Add(uint32_t key, const char* name = "", int64_t price = 0)
    {
        auto* r = new CTestRecord(this);
        r->m_nKey = key;
        CTestRecord::SetText(r->m_szName, kNameLen, name);
        r->m_nPrice = price;
        if (!InsertSorted(r, 0)) {
            delete r;
            return nullptr;
        }
        return r;
    }
    CTestRecord* At(int i) const { return static_cast<CTestRecord*>(GetAt(i)); }
    std::vector<uint32_t> Keys() const
    {
        std::vector<uint32_t> k;
        for (int i = 0; i < GetRecordCount(); ++i)
            k.push_back(GetAt(i)->GetKey());
        return k;
    }

    bool failCreate = false;
};

// Records what the core asks of the user and answers from queues.
class CFakeUi : public CRecordUi {
public:
    CFakeUi() { SetRecordUi(this); }
    ~CFakeUi() override { SetRecordUi(nullptr); }

    int AskReplaceRecord(bool several, const CRecord*, const CRecord*) override
    {
        asked.push_back(several);
        if (replaceAnswers.empty())
            return 7;
        int a = replaceAnswers.front();
        replaceAnswers.pop_front();
        return a;
    }
    std::string AskFileName(const std::string& ext, bool forWriting, const std::string& initial) override
    {
        fileAsks.push_back(initial);
        return fileName;
    }
    int AskRange(int& first, int& last) override
    {
        rangeAsked.push_back({first, last});
        if (!rangeOk)
            return 0;
        first = rangeFirst;
        last = rangeLast;
        return 1;
    }
    bool AskConversionRate(int64_t& rate) override
    {
        if (!rateOk)
            return false;
        rate = rateAnswer;
        return true;
    }
    void StatusText(unsigned id) override { statusTexts.push_back(id); }
    void Progress(int percent) override { progress.push_back(percent); }
    std::string LoadString(unsigned id) override { return "S" + std::to_string(id); }
    void EnableMainWindow(bool enable) override { enables.push_back(enable); }

    std::deque<int> replaceAnswers;
    std::vector<bool> asked;
    std::string fileName;
    std::vector<std::string> fileAsks;
    bool rangeOk = false;
    int rangeFirst = 0, rangeLast = 0;
    std::vector<std::pair<int, int>> rangeAsked;
    bool rateOk = false;
    int64_t rateAnswer = 10000;
    std::vector<unsigned> statusTexts;
    std::vector<int> progress;
    std::vector<bool> enables;
};

} // namespace testtable
