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

// An empty folder named after the prefix and the running test, the current
// one while this lives; afterwards the old one is current again and the
// folder is gone.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
    {
        namespace fs = std::filesystem;
        m_old = fs::current_path();
        m_dir = fs::temp_directory_path() /
                (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
