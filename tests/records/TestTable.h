// A small table class of the record core's own tests (and of its fuzz
// target): records described by a member table, with a u32 key, a text
// name, an amount, a byte of flags, a password that is not kept in files
// and a spare word without a descriptor. Not a product table. Also a fake
// user-interface seam that records what the core asks.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/MemberValue.h"
#include "records/RecordUi.h"
#include "records/TableFactory.h"

namespace testtable {

enum : uint16_t { M_KEY = 0, M_NAME = 1, M_PRICE = 2, M_FLAGS = 3, M_PASSWORD = 4, M_SPARE = 9 };
constexpr uint16_t kNameLen = 20;
constexpr uint16_t kPasswordLen = 6;

// The members: each text is followed by one byte that stays 0, so that the
// field views below can hand out NUL-terminated texts. The spare word has
// no descriptor: records keep it, files and members do not.
inline const MemberRow kMembers[] = {
    {M_KEY, 0, MT_DWORD, 4, 5000, MR_RANGE, 1, 999999},
    {M_NAME, 4, MT_TEXT, kNameLen, 5001},
    {M_PRICE, 25, MT_AMOUNT, 8, 5002},
    {M_FLAGS, 33, MT_BYTE, 1, 5003},
    {M_PASSWORD, 34, MT_TEXT, kPasswordLen, 5004, MR_CONVERT, 0, 0, 0, nullptr, MF_NOT_IN_FILE},
    {M_SPARE, 41, MT_WORD, 2, 5009, MR_CONVERT, 0, 0, 0, nullptr, MF_NO_DESC},
};
constexpr uint16_t kImageSize = 43;
inline const CMemberTable kTestMembers(kMembers, 6, M_KEY, kImageSize);

// The descriptor rows of the member table, as the tests also write them
// out by hand for tables described otherwise.
inline const FieldDefRow kRows[] = {
    {M_KEY, MT_DWORD, 4, 5000, 1, 0},
    {M_NAME, MT_TEXT, kNameLen, 5001, 1, 0},
    {M_PRICE, MT_AMOUNT, 8, 5002, 1, 0},
    {M_FLAGS, MT_BYTE, 1, 5003, 1, 0},
    {M_PASSWORD, MT_TEXT, kPasswordLen, 5004, 1, 0},
    {M_SPARE, MT_WORD, 2, 5009, 0, 0},   // not used: no descriptor
};
constexpr int kRowCount = sizeof kRows / sizeof kRows[0];

// A view of one number of a record's image that reads and assigns like the
// field it stands for.
template <class T>
class CNumberView {
public:
    CNumberView(uint8_t* image, uint16_t id) : m_image(image), m_id(id) {}
    CNumberView(const CNumberView&) = delete;
    operator T() const { return static_cast<T>(kTestMembers.GetNumber(m_image, m_id)); }
    CNumberView& operator=(T v)
    {
        kTestMembers.SetNumber(m_image, m_id, static_cast<int64_t>(v));
        return *this;
    }
    CNumberView& operator=(const CNumberView& v) { return *this = static_cast<T>(v); }

private:
    uint8_t* m_image;
    uint16_t m_id;
};

// A view of a text of the image as its NUL-terminated characters.
class CTextView {
public:
    CTextView(uint8_t* image, uint16_t id) : m_text(reinterpret_cast<char*>(image + kTestMembers.Find(id)->offset)) {}
    CTextView(const CTextView&) = delete;
    operator char*() const { return m_text; }

private:
    char* m_text;
};

class CTestRecord : public CImageRecord<kImageSize> {
public:
    explicit CTestRecord(CRecordTable* owner) : CImageRecord(owner, kTestMembers) {}

    static void SetText(char* dst, size_t len, const std::string& s)
    {
        size_t n = s.size() < len ? s.size() : len;
        std::memset(dst, 0, len + 1);
        std::memcpy(dst, s.data(), n);
    }

    CNumberView<uint32_t> m_nKey{Image(), M_KEY};
    CTextView m_szName{Image(), M_NAME};
    CNumberView<int64_t> m_nPrice{Image(), M_PRICE};
    CNumberView<uint8_t> m_nFlags{Image(), M_FLAGS};
    CTextView m_szPassword{Image(), M_PASSWORD};
};

// A test record whose name cannot be read: GetMember answers
// RC_NO_ATTRIBUTE for it, everything else is the inner record's.
class CNamelessRecord : public CRecord {
public:
    explicit CNamelessRecord(CRecordTable* owner) : CRecord(owner), inner(owner) {}
    ResultCode GetMember(uint16_t id, MemberValue* out) override
    {
        return id == M_NAME ? RC_NO_ATTRIBUTE : inner.GetMember(id, out);
    }
    ResultCode SetMember(uint16_t id, MemberValue* v) override { return inner.SetMember(id, v); }
    uint32_t GetKey() const override { return inner.GetKey(); }
    ResultCode SetKey(uint32_t key) override { return inner.SetKey(key); }

    CTestRecord inner;
};

class CTestTable : public CEditedTable {
public:
    // The default rows describe the table by its member table; other rows
    // give other descriptors over the same records.
    explicit CTestTable(int type = 0, int maxRecords = -1, const FieldDefRow* rows = kRows,
                        int rowCount = kRowCount)
        : CEditedTable(type)
    {
        SetPathName("*noname*.tst");
        SetDefaultExt("tst");
        SetMaxRecords(maxRecords);
        if (rows == kRows && rowCount == kRowCount) {
            UseMemberTable(kTestMembers);
        } else {
            UseMemberTable(kTestMembers, false);
            BuildFieldDescs(rowCount, rows);
        }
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
