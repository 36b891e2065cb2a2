// The external devices and the electronic-journal flags as the user walks
// them: the program's services, its main window, the service-mode password
// and "New..." dialogs, the sets' own dialogs, their files and the parameter
// road, all real; the register is the shared simulator of the table roads
// (seeded from tests/e2e/data/tables-road.txt: the PC line at 4800 bit/s, the
// journal's line length 42), read back from its dump.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include "params/ExtDev/ExtDevSet.h"
#include "params/JournalFlags/JournalFlagsSet.h"
#include "params/win/TabbedRecordDlg.h"
#include "records/win/RecordDlg.h"
#include "resources/ParamExtDev.h"
#include "resources/ParamJournalFlags.h"
#include "resources/ServiceMode.h"
#include "tests/e2e/ParamRoadE2e.h"

// Takes two parameter sets through creating, loading, editing, transmitting and receiving, and
// compares the record's bytes, the dialog's controls and the register's dump along the way. A menu
// command fills a record and m_recordDlg shows it; edits in the controls reach the record when the
// page is left or the set is sent, and Transmit returns the numbers of the parameters written. The
// fixture enters service mode before each test. Its helpers work on whichever record dialog is
// open, so a set must be created, opened or received before they are used.
CWinApp g_testApp("Casmira");

namespace {

// Tabs 0 to 5 are the serial devices, 6 is the in-line page and 7 to 13 are the seven printers, 14
// in all.
constexpr int kInLineTab = 6;
constexpr int PrinterTab(int p) { return 7 + p; }
const uint16_t kPcBaud = ExtDevSerialMember(EXD_PC, EXD_S_BAUD);

using e2e::Has;
using e2e::RegisterState;

class DevJournalRoad : public e2e::ParamTableRoadTest {
protected:
    DevJournalRoad() : ParamTableRoadTest("casmira-devjournal-e2e", "CASMIRA_DEVJOURNAL_DUMP") {}
    // The base goes first because it provides the main window that the command is sent to. If
    // service mode is not reached, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        ParamTableRoadTest::SetUp();
        m_templateIds = {IDD_EXD, IDD_JFL};
        m_newItem = "External communicatin devices";
        Command(ID_FILE_SERVICE_MODE);
        ASSERT_EQ(1, m_dlg->m_nServiceMode);
    }
    // Returns a copy of the record's raw bytes, so a snapshot stays as it was while the record is
    // edited. Without a record of that type the result is empty.
    std::string Image(int type)
    {
        CMemberRecord* r = Record(type);
        return r ? std::string(reinterpret_cast<const char*>(r->Image()), r->Members().ImageSize()) : std::string();
    }
    // Null when no record dialog is open or the open one has no tabs; the tests assert it before
    // using PageItem, which does not check.
    CTabbedRecordDlg* Devices() { return dynamic_cast<CTabbedRecordDlg*>(m_recordDlg); }
    HWND PageItem(int tab, int id) { return GetDlgItem(Devices()->GetPage(tab)->PageDialog().m_hWnd, id); }
    // Clicks the tab as a user would, because leaving a page is what stores it into the record.
    // The tab control is chosen by the template of the open dialog. The fatal assertions end only
    // this helper, not the calling test.
    void SwitchTo(int index)
    {
        HWND tabs = GetDlgItem(m_recordDlg->m_hWnd, m_recordDlg->GetTemplateId() == IDD_EXD ? IDC_EXD_TABS : IDC_JFL_TABS);
        ASSERT_NO_FATAL_FAILURE(e2e::ClickTab(tabs, index));
        ASSERT_EQ(index, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    }
    // BM_SETCHECK changes the mark without a click notification, so the dialog does not react and
    // the value counts only once the page is stored. BM_CLICK is needed where the reaction itself
    // is tested.
    static void SetCheck(HWND box, bool on) { SendMessageA(box, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    static bool IsChecked(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

class ExtDevRoad : public DevJournalRoad {};
class JournalRoad : public DevJournalRoad {};

// ---- external devices ----

TEST_F(ExtDevRoad, NewSetEveryTabStoredSavedAndReopened)
{
    Command(ID_FILE_NEW);
    ASSERT_NE(nullptr, Record(TT_EXT_DEV));
    ASSERT_NE(nullptr, Devices());
    ASSERT_EQ(14, Devices()->GetPageCount());
    EXPECT_EQ(2, SendMessageA(PageItem(0, IDC_EXD_S_SPEED), CB_GETCURSEL, 0, 0));   // "38 400"
    // Each switch stores the page edited in the round before, so the last page needs one more
    // switch after the loop.
    for (int tab = 0; tab < 14; ++tab) {
        SCOPED_TRACE(tab);
        SwitchTo(tab);
        if (tab < kInLineTab) {
            // Inverted rather than set, so each serial page really changes: a new set has the
            // first two devices on and the others off, which gives 0, 0, 1, 1, 1, 1 below.
            SetCheck(PageItem(tab, IDC_EXD_S_ACTIVE), !IsChecked(PageItem(tab, IDC_EXD_S_ACTIVE)));
            // Both stop-bit buttons are set by hand, because a message to one does not clear the
            // other.
            SetCheck(PageItem(tab, IDC_EXD_S_STOP_1), false);
            SetCheck(PageItem(tab, IDC_EXD_S_STOP_2), true);
        } else if (tab == kInLineTab) {
            guitest::Retype(PageItem(tab, IDC_EXD_L_NAME), "BACK OFFICE");
            guitest::Retype(PageItem(tab, IDC_EXD_L_ADDRESS), "250");
        } else {
            guitest::Retype(PageItem(tab, IDC_EXD_P_NAME), "P" + std::to_string(tab));
            SetCheck(PageItem(tab, IDC_EXD_P_ACTIVE), true);
            // Short and in lower case on purpose: the page must show it again in capitals and
            // padded with zeros to 20 digits, which is ten bytes.
            guitest::Retype(PageItem(tab, IDC_EXD_P_SEQUENCE), "1b40");
        }
    }
    SwitchTo(0);   // the last printer's page stored
    // Taken after the last page is stored, to be compared with the record read back from the file.
    const std::string typed = Image(TT_EXT_DEV);
    CMemberRecord* r = Record(TT_EXT_DEV);
    for (int k = 0; k < kExtDevSerialCount; ++k) {
        EXPECT_EQ(k < 2 ? 0 : 1, r->Number(ExtDevSerialMember(k, EXD_S_ACTIVE))) << k;
        EXPECT_EQ(2, r->Number(ExtDevSerialMember(k, EXD_S_STOP))) << k;
    }
    EXPECT_EQ("BACK OFFICE", r->Text(EXD_INLINE_NAME));
    EXPECT_EQ(250, r->Number(EXD_INLINE_ADDRESS));
    for (int p = 0; p < kExtDevPrinterCount; ++p) {
        // The names carry the tab number, not the printer's index: printer 0 is "P7" and printer 6
        // is "P13".
        EXPECT_EQ("P" + std::to_string(PrinterTab(p)), r->Text(ExtDevPrinterMember(p, EXD_P_NAME)));
        EXPECT_EQ(1, r->Number(ExtDevPrinterMember(p, EXD_P_ACTIVE)));
    }

    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("devices.dev", TT_EXT_DEV));
    EXPECT_EQ(typed, Image(TT_EXT_DEV));
    ASSERT_NE(nullptr, Devices());
    SwitchTo(PrinterTab(6));
    EXPECT_EQ("P13", guitest::Text(PageItem(PrinterTab(6), IDC_EXD_P_NAME)));
    EXPECT_EQ("1B40" + std::string(16, '0'), guitest::Text(PageItem(PrinterTab(6), IDC_EXD_P_SEQUENCE)));
    EXPECT_TRUE(IsChecked(PageItem(3, IDC_EXD_S_STOP_2)));
    ExpectNoErrors();
}

// The PC's 4800 bit/s is in no item of its speed list: it shows nothing,
// and storing the page and transmitting the set keep it.
TEST_F(ExtDevRoad, PcSpeedTheListCannotShowSurvivesReceiveStoreAndTransmit)
{
    ASSERT_TRUE(EcrCommand(ID_RECV_EXT_DEVICES));
    CMemberRecord* r = Record(TT_EXT_DEV);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(4800, r->Number(kPcBaud));
    ASSERT_NE(nullptr, Devices());
    EXPECT_EQ(CB_ERR, SendMessageA(PageItem(0, IDC_EXD_S_SPEED), CB_GETCURSEL, 0, 0));
    const bool active = IsChecked(PageItem(0, IDC_EXD_S_ACTIVE));
    // Flipping another field of the same page proves that the page was stored; otherwise an
    // unchanged speed would prove nothing.
    SetCheck(PageItem(0, IDC_EXD_S_ACTIVE), !active);
    SwitchTo(1);
    EXPECT_EQ(4800, r->Number(kPcBaud));
    EXPECT_EQ(active ? 0 : 1, r->Number(ExtDevSerialMember(EXD_PC, EXD_S_ACTIVE)));
    const std::vector<uint32_t> writes = Transmit();
    // Parameter 850 has to be among the writes, while 852, the untouched speed, must not be sent
    // at all.
    EXPECT_TRUE(Has(writes, 850));
    EXPECT_FALSE(Has(writes, 852));
    EXPECT_EQ("4800", ReadRegister().params[852]);
    ExpectNoErrors();
}

TEST_F(ExtDevRoad, BadSequenceIsRefusedAndTheRecordKept)
{
    ASSERT_TRUE(EcrCommand(ID_RECV_EXT_DEVICES));
    ASSERT_NE(nullptr, Devices());
    SwitchTo(PrinterTab(1));
    // Taken after the switch, since leaving the first page stores it and could alter the record.
    const std::string before = Image(TT_EXT_DEV);
    guitest::Retype(PageItem(PrinterTab(1), IDC_EXD_P_NAME), "CHANGED");
    // Three digits leave half a pair, which cannot make a byte.
    guitest::Retype(PageItem(PrinterTab(1), IDC_EXD_P_SEQUENCE), "0D0");
    guitest::Click(*m_recordDlg, IDOK);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("Please enter whole pairs of hexadecimal digits (0-9, A-F).", m_boxes[0]);
    // The page is refused as a whole: the valid name "CHANGED" must not reach the record either.
    EXPECT_EQ(before, Image(TT_EXT_DEV));
    EXPECT_TRUE(IsWindowVisible(m_recordDlg->m_hWnd));
}

// Transmitted, then received into a new table: the same bytes.
TEST_F(ExtDevRoad, RoundTrip)
{
    ASSERT_TRUE(EcrCommand(ID_RECV_EXT_DEVICES));
    CMemberRecord* r = Record(TT_EXT_DEV);
    ASSERT_NE(nullptr, r);
    // These edits go straight into the record, past the controls, and touch the last printer and
    // the other kinds of member.
    r->SetText(ExtDevPrinterMember(6, EXD_P_NAME), "ROUND");
    r->SetNumber(ExtDevPrinterMember(6, EXD_P_PORT), 9);
    r->SetNumber(ExtDevPrinterMember(5, EXD_P_MODEL), 11);
    const MemberRow* seq = r->Members().Find(ExtDevPrinterMember(4, EXD_P_SEQUENCE));
    // Copied as bytes because the sequence has zeros inside it and ends in 0xFF; text handling
    // would stop at the first zero.
    std::memcpy(r->Image() + seq->offset, "\x1B\x40\x00\x0D\x0A\x00\x00\x00\x00\xFF", kExtDevSequenceBytes);
    r->SetNumber(ExtDevSerialMember(EXD_SCALES2, EXD_S_TYPE), 2);
    r->SetText(EXD_INLINE_NAME, "TRIP");
    // The controls still hold the received values, so the record is shown again before anything
    // can store a page over the new ones.
    dynamic_cast<CRecordDlg&>(*m_recordDlg).ShowRecord(r);
    const std::string sent = Image(TT_EXT_DEV);
    const std::vector<uint32_t> writes = Transmit();
    // A printer's parameters start at 950 plus 13 times its index. Printer 6 starts at 1028, its
    // name, and 1030 is its port; printer 5's model is 1015 + 3 = 1018 and printer 4's sequence is
    // 1002 + 11 = 1013. The in-line name is 1101.
    for (uint32_t id : {1028u, 1030u, 1018u, 1013u, 1101u})
        EXPECT_TRUE(Has(writes, id)) << id;
    // Nothing outside the three blocks may be written, nor the unused last number of each group:
    // serial groups are 7 apart with 6 used, so 856 is a gap, and printer groups are 13 apart with
    // 12 used, so 962 is one.
    for (uint32_t id : writes)
        EXPECT_TRUE((id >= 850 && id <= 890 && (id - 850) % 7 != 6) ||
                    (id >= 950 && id <= 1039 && (id - 950) % 13 != 12) || (id >= 1100 && id <= 1102))
            << id;
    // The dump keeps texts in quotation marks, unlike numbers.
    EXPECT_EQ("\"ROUND\"", ReadRegister().params[1028]);
    Command(ID_FILE_CLOSE);
    ASSERT_TRUE(EcrCommand(ID_RECV_EXT_DEVICES));
    EXPECT_EQ(sent, Image(TT_EXT_DEV));
    ExpectNoErrors();
}

// ---- electronic-journal flags ----

// A ".jfl" file: the journal kind 2 (binary journal on, text journal off),
// receipts, the bill items group with two of its details, a financial
// detail, training mode at 3 (no check box shows it), 70.00 %.
std::string JournalFixture()
{
    // Lowest byte first: 7000 is 0x1B58, so le(7000, 2) gives 58 1B.
    auto le = [](uint64_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return s;
    };
    const struct {
        uint16_t id, type, length, value;
    } members[] = {{1, MT_DEC2, 2, 7000},        {4, MT_BYTE, 1, 2}, {5, MT_BYTE, 1, 3},  {6, MT_BYTE, 1, 1},
                   {12, MT_BYTE, 1, 1},          {17, MT_BYTE, 1, 1}, {20, MT_BYTE, 1, 1}, {44, MT_BYTE, 1, 1}};
    // Three four-byte numbers come first, the third being the member count. Then follow six bytes
    // for each of the eight members, one more four-byte number and the values: 12 + 48 + 4 + 9 =
    // 73 bytes.
    std::string file = le(368, 4) + le(TT_JOURNAL_PARAM, 4) + le(std::size(members), 4);
    for (const auto& m : members)
        file += le(m.id, 2) + le(m.type, 2) + le(m.length, 2);
    file += le(1, 4);
    // The values carry no ids, so they must follow in the same order and lengths as the member
    // list above.
    for (const auto& m : members)
        file += le(m.value, m.length);
    return file;
}

// Without the Czech module only the external devices are offered: the
// journal flags have neither a menu item nor a row in "New...".
TEST_F(JournalRoad, OnlyTheExternalDevicesAreOfferedInEnglish)
{
    HMENU menu = GetMenu(m_dlg->m_hWnd);
    ASSERT_NE(nullptr, menu);
    // GetMenuState answers -1 for a command that the menu does not contain, which tells a missing
    // item from a disabled one.
    EXPECT_NE(static_cast<UINT>(-1), GetMenuState(menu, ID_RECV_EXT_DEVICES, MF_BYCOMMAND));
    EXPECT_EQ(static_cast<UINT>(-1), GetMenuState(menu, ID_RECV_EJ_FLAGS, MF_BYCOMMAND));
    // The "New..." list's rows, data and service tables alike.
    bool devices = false, journal = false;
    MenuItemList rows = GetMenuItems();
    // The list has no count; it ends at the MENU_KIND_END row, and a null list is taken as empty.
    for (size_t i = 0; rows && rows[i].kind != MENU_KIND_END; ++i) {
        devices = devices || static_cast<int>(rows[i].type) == TT_EXT_DEV;
        journal = journal || static_cast<int>(rows[i].type) == TT_JOURNAL_PARAM;
    }
    // Finding the devices also shows that the list was not empty, so the missing journal row means
    // something.
    EXPECT_TRUE(devices);
    EXPECT_FALSE(journal);
}

TEST_F(JournalRoad, FromAFileEditedTransmittedAndReceivedByCommand)
{
    {
        // The block closes the stream, so the whole file is on disk before it is opened. Binary
        // mode keeps the bytes from being altered as line ends.
        std::ofstream out(Path("fixture.jfl"), std::ios::binary);
        out << JournalFixture();
    }
    m_file = Path("fixture.jfl");
    Command(ID_FILE_OPEN);
    CMemberRecord* r = Record(TT_JOURNAL_PARAM);
    ASSERT_NE(nullptr, r);
    // The file's single kind value of 2 becomes two separate flags in the record.
    EXPECT_EQ(1, r->Number(JFL_STORE_BINARY));
    EXPECT_EQ(0, r->Number(JFL_STORE_TEXT));
    ASSERT_NE(nullptr, m_recordDlg);
    ASSERT_EQ(static_cast<UINT>(IDD_JFL), m_recordDlg->GetTemplateId());
    // The loaded set shows its dependent boxes: the tab with the bill items.
    EXPECT_TRUE(IsWindowVisible(Item(IDC_JFL_TABS)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_JFL_FLAG_17)));
    EXPECT_TRUE(IsWindowEnabled(Item(IDC_JFL_FLAG_17)));
    EXPECT_FALSE(IsChecked(Item(IDC_JFL_FLAG_5)));
    EXPECT_EQ("70.00", guitest::Text(Item(IDC_JFL_OCCUPANCY)));
    // Unchecking the group disables its details, which keep their values.
    SendMessageA(Item(IDC_JFL_FLAG_12), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_JFL_FLAG_17)));
    EXPECT_TRUE(IsChecked(Item(IDC_JFL_FLAG_17)));

    const std::vector<uint32_t> writes = Transmit();
    // The line length is not transmitted, so the register keeps its own 42.
    EXPECT_FALSE(Has(writes, 1500));
    const RegisterState reg = ReadRegister();
    EXPECT_EQ("42", reg.params.at(1500));
    // From flag 6 on, the parameter is 1499 plus the flag's number. Flag 12 was unchecked, so 1511
    // is 0, while its detail 17 is merely disabled and 1516 stays 1.
    const struct {
        uint32_t param;
        const char* value;
    } expected[] = {{1501, "7000"}, {1502, "1"}, {1503, "0"}, {1504, "0"}, {1505, "1"},
                    {1511, "0"},    {1516, "1"}, {1519, "1"}, {1543, "1"}, {1554, "0"}};
    for (const auto& e : expected) {
        // A parameter that the dump does not list is taken as 0.
        auto it = reg.params.find(e.param);
        EXPECT_EQ(e.value, it == reg.params.end() ? std::string("0") : it->second) << e.param;
    }
    // Taken after Transmit, so that the click on flag 12 is in the record too.
    const std::string sent = Image(TT_JOURNAL_PARAM);

    Command(ID_FILE_CLOSE);
    ASSERT_TRUE(EcrCommand(ID_RECV_EJ_FLAGS));
    r = Record(TT_JOURNAL_PARAM);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(42, r->Number(JFL_LINE_LENGTH));
    std::string back = Image(TT_JOURNAL_PARAM);
    // The line length is the first byte of the image and the one that may differ, so it is evened
    // out in the copy and the rest compared exactly.
    back[0] = sent[0];   // the line length is the register's own
    EXPECT_EQ(sent, back);
    ASSERT_NE(nullptr, m_recordDlg);
    EXPECT_TRUE(IsWindowVisible(Item(IDC_JFL_TABS)));
    EXPECT_TRUE(IsWindowVisible(Item(IDC_JFL_FLAG_12)));
    // The dependent boxes must follow received data as well as clicks: group 12 came back as 0, so
    // its detail is disabled from the start.
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_JFL_FLAG_17)));
    EXPECT_EQ("42", guitest::Text(Item(IDC_JFL_LINE_LENGTH)));
    ExpectNoErrors();
}

}  // namespace
