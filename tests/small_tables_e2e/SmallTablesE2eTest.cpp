// The roads of the linked PLUs, additional texts and sale units as the user
// walks them: the program's services, its main window, the New dialog, the
// tables' own dialogs and the register device over portavo.dll, all real;
// the register is the simulator behind COM<CASMIRA_E2E_PORT>, whose
// contents the tests read back from its dump file (CASMIRA_SMALL_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "records/ListedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "records/Translation.h"
#include "resources/AddText.h"
#include "resources/CasmiraRes.h"
#include "resources/LinkPlu.h"
#include "resources/NewTable.h"
#include "resources/SaleUnit.h"
#include "resources/SharedDialogs.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// One field typed into the dialog.
struct Typed {
    int control;
    const char* text;
};

struct RoadCase {
    int type;
    int templateId;
    UINT receive;          // the Receive menu item
    uint32_t setId;        // the register's set
    const char* file;
    std::vector<std::vector<Typed>> records;   // typed after Record > Insert, one list per record
    Typed refused;         // typed into the last record before its OK
    const char* box;       // the message it gives
    std::vector<std::string> dump;             // the register's records afterwards
};

const RoadCase kRoads[] = {
    {TT_LINK_PLU, IDD_LINK_PLU, ID_RECV_LINK_PLU, 10, "links.lpl",
     {{{IDC_LPL_MASTER, "100"}, {IDC_LPL_LINKED1, "200"}, {IDC_LPL_LINKED1 + 5, "999999"}},
      {{IDC_LPL_MASTER, "300"}}},
     {IDC_LPL_MASTER, "0"}, "Bad attribute value!\r\nMaster PLU",
     {"record 0=1 1=100 2=200 7=999999", "record 0=2 1=300"}},
    {TT_ADD_TEXT, IDD_ADD_TEXT, ID_RECV_ADD_TEXT, 16, "texts.atx",
     {{{IDC_ATX_TEXT, "WELCOME"}}, {{IDC_ATX_TEXT, "THANK YOU"}}},
     {IDC_ATX_ID, "300"}, "Please enter an integer between 0 and 255.",
     {"record 0=1 1=\"WELCOME\"", "record 0=2 1=\"THANK YOU\""}},
    {TT_SALE_UNIT, IDD_SALE_UNIT, ID_RECV_SALE_UNIT, 12, "units.uni",
     {{{IDC_UNI_TEXT, "kg"}}, {{IDC_UNI_TEXT, "pcs"}}},
     {IDC_UNI_ID, "16"}, "Bad attribute value!\r\nRecord ID",
     {"record 0=1 1=\"kg\"", "record 0=2 1=\"pcs\""}},
};

class SmallTablesRoad : public e2e::ProgramTest {
protected:
    SmallTablesRoad() : ProgramTest("casmira-small-e2e", "CASMIRA_SMALL_DUMP") {}

    // The New dialog takes the row of m_newType; the range dialog its
    // defaults (every record); the table's dialog is remembered.
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(NewRow(m_newType)),
                         reinterpret_cast<LPARAM>(&item));
            guitest::Click(*d, IDOK);
        } else if (d->GetTemplateId() == IDD_RANGE) {
            guitest::Click(*d, IDOK);
        } else if (d->GetTemplateId() == m_templateId) {
            m_recordDlg = d;
        }
    }
    // The row of a type in the New dialog's list (the data tables).
    static int NewRow(int type)
    {
        MenuItemList rows = GetMenuItems();
        int n = 0;
        for (size_t i = 0; rows && rows[i].kind != MENU_KIND_END; ++i) {
            if (rows[i].kind != MENU_KIND_DATA)
                continue;
            if (static_cast<int>(rows[i].type) == type)
                return n;
            ++n;
        }
        return -1;
    }
    CListedTable* Table() { return IsTableOpen() ? dynamic_cast<CListedTable*>(GetCurrentTable()) : nullptr; }
    // The images of the current table's records, in key order.
    std::vector<std::string> Images()
    {
        std::vector<std::string> images;
        for (int i = 0; Table() && i < Table()->GetRecordCount(); ++i) {
            CMemberRecord* r = Table()->GetAt(i)->AsMemberRecord();
            images.emplace_back(reinterpret_cast<const char*>(r->Image()), r->Members().ImageSize());
        }
        return images;
    }
    // The register's records of a set as the simulator wrote them.
    std::vector<std::string> RegisterRecords(uint32_t setId)
    {
        std::vector<std::string> records;
        std::ifstream f(DumpPath());
        std::string line;
        bool inSet = false;
        while (std::getline(f, line)) {
            if (line.rfind("set ", 0) == 0)
                inSet = line == "set " + std::to_string(setId);
            else if (inSet && line.rfind("record", 0) == 0)
                records.push_back(line);
            else if (line.rfind("field", 0) != 0)
                inSet = false;
        }
        return records;
    }

    void Walk(const RoadCase& c)
    {
        m_newType = c.type;
        m_templateId = c.templateId;
        m_recordDlg = nullptr;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(c.type, Table()->GetType());
        for (size_t i = 0; i < c.records.size(); ++i) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            HWND dlg = m_recordDlg->m_hWnd;
            for (const Typed& t : c.records[i])
                guitest::Retype(GetDlgItem(dlg, t.control), t.text);
            if (i + 1 == c.records.size()) {
                // A refused value keeps the dialog and the record.
                const std::string before = guitest::Text(GetDlgItem(dlg, c.refused.control));
                guitest::Retype(GetDlgItem(dlg, c.refused.control), c.refused.text);
                guitest::Click(*m_recordDlg, IDOK);
                ASSERT_EQ(1u, m_boxes.size());
                EXPECT_EQ(c.box, m_boxes[0]);
                EXPECT_TRUE(IsWindowVisible(dlg));
                m_boxes.clear();
                guitest::Retype(GetDlgItem(dlg, c.refused.control), before);
            }
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_EQ(c.records.size(), static_cast<size_t>(Table()->GetRecordCount()));
        const std::vector<std::string> typed = Images();

        // Saved, closed, opened by content.
        m_file = Path(c.file);
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE);
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
        Command(ID_FILE_CLOSE);
        EXPECT_EQ(nullptr, Table());
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(typed, Images());

        // Transmitted: the register holds them.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        EXPECT_EQ(c.dump, RegisterRecords(c.setId));
        Command(ID_FILE_CLOSE);

        // Received back: the same records.
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(typed, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
    }

    int m_newType = 0;
    int m_templateId = 0;
    CDialog* m_recordDlg = nullptr;
};

TEST_F(SmallTablesRoad, LinkedPlus) { Walk(kRoads[0]); }
TEST_F(SmallTablesRoad, AdditionalTexts) { Walk(kRoads[1]); }
TEST_F(SmallTablesRoad, SaleUnits) { Walk(kRoads[2]); }

}  // namespace
