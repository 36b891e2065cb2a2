// The department and DPT group roads as the user walks them: the program's
// services, its main window and its register device over portavo.dll, the
// tables' dialogs and the Records window, all real; the register is the
// simulator behind COM<CASMIRA_E2E_PORT>, whose contents the tests read
// back from its dump file (CASMIRA_DEPT_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/Dept.h"
#include "resources/DptGroup.h"
#include "resources/NewTable.h"
#include "resources/RecordList.h"
#include "resources/SharedDialogs.h"
#include "tables/Dept/DeptTable.h"
#include "tables/DptGroup/DptGroupTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// One table's road: its place in the "New..." list, its dialog, the control
// that takes a value the register refuses and the refusal, its receive
// command and the register's set.
struct Road {
    const char* name;
    const char* newItem;
    int type;
    int templateId;
    int badControl;
    const char* badValue;
    const char* refusal;
    UINT receive;
    int setId;
    uint16_t textMember;
    const char* ext;
};

const Road kRoads[] = {
    // The department dialog's group lists 1 to 16 and its number stops at
    // 64: a name past the field's limit is what it refuses.
    {"departments", "DPTs", TT_DEPT, IDD_DEPT, IDC_DEPT_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY", "",
     ID_RECV_DPT, 1, DPT_TEXT, "dpt"},
    {"groups", "DPT Groups", TT_DPT_GROUP, IDD_DPT_GROUP, IDC_DPT_GROUP_ID, "20",
     "Bad attribute value!\r\nRecord ID", ID_RECV_DPT_GROUP, 9, DPG_TEXT, "dpg"},
};

const char* const kNames[] = {"FRUIT", "BAKERY", "DAIRY"};

class DeptE2e : public e2e::TableRoadTest {
protected:
    DeptE2e() : TableRoadTest("casmira-dept-e2e", "CASMIRA_DEPT_DUMP")
    {
        m_newItem = "DPTs";
        m_templateIds = {IDD_DEPT, IDD_DPT_GROUP};
    }
};

class DeptRoad : public DeptE2e {};

// The seeded register's departments, before the road below empties the set
// (the suite's tests run in this order on one simulator).
TEST_F(DeptRoad, SaleReportComesReadOnlyWithTheCounters)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_DPT));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_DEPT_REPORT, static_cast<int>(Table()->GetType()));
    EXPECT_NE(0, Table()->IsReport());
    ASSERT_EQ((std::vector<uint32_t>{3, 7}), TableKeys());
    CMemberRecord* veg = Rec(3);
    EXPECT_EQ("VEGETABLES", veg->Text(DPT_TEXT));
    const int64_t counters[] = {20000, 5000, 300000, 40000, 10000, 600000, 1, 2, 3, 4, 5, 6};
    for (uint16_t id = DPT_DAILY_QTY; id <= DPT_LAST_COUNTER; ++id)
        EXPECT_EQ(counters[id - DPT_DAILY_QTY], veg->Number(id)) << id;
    EXPECT_EQ(150000, Rec(7)->Number(5));
    // A read-only table makes no new record.
    Command(ID_RECORD_INSERT);
    EXPECT_EQ((std::vector<uint32_t>{3, 7}), TableKeys());
    EXPECT_EQ(2u, RegisterSet(1).size());
    guitest::Pump();
    SetWindowPos(RecordsWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    guitest::Pump();
    guitest::SaveWindowBitmap(RecordsWindow(), "dept-report-records.bmp");
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

TEST_F(DeptRoad, MadeInTheDialogSavedTransmittedAndReceivedBack)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        m_newItem = road.newItem;
        m_boxes.clear();

        // The register emptied of the set.
        ASSERT_NO_FATAL_FAILURE(NewWithEmptySet(road.type, road.setId));

        // Three records typed in the dialog.
        m_recordDlg = nullptr;
        for (const char* name : kNames) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            SetWindowTextA(Field(1046), name);
            if (road.type == TT_DEPT)
                guitest::Retype(Field(IDC_DEPT_GROUP), "4");
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

        // A value the register refuses keeps the dialog on the old record.
        Command(ID_RECORD_EDIT);
        if (road.badControl == 1046)
            SetWindowTextA(Field(1046), road.badValue);   // past the typing limit
        else
            guitest::Retype(Field(road.badControl), road.badValue);
        guitest::Click(*m_recordDlg, IDOK);
        ASSERT_EQ(1u, m_boxes.size());
        if (*road.refusal) {
            EXPECT_EQ(road.refusal, m_boxes[0]);
        }
        EXPECT_EQ(kNames[2], Rec(3)->Text(road.textMember));
        EXPECT_EQ(nullptr, Rec(20));
        guitest::Click(*m_recordDlg, IDCANCEL);
        m_boxes.clear();

        // Saved, closed, opened by its content.
        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen((std::string("typed.") + road.ext).c_str(), road.type));
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        std::vector<std::string> images;
        for (uint32_t key = 1; key <= 3; ++key) {
            EXPECT_EQ(kNames[key - 1], Rec(key)->Text(road.textMember));
            if (road.type == TT_DEPT) {
                EXPECT_EQ(4, Rec(key)->Number(DPT_GROUP));
            }
            images.emplace_back(reinterpret_cast<const char*>(Rec(key)->Image()),
                                Table()->GetMemberTable()->ImageSize());
        }

        // Transmitted: the register holds what was typed.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        auto held = RegisterSet(road.setId);
        ASSERT_EQ(3u, held.size());
        for (uint32_t key = 1; key <= 3; ++key)
            EXPECT_NE(std::string::npos, held[key].find(std::string("\"") + kNames[key - 1] + "\"")) << held[key];
        if (road.type == TT_DEPT) {
            EXPECT_NE(std::string::npos, held[2].find(" 1=4 ")) << held[2];
        }
        Command(ID_FILE_CLOSE);

        // Received back: equal to what was sent.
        ASSERT_TRUE(EcrCommand(road.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(road.type, static_cast<int>(Table()->GetType()));
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
        for (uint32_t key = 1; key <= 3; ++key)
            EXPECT_EQ(images[key - 1], std::string(reinterpret_cast<const char*>(Rec(key)->Image()),
                                                   images[key - 1].size()))
                << key;
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
    }
}

}  // namespace
