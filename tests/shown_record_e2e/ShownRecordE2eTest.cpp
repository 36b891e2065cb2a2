// A department file of two records opened, a record inserted (the
// department dialog shows it, a name typed but not stored), Record > Delete
// > Range answered Yes, then File > Save As: the program goes on, the
// dialog shows a record that is still in the table or is hidden, and the
// saved file holds none of the deleted records nor what was typed for them.
// The program's services, main window, tables and dialogs are all real.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/Dept.h"
#include "tables/Dept/DeptTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

class ShownRecordRoad : public e2e::TableRoadTest {
protected:
    ShownRecordRoad() : TableRoadTest("casmira-shown-record-e2e", "CASMIRA_SHOWN_RECORD_DUMP")
    {
        m_newItem = "DPTs";
        m_templateId = IDD_DEPT;
    }

    // A department file of two named records, opened.
    void OpenTwoRecordFile()
    {
        Range("", "");
        m_recordDlg = nullptr;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        for (const char* name : {"FRUIT", "BAKERY"}) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            SetWindowTextA(Field(IDC_DEPT_NAME), name);
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("two.dpt", TT_DEPT));
        ASSERT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
    }
    std::string NameOf(uint32_t key)
    {
        CMemberRecord* r = Rec(key);
        return r ? r->Text(DPT_TEXT) : std::string();
    }
};

struct Case {
    const char* what;
    const char* first;                 // the range typed ("": its defaults, every record)
    const char* last;
    uint32_t shown;                    // the dialog's record afterwards (0: hidden)
    std::vector<uint32_t> saved;       // the keys of the saved file
    std::vector<std::string> names;
};

} // namespace

TEST_F(ShownRecordRoad, DeleteRangeOfTheShownRecordThenSaveAs)
{
    const Case cases[] = {
        {"every record", "", "", 0, {}, {}},
        {"the inserted record", "3", "3", 2, {1, 2}, {"FRUIT", "BAKERY"}},
        {"the inserted record and the one before", "2", "3", 1, {1}, {"FRUIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        m_questions.clear();
        ASSERT_NO_FATAL_FAILURE(OpenTwoRecordFile());

        m_recordDlg = nullptr;
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, m_recordDlg);
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        ASSERT_TRUE(m_recordDlg->IsWindowVisible());
        SetWindowTextA(Field(IDC_DEPT_NAME), "TYPED");

        Range(c.first, c.last);
        Command(ID_RECORD_DELETE_RANGE);
        ASSERT_FALSE(m_questions.empty());
        EXPECT_EQ("\"Really remove record(s)?\"", m_questions.back());
        if (c.shown) {
            EXPECT_TRUE(m_recordDlg->IsWindowVisible());
            EXPECT_EQ(std::to_string(c.shown), guitest::Text(Field(IDC_DEPT_ID)));
            EXPECT_EQ(NameOf(c.shown), guitest::Text(Field(IDC_DEPT_NAME)));
        } else {
            EXPECT_FALSE(m_recordDlg->IsWindowVisible());
        }

        m_file = Path("after.dpt");
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE_AS);
        ASSERT_TRUE(IsWindow(m_dlg->m_hWnd)) << "the program goes on";
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.saved, TableKeys());
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
        EXPECT_EQ(std::string::npos, e2e::ReadAll(m_file).find("TYPED"));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

        // The file opened again by its content.
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(TT_DEPT, static_cast<int>(Table()->GetType()));
        EXPECT_EQ(c.saved, TableKeys());
        std::vector<std::string> names;
        for (uint32_t k : c.saved)
            names.push_back(NameOf(k));
        EXPECT_EQ(c.names, names);
        Command(ID_FILE_CLOSE);
    }
}
