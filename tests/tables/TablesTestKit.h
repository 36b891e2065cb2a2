// What the table modules' tests share: values set and read in their text
// form, tables made by the factory, a scratch folder that is the current
// one for the length of a test, and a register model whose attribute lists
// are the registered rows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"

namespace tablestest {

// Values in their text form, as files of other programs and CSV lines give them.
inline ResultCode SetValue(CRecord& r, uint16_t id, const std::string& text)
{
    CMemberValueBuf v;
    FillMemberValue(v, MT_TEXT, static_cast<uint16_t>(text.size()), text.data(), text.size());
    return r.SetMember(id, &v);
}

inline std::string MemberText(CRecord& r, uint16_t id)
{
    CMemberValueBuf v;
    return r.GetMember(id, &v) == RC_OK ? ValueToText(v, true) : "<none>";
}

// A table made by the factory, as File/New makes it.
inline std::unique_ptr<CListedTable> Make(int type)
{
    const TableTypeInfo* info = FindTableTypeInfo(type);
    EXPECT_NE(nullptr, info);
    TableCreator creator = info ? GetTableCreator(type) : nullptr;
    EXPECT_NE(nullptr, creator);
    return std::unique_ptr<CListedTable>(creator ? dynamic_cast<CListedTable*>(creator(type, *info)) : nullptr);
}

// Keys 1 to count, each a record the table made, put in the table.
inline void FillWithKeys(CListedTable& t, int count)
{
    std::vector<CRecord*> made(static_cast<size_t>(count));
    ASSERT_EQ(count, t.CreateRecords(static_cast<uint32_t>(count), made.data()));
    for (int i = 0; i < count; ++i) {
        made[static_cast<size_t>(i)]->SetKey(static_cast<uint32_t>(i + 1));
        ASSERT_TRUE(t.InsertSortedQuiet(made[static_cast<size_t>(i)], 0));
    }
}

// A table of three records saved whole as three.<ext>, then with record 2
// alone as one.<ext>; the bytes the two records took are given back.
inline void SaveThreeThenOne(CListedTable& t, const std::string& ext, uintmax_t* twoRecordsBytes)
{
    const std::string one = "one." + ext, three = "three." + ext;
    ASSERT_EQ(RC_OK, t.SaveFileAs(three, 0));
    t.RemoveByKey(1, 1);
    t.RemoveByKey(3, 1);
    ASSERT_EQ(RC_OK, t.SaveFileAs(one, 0));
    *twoRecordsBytes = std::filesystem::file_size(three) - std::filesystem::file_size(one);
}

// The file opened into back gives the one record, image for image.
inline void ExpectOpensToTheRecord(CListedTable& back, const std::string& file, CMemberRecord& r, uint16_t imageSize)
{
    ASSERT_EQ(RC_OK, back.OpenFile(file));
    ASSERT_EQ(1, back.GetRecordCount());
    CMemberRecord* b = back.GetAt(0)->AsMemberRecord();
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.Image()), imageSize),
              std::string(reinterpret_cast<const char*>(b->Image()), imageSize));
}

// A member set from its text form and what GetMember gives afterwards.
struct MemberCase {
    int type;
    uint16_t id;
    const char* value;
    ResultCode expected;
    const char* after;   // the member as GetMember gives it afterwards
};

// An empty folder named after the prefix and the running test, the current
// one while this lives; afterwards the old one is current again and the
// folder is gone, leaving nothing behind in the temporary folder.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
    {
        namespace fs = std::filesystem;
        m_old = fs::current_path();
        // A parameterised test is named "Name/3": one folder, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (ch == '/')
                ch = '_';
        m_dir = fs::temp_directory_path() / (prefix + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
        std::filesystem::remove_all(m_dir, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

private:
    std::filesystem::path m_old, m_dir;
};

// The register model's attribute lists, as the registered rows give them.
class CRowsDevice : public IEcrDevice, public IEcrListDevice {
public:
    CRowsDevice() { SetCurrentEcrProvider([]() -> IEcrDevice* { return s_current; }); s_current = this; }
    ~CRowsDevice() override
    {
        s_current = nullptr;
        SetCurrentEcrProvider(nullptr);
    }
    uint32_t GetModelCode() const override { return 102; }
    IRecordEditor* CreateEditor(int, void*) override { return nullptr; }
    ResultCode Receive(CEditedTable*, bool, uint32_t, uint32_t, bool) override { return RC_OK; }
    ResultCode Transmit(CEditedTable*) override { return RC_OK; }
    ResultCode Delete(CEditedTable*, bool) override { return RC_OK; }
    CFieldAttrList* GetRecordMemberList(int type, bool result) override
    {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        if (!FindTableEcrRows(type, 0, result, &rows, &count))
            return nullptr;
        auto& list = m_lists[type];
        if (!list) {
            list.reset(new CFieldAttrList);
            list->BuildFromEcrAttributes(type, 0, count, rows);
        }
        return list.get();
    }

private:
    static inline CRowsDevice* s_current = nullptr;
    std::map<int, std::unique_ptr<CFieldAttrList>> m_lists;
};

}  // namespace tablestest
