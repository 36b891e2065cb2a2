// The roads of the customer texts, descriptive texts and link texts as the
// user walks them: the program's services, its main window, the New dialog,
// the tables' own dialogs and the register device over portavo.dll, all
// real; the register is the simulator behind COM<CASMIRA_E2E_PORT>, whose
// contents the tests read back from its dump file (CASMIRA_TEXTS_DUMP).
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
#include "resources/CasmiraRes.h"
#include "resources/CustText.h"
#include "resources/DescText.h"
#include "resources/LinkText.h"
#include "resources/NewTable.h"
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
    size_t homeAt, homeLength;                 // image bytes that never travel (none: 0, 0)
};

const RoadCase kRoads[] = {
    {TT_DESC_TEXT, IDD_DESC_TEXT, ID_RECV_DESCR_TEXT, 13, "texts.dtx",
     {{{IDC_DTX_TEXT, "FRESH BREAD"}}, {{IDC_DTX_TEXT, ""}}, {{IDC_DTX_TEXT, "ABCDEFGHIJKLMNOPQRSTUVWX"}}},
     {IDC_DTX_ID, "0"}, "Please enter an integer between 1 and 65535.",
     {"record 0=1 1=\"FRESH BREAD\"", "record 0=2", "record 0=3 1=\"ABCDEFGHIJKLMNOPQRSTUVWX\""}, 0, 0},
    {TT_LINK_TEXT, IDD_LINK_TEXT, ID_RECV_LINK_TEXT, 14, "links.ltx",
     {{{IDC_LTX_MASTER, "100"}, {IDC_LTX_LINKED1, "200"}, {IDC_LTX_LINKED1 + 5, "65535"}},
      {{IDC_LTX_MASTER, "999999"}},
      {{IDC_LTX_LINKED1 + 2, "7"}}},
     {IDC_LTX_LINKED1 + 1, "70000"}, "Please enter an integer between 0 and 65535.",
     {"record 0=1 1=100 2=200 7=65535", "record 0=2 1=999999", "record 0=3 1=1 4=7"}, 0, 0},
    {TT_CUST_TEXT, IDD_CUST_TEXT, ID_RECV_CUSTOMER_TEXT, 17, "texts.ctx",
     {{{IDC_CTX_TEXT1, "WELCOME"}, {IDC_CTX_TEXT1 + 4, "GOOD BYE"}},
      {{IDC_CTX_TEXT1 + 1, ""}},
      {{IDC_CTX_ID, "999999999"}}},
     {IDC_CTX_ID, "1000000000"}, "Please enter an integer between 1 and 999999999.",
     {"record 0=1 1=\"WELCOME\" 2=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"GOOD BYE\"",
      "record 0=2 1=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"CUSTTEXT\"",
      "record 0=999999999 1=\"CUSTTEXT\" 2=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"CUSTTEXT\""},
     4 + 5 * 24, 24},   // text 6 stays in the file
};

class TextTablesRoad : public e2e::ProgramTest {
protected:
    TextTablesRoad() : ProgramTest("casmira-texts-e2e", "CASMIRA_TEXTS_DUMP") {}

    // The New dialog takes the row of m_newType; the range dialog the range
    // asked for (none: its defaults, every record); the table's dialog is
    // remembered.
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
            if (!m_range.empty()) {
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_FIRST_ID), m_range);
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_LAST_ID), m_range);
            }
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
        m_range.clear();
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
        std::vector<uint32_t> keys;
        for (int i = 0; i < Table()->GetRecordCount(); ++i)
            keys.push_back(Table()->GetAt(i)->GetKey());

        // Saved, closed, opened by content: every byte kept.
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

        // Received back: the same records, but for what never travels.
        std::vector<std::string> sent = typed;
        for (std::string& image : sent)
            image.replace(c.homeAt, c.homeLength, c.homeLength, '\0');
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(sent, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);

        // A range: only the middle record.
        m_range = std::to_string(keys[1]);
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(std::vector<std::string>{sent[1]}, Images());

        // The middle record deleted in the register: the others stay.
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_RANGE));
        EXPECT_EQ((std::vector<std::string>{c.dump[0], c.dump[2]}), RegisterRecords(c.setId));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        m_range.clear();
        Command(ID_FILE_CLOSE);
    }

    int m_newType = 0;
    int m_templateId = 0;
    CDialog* m_recordDlg = nullptr;
    std::string m_range;   // the range dialog's first and last record id
};

TEST_F(TextTablesRoad, DescriptiveTexts) { Walk(kRoads[0]); }
TEST_F(TextTablesRoad, LinkTexts) { Walk(kRoads[1]); }
TEST_F(TextTablesRoad, CustomerTexts) { Walk(kRoads[2]); }

}  // namespace
