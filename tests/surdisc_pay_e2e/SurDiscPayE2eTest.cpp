// The surcharge/discount and payment roads as the user walks them: the
// program's services, its main window, the New dialog, the tables' dialogs
// and the register device over portavo.dll, all real; the register is the
// simulator behind COM<CASMIRA_E2E_PORT>, whose contents the tests read back
// from its dump file (CASMIRA_SURDISC_PAY_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/Pay.h"
#include "resources/SharedDialogs.h"
#include "resources/SurDisc.h"
#include "tables/Pay/PayTable.h"
#include "tables/SurDisc/SurDiscTable.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// A value typed (or a radio button clicked: text null) into the dialog.
struct Typed {
    int control;
    const char* text;
};

struct Road {
    const char* name;
    const char* newItem;
    int type;
    int templateId;
    UINT receive;
    int setId;
    const char* ext;
    std::vector<Typed> typed;          // into each of two new records
    std::vector<Typed> refused;        // one at a time into the second
    std::vector<const char*> boxes;    // their refusals ("": the exchange's own)
    std::vector<const char*> held;     // what the register's record 2 holds
};

const Road kRoads[] = {
    {"surcharges", "Surcharge/Discount", TT_SUR_DISC, IDD_SUR_DISC, ID_RECV_SURCHARGE, 2, "add",
     {{IDC_SUR_DISC_BY_VALUE, nullptr}, {IDC_SUR_DISC_DISCOUNT, nullptr}, {IDC_SUR_DISC_VALUE, "3.75"},
      {IDC_SUR_DISC_LIMIT, "5"}},
     {{IDC_SUR_DISC_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY"}},
     {""},
     {" 1=\"AD2\"", " 2=5 3=1 ", " 9=37500"}},
    {"payments", "Payments", TT_PAY, IDD_PAY, ID_RECV_PAYMENT, 3, "pay",
     {{IDC_PAY_RATE, "25.1234"}, {IDC_PAY_COEFFICIENT, "2"}, {IDC_PAY_VIEWING_SCALE, "3"},
      {IDC_PAY_CREDIT, nullptr}},
     {{IDC_PAY_ID, "100"}, {IDC_PAY_ROUNDING_SCALE, "7"}},
     {"Please enter an integer between 1 and 99.", "Bad attribute value!\r\nRounding scale"},
     {" 1=\"PAY2\"", " 2=\"EUR\"", " 3=2 4=251234 ", " 6=3 ", " 11=2 "}},
};

// The register's set as the simulator wrote it: key -> the record line.
std::map<uint32_t, std::string> RegisterSet(const std::string& dump, int setId)
{
    std::map<uint32_t, std::string> records;
    std::ifstream f(dump);
    std::string line;
    bool inSet = false;
    while (std::getline(f, line)) {
        if (line.rfind("set ", 0) == 0)
            inSet = line == "set " + std::to_string(setId);
        else if (inSet && line.rfind("record 0=", 0) == 0)
            records[static_cast<uint32_t>(std::stoul(line.substr(9)))] = line + " ";
        else if (line.rfind("record", 0) != 0 && line.rfind("field", 0) != 0)
            inSet = false;
    }
    return records;
}

class SurDiscPayRoad : public e2e::ProgramTest {
protected:
    SurDiscPayRoad() : ProgramTest("casmira-surdisc-pay-e2e", "CASMIRA_SURDISC_PAY_DUMP") {}

    void OnDialog(CDialog* d) override
    {
        const int id = d->GetTemplateId();
        if (id == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            LVFINDINFOA find = {};
            find.flags = LVFI_STRING;
            find.psz = m_newItem;
            const LRESULT row = SendMessageA(list, LVM_FINDITEMA, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(&find));
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            guitest::Click(*d, IDOK);
        } else if (id == IDD_RANGE) {
            guitest::Click(*d, IDOK);
        } else if (id == IDD_SUR_DISC || id == IDD_PAY) {
            m_recordDlg = d;
        }
    }

    CEditedTable* Table() { return IsTableOpen() ? GetCurrentTable() : nullptr; }
    CMemberRecord* Rec(uint32_t key)
    {
        CRecord* r = Table() ? Table()->PeekByKey(key) : nullptr;
        return r ? r->AsMemberRecord() : nullptr;
    }
    std::vector<uint32_t> TableKeys()
    {
        std::vector<uint32_t> keys;
        for (int i = 0; Table() && i < Table()->GetRecordCount(); ++i)
            keys.push_back(Table()->GetAt(i)->GetKey());
        return keys;
    }
    std::vector<std::string> Images()
    {
        std::vector<std::string> images;
        for (int i = 0; Table() && i < Table()->GetRecordCount(); ++i) {
            CMemberRecord* r = Table()->GetAt(i)->AsMemberRecord();
            images.emplace_back(reinterpret_cast<const char*>(r->Image()), r->Members().ImageSize());
        }
        return images;
    }
    HWND Field(int id)
    {
        HWND item = GetDlgItem(m_recordDlg->m_hWnd, id);
        HWND edit = FindWindowExA(item, nullptr, "Edit", nullptr);   // a combo's edit
        return edit ? edit : item;
    }
    void Enter(const Typed& t)
    {
        if (t.text) {
            if (t.control == 1046)
                SetWindowTextA(Field(t.control), t.text);   // past the typing limit
            else
                guitest::Retype(Field(t.control), t.text);
            return;
        }
        // A radio button: checked alone in its group, then clicked.
        HWND button = GetDlgItem(m_recordDlg->m_hWnd, t.control);
        for (HWND w = GetNextDlgGroupItem(m_recordDlg->m_hWnd, button, FALSE); w && w != button;
             w = GetNextDlgGroupItem(m_recordDlg->m_hWnd, w, FALSE))
            SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        guitest::Click(*m_recordDlg, t.control);
    }

    const char* m_newItem = "";
    CDialog* m_recordDlg = nullptr;
};

// The seeded register's keys and payments, before the road below empties
// their sets (the suite's tests run in this order on one simulator).
TEST_F(SurDiscPayRoad, SaleReportsComeReadOnlyWithTheCounters)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_SURCHARGE));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_SUR_DISC_REPORT, static_cast<int>(Table()->GetType()));
    EXPECT_NE(0, Table()->IsReport());
    ASSERT_EQ((std::vector<uint32_t>{5}), TableKeys());
    EXPECT_EQ("STAFF", Rec(5)->Text(SD_TEXT));
    const int64_t sold[] = {125000, 30000, 4500000, 60000, 9000000};
    for (uint16_t id = SD_VALUE; id <= SD_MONTHLY_VALUE; ++id)
        EXPECT_EQ(sold[id - SD_VALUE], Rec(5)->Number(id)) << id;
    Command(ID_RECORD_INSERT);   // a read-only table makes no record
    EXPECT_EQ((std::vector<uint32_t>{5}), TableKeys());
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_REPORT_PAYMENT));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_PAY_REPORT, static_cast<int>(Table()->GetType()));
    ASSERT_EQ((std::vector<uint32_t>{1}), TableKeys());
    EXPECT_EQ("CASH", Rec(1)->Text(PAY_TEXT));
    // The register's fields 23-25 and 34 are the members 21-23 and 32.
    EXPECT_EQ(120000, Rec(1)->Number(21));
    EXPECT_EQ(4560000, Rec(1)->Number(PAY_DAILY_PAYMENTS_VALUE));
    EXPECT_EQ(1000000, Rec(1)->Number(23));
    EXPECT_EQ(99990000, Rec(1)->Number(PAY_LAST_COUNTER));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    Command(ID_FILE_CLOSE);
}

TEST_F(SurDiscPayRoad, MadeInTheDialogSavedTransmittedAndReceivedBack)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        m_newItem = road.newItem;
        m_boxes.clear();

        // The register emptied of the set.
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(road.type, static_cast<int>(Table()->GetType()));
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_ALL));
        EXPECT_TRUE(RegisterSet(DumpPath(), road.setId).empty());

        // Two records typed in the dialog.
        m_recordDlg = nullptr;
        for (int i = 0; i < 2; ++i) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            for (const Typed& t : road.typed)
                Enter(t);
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

        // Values refused keep the dialog on the old record.
        const std::vector<std::string> typed = Images();
        for (size_t i = 0; i < road.refused.size(); ++i) {
            Command(ID_RECORD_EDIT);
            Enter(road.refused[i]);
            guitest::Click(*m_recordDlg, IDOK);
            ASSERT_EQ(1u, m_boxes.size());
            if (*road.boxes[i]) {
                EXPECT_EQ(road.boxes[i], m_boxes[0]);
            }
            guitest::Click(*m_recordDlg, IDCANCEL);
            m_boxes.clear();
        }
        EXPECT_EQ(typed, Images());

        // Saved, closed, opened by its content.
        m_file = Path((std::string("typed.") + road.ext).c_str());
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE);
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(road.type, static_cast<int>(Table()->GetType()));
        EXPECT_EQ(typed, Images());

        // Transmitted: the register holds what was typed.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        auto held = RegisterSet(DumpPath(), road.setId);
        ASSERT_EQ(2u, held.size());
        for (const char* part : road.held)
            EXPECT_NE(std::string::npos, held[2].find(part)) << held[2] << " lacks " << part;
        Command(ID_FILE_CLOSE);

        // Received back: equal to what was sent.
        ASSERT_TRUE(EcrCommand(road.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(road.type, static_cast<int>(Table()->GetType()));
        EXPECT_EQ(typed, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
    }
}

}  // namespace
