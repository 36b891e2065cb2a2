// The external devices' dialog on a real window: its fourteen tabs and
// pages, the speed and model lists, the radio groups of the serial pages,
// the terminating sequence, what the lists cannot show, and the inputs a
// page refuses.
#include "params/ExtDev/ExtDevSet.h"
#include "params/ExtDev/win/ExtDevDlg.h"
#include "records/Language.h"
#include "resources/ParamExtDev.h"
#include "tests/params/win/SetDialogFixture.h"

#include <cstring>
#include <string>
#include <vector>

using guitest::Text;

namespace {

// Tabs 0 to 5 are the serial devices, in the same order as the device numbers that
// ExtDevSerialMember takes, tab 6 is the in-line link, and tabs 7 to 13 are the printers.
constexpr int kTabCount = 14;
constexpr int kInLineTab = 6;
// Turns a printer's number, 0 to 6, into its tab; the captions count from 1, so PrinterTab(0) is
// "Printer 1".
constexpr int PrinterTab(int p) { return 7 + p; }

// Drives the dialog through window messages and checks the record behind it. Show fills the pages
// from the record; leaving a page with SwitchTo, calling StoreRecord or closing the dialog writes
// back what the controls hold. A test therefore changes controls, triggers one of these, and only
// then reads Record().
class ExtDevDlgTest : public SetDialogTest {
protected:
    void SetUp() override
    {
        Open(TT_EXT_DEV, &RegisterExtDevModule);
    }
    // The cast relies on SetUp having opened the set of type TT_EXT_DEV, whose dialog is a
    // CExtDevDlg.
    CExtDevDlg& Dlg() { return *static_cast<CExtDevDlg*>(m_dlg); }
    HWND Tabs() { return Item(IDC_EXD_TABS); }
    HWND Page(int tab) { return Dlg().GetPage(tab)->PageDialog().m_hWnd; }
    // The controls are children of their page's window, not of the dialog, and pages of one kind
    // share control ids, so a control is found by tab and id together.
    HWND On(int tab, int id) { return GetDlgItem(Page(tab), id); }
    bool CheckedOn(int tab, int id) { return SendMessageA(On(tab, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // BM_SETCHECK changes this one button only and does not clear the others of a radio group, so
    // a test that picks another radio button must also clear the old one.
    void CheckOn(int tab, int id, bool on) { SendMessageA(On(tab, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    // Gives CB_ERR when nothing is selected, which is how a list answers for a value it cannot
    // show.
    int Selected(int tab, int id) { return static_cast<int>(SendMessageA(On(tab, id), CB_GETCURSEL, 0, 0)); }
    void Select(int tab, int id, int item) { SendMessageA(On(tab, id), CB_SETCURSEL, static_cast<WPARAM>(item), 0); }
    std::vector<std::string> Items(int tab, int id)
    {
        std::vector<std::string> items;
        const int n = static_cast<int>(SendMessageA(On(tab, id), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char buf[128] = "";
            // CB_GETLBTEXT is told no buffer size, so buf has to be longer than the longest item.
            SendMessageA(On(tab, id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            items.push_back(buf);
        }
        return items;
    }
    // A click on the tab, as the user changes pages.
    void SwitchTo(int index)
    {
        // ASSERT macros return from the function they stand in, so this helper must return void,
        // and a failure ends the helper rather than the calling test.
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(Tabs(), index));
        ASSERT_EQ(index, Dlg().GetActivePage());
    }
    // Copies the raw bytes from the record's image: a sequence may contain zeros, at which a text
    // would end.
    std::string Sequence(int printer)
    {
        const MemberRow* row = Record().Members().Find(ExtDevPrinterMember(printer, EXD_P_SEQUENCE));
        return std::string(reinterpret_cast<const char*>(Record().Image()) + row->offset, kExtDevSequenceBytes);
    }

    // Lives as long as the fixture. ScalesShowNoneByLanguage changes g_nLanguage and does not put
    // it back itself.
    setdialogtest::LanguageScope m_language;
};

TEST_F(ExtDevDlgTest, NewTableShowsThePcPage)
{
    // Only the first 30 characters, the length of this title, are compared; whatever follows in
    // the caption is left open.
    EXPECT_EQ("External communication devices", Text(m_dlg->m_hWnd).substr(0, 30));
    ASSERT_EQ(kTabCount, Dlg().GetPageCount());
    const char* tabs[kTabCount] = {"PC",        "Scanner",   "Terminal",  "Scales 1",  "Scales 2",
                                   "ECM",       "In-Line",   "Printer 1", "Printer 2", "Printer 3",
                                   "Printer 4", "Printer 5", "Printer 6", "Printer 7"};
    for (int i = 0; i < kTabCount; ++i)
        EXPECT_EQ(tabs[i], Dlg().GetTabCtrl().GetItemText(i).str()) << i;
    const LONG style = GetWindowLongA(Tabs(), GWL_STYLE);
    EXPECT_TRUE((style & TCS_MULTILINE) && (style & TCS_HOTTRACK) && (style & TCS_TOOLTIPS));
    EXPECT_EQ(0, Dlg().GetActivePage());
    EXPECT_TRUE(IsWindowVisible(Page(0)));
    for (int i = 1; i < kTabCount; ++i)
        EXPECT_FALSE(IsWindowVisible(Page(i))) << i;
    RECT r;
    GetWindowRect(Page(0), &r);
    // The window rectangle is in screen coordinates; taken as two points, its corners are moved
    // into those of the tab control, where the page's place is fixed.
    MapWindowPoints(nullptr, Tabs(), reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(3, r.left);
    EXPECT_EQ(58, r.top);

    EXPECT_TRUE(CheckedOn(0, IDC_EXD_S_ACTIVE));
    EXPECT_EQ((std::vector<std::string>{" 9 600", "19 200", "38 400"}), Items(0, IDC_EXD_S_SPEED));
    // The third item, 38 400, is the PC's default speed.
    EXPECT_EQ(2, Selected(0, IDC_EXD_S_SPEED));
    EXPECT_TRUE(CheckedOn(0, IDC_EXD_S_PARITY_NONE));
    EXPECT_TRUE(CheckedOn(0, IDC_EXD_S_STOP_1));
    EXPECT_TRUE(CheckedOn(0, IDC_EXD_S_DATA_8));
    EXPECT_FALSE(IsWindowVisible(On(0, IDC_EXD_S_TYPE)));
    EXPECT_FALSE(IsWindowVisible(On(0, IDC_EXD_S_TYPE_LABEL)));
    // The button for one and a half stop bits exists on the page but is hidden.
    EXPECT_FALSE(IsWindowVisible(On(0, IDC_EXD_S_STOP_15)));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
}

// Each serial page's speed list by its kind; the device type on the scales only.
TEST_F(ExtDevDlgTest, SerialPagesDifferByKind)
{
    // The leading blank belongs to the item's text for speeds of four digits.
    const std::vector<std::string> all = {" 2 400", " 4 800", " 9 600", "19 200", "38 400"};
    struct Case {
        int tab;
        std::vector<std::string> speeds;
        // An index into the row's own list: 2 is 9 600 in the full list, while 1 is 38 400 in the
        // ECM's list of two.
        int selected;
        bool type;
    } cases[] = {{1, all, 2, false}, {2, all, 2, false}, {3, all, 2, true},
                 {4, all, 2, true},  {5, {" 9 600", "38 400"}, 1, false}};
    for (const Case& c : cases) {
        // IsWindowVisible also asks for visible parents, so the page must be in front before its
        // device type can be tested for being shown.
        SwitchTo(c.tab);
        EXPECT_EQ(c.speeds, Items(c.tab, IDC_EXD_S_SPEED)) << c.tab;
        EXPECT_EQ(c.selected, Selected(c.tab, IDC_EXD_S_SPEED)) << c.tab;
        EXPECT_EQ(c.type, IsWindowVisible(On(c.tab, IDC_EXD_S_TYPE)) != FALSE) << c.tab;
        EXPECT_EQ(c.type, IsWindowVisible(On(c.tab, IDC_EXD_S_TYPE_LABEL)) != FALSE) << c.tab;
    }
    SwitchTo(PrinterTab(0));
    EXPECT_EQ(all, Items(PrinterTab(0), IDC_EXD_P_SPEED));
}

TEST_F(ExtDevDlgTest, ScalesShowNoneByLanguage)
{
    struct Case {
        int language;
        // The text for language 2 is split in two because a hexadecimal escape takes in every
        // hexadecimal digit after it: unsplit, the "d" of "dne" would become part of \xE1.
        const char* none;
    } cases[] = {{0, "none"}, {2, "\x9E\xE1"
                                   "dne"},
                 {4, "none"}};
    for (const Case& c : cases) {
        g_nLanguage = c.language;
        // The language is switched first, as the lists are expected to carry its texts after this
        // call.
        Show();
        EXPECT_EQ((std::vector<std::string>{"Morcan", "Martes", "Macca", c.none}), Items(3, IDC_EXD_S_TYPE));
        EXPECT_EQ(3, Selected(3, IDC_EXD_S_TYPE)) << c.language;
    }
}

TEST_F(ExtDevDlgTest, ModelsBeyondTheListAreNumberedUnknownTypes)
{
    // Models and device types count from 1, so value n is item n - 1. A value past the known names
    // lengthens that page's list up to it: model 10 after 8 known names adds numbers 9 and 10, and
    // type 6 after 4 names adds 5 and 6.
    Record().SetNumber(ExtDevPrinterMember(2, EXD_P_MODEL), 10);
    Record().SetNumber(ExtDevSerialMember(EXD_SCALES2, EXD_S_TYPE), 6);
    Show();
    const auto models = Items(PrinterTab(2), IDC_EXD_P_MODEL);
    ASSERT_EQ(10u, models.size());
    EXPECT_EQ("iDP_3421RF - CITIZEN", models[0]);
    EXPECT_EQ("TM_H5000II_011 - EPSON", models[7]);
    EXPECT_EQ("Unknown type (9)", models[8]);
    EXPECT_EQ("Unknown type (10)", models[9]);
    EXPECT_EQ(9, Selected(PrinterTab(2), IDC_EXD_P_MODEL));
    // Another printer's page keeps its 8 names; only the page whose record needs them gets the
    // extra items.
    EXPECT_EQ(8u, Items(PrinterTab(1), IDC_EXD_P_MODEL).size());
    const auto types = Items(4, IDC_EXD_S_TYPE);
    ASSERT_EQ(6u, types.size());
    EXPECT_EQ("Unknown type (6)", types[5]);
    // Stored back unchanged.
    SwitchTo(PrinterTab(2));
    // Leaving printer 3's page stores it, and Close then stores the scales' page, so both values
    // pass through their lists before they are compared.
    SwitchTo(4);
    Close();
    EXPECT_EQ(10, Record().Number(ExtDevPrinterMember(2, EXD_P_MODEL)));
    EXPECT_EQ(6, Record().Number(ExtDevSerialMember(EXD_SCALES2, EXD_S_TYPE)));
}

TEST_F(ExtDevDlgTest, TwoStopBitsSurviveATabChange)
{
    SwitchTo(1);
    // Each group needs two calls, one to clear the default and one to set the new choice, because
    // the messages do not do the first by themselves.
    CheckOn(1, IDC_EXD_S_STOP_1, false);
    CheckOn(1, IDC_EXD_S_STOP_2, true);
    CheckOn(1, IDC_EXD_S_DATA_8, false);
    CheckOn(1, IDC_EXD_S_DATA_7, true);
    CheckOn(1, IDC_EXD_S_PARITY_NONE, false);
    CheckOn(1, IDC_EXD_S_PARITY_ODD, true);
    SwitchTo(2);
    // The id of the scanner's first member; the other EXD_S_ constants are added to it as offsets.
    const uint16_t m = ExtDevSerialMember(EXD_SCANNER, 0);
    // The two stop bits, seven data bits and odd parity, which is kept as 2, are already in the
    // record once the tab has changed.
    EXPECT_EQ(2, Record().Number(m + EXD_S_STOP));
    EXPECT_EQ(7, Record().Number(m + EXD_S_DATA));
    EXPECT_EQ(2, Record().Number(m + EXD_S_PARITY));
    Close();
    Show();
    EXPECT_TRUE(CheckedOn(1, IDC_EXD_S_STOP_2));
    EXPECT_FALSE(CheckedOn(1, IDC_EXD_S_STOP_1));
    EXPECT_TRUE(CheckedOn(1, IDC_EXD_S_DATA_7));
}

TEST_F(ExtDevDlgTest, TerminatingSequenceIsHexadecimalDigits)
{
    SwitchTo(PrinterTab(0));
    // Two digits stand for each of the sequence's 10 bytes, so an empty one shows as 20 zeros.
    EXPECT_EQ(std::string(20, '0'), Text(On(PrinterTab(0), IDC_EXD_P_SEQUENCE)));
    EXPECT_TRUE(IsWindowVisible(On(PrinterTab(0), IDC_EXD_P_SEQUENCE_LABEL)));
    // Fewer digits than 20 are accepted in either case of letters: "1b40" gives the bytes 1B and
    // 40, the other eight become zero, and the page shows it again in capitals.
    guitest::Retype(On(PrinterTab(0), IDC_EXD_P_SEQUENCE), "1b40");
    Close();
    EXPECT_EQ(std::string("\x1B\x40", 2) + std::string(8, '\0'), Sequence(0));
    Show();
    EXPECT_EQ("1B40" + std::string(16, '0'), Text(On(PrinterTab(0), IDC_EXD_P_SEQUENCE)));
}

// A sequence that is no whole pairs of hexadecimal digits is refused; the
// record keeps its sequence and every other member of the page.
TEST_F(ExtDevDlgTest, BadSequenceIsRefusedAndTheRecordUnchanged)
{
    const MemberRow* row = Record().Members().Find(ExtDevPrinterMember(3, EXD_P_SEQUENCE));
    std::memcpy(Record().Image() + row->offset, "\x0D\x0A", 2);
    Show();
    SwitchTo(PrinterTab(3));
    // An odd number of digits, a letter beyond F, and a blank between two pairs.
    for (const char* bad : {"0D0", "0D0G", "1B 40"}) {
        const std::string before(reinterpret_cast<const char*>(Record().Image()), kExtDevImageBytes);
        // The Active box is changed along with the bad text. If the page wrote its members before
        // checking the sequence, the comparison of the whole image below would notice.
        CheckOn(PrinterTab(3), IDC_EXD_P_ACTIVE, true);
        SetWindowTextA(On(PrinterTab(3), IDC_EXD_P_SEQUENCE), bad);
        guitest::MessageBoxes boxes;
        // StoreRecord gives 0 when a page refuses its input and 1 when the record was stored.
        EXPECT_EQ(0, m_dlg->StoreRecord()) << bad;
        ASSERT_EQ(1u, boxes.boxes.size()) << bad;
        EXPECT_EQ("Please enter whole pairs of hexadecimal digits (0-9, A-F).", boxes.boxes[0].text);
        EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(Record().Image()), kExtDevImageBytes)) << bad;
    }
}

TEST_F(ExtDevDlgTest, PageInputsOutsideTheirLimitsAreRefused)
{
    struct Case {
        int tab;
        int control;
        const char* text;
        const char* refusal;
    } cases[] = {
        {PrinterTab(0), IDC_EXD_P_NAME, "ELEVENCHARS", "Please enter no more than 10 characters."},
        {PrinterTab(0), IDC_EXD_P_SEQUENCE, "0102030405060708090A0B", "Please enter no more than 20 characters."},
        {PrinterTab(1), IDC_EXD_P_FEED_BILLS, "256", "Please enter an integer between 0 and 255."},
        {PrinterTab(1), IDC_EXD_P_FEED_ROWS, "999", "Please enter an integer between 0 and 255."},
        {kInLineTab, IDC_EXD_L_ADDRESS, "256", "Please enter an integer between 0 and 255."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The refused text of the previous case is still in its control; showing the unchanged
        // record again replaces it, so each case has just one bad input.
        Show();
        SwitchTo(c.tab);
        const std::string before(reinterpret_cast<const char*>(Record().Image()), kExtDevImageBytes);
        // Setting the text directly goes round the edit control's own limit on typing, so it is
        // the check on storing that is tested.
        SetWindowTextA(On(c.tab, c.control), c.text);
        guitest::MessageBoxes boxes;
        EXPECT_EQ(0, m_dlg->StoreRecord());
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(c.refusal, boxes.boxes[0].text);
        EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(Record().Image()), kExtDevImageBytes));
    }
}

// The in-line link: any address 0-255, a name of any length cut at 20.
TEST_F(ExtDevDlgTest, InLineLinkTakesAnyByteAndCutsTheName)
{
    SwitchTo(kInLineTab);
    EXPECT_TRUE(CheckedOn(kInLineTab, IDC_EXD_L_ACTIVE));
    EXPECT_EQ("ECR0", Text(On(kInLineTab, IDC_EXD_L_NAME)));
    EXPECT_EQ("2", Text(On(kInLineTab, IDC_EXD_L_ADDRESS)));
    for (const char* address : {"0", "255"}) {
        guitest::Retype(On(kInLineTab, IDC_EXD_L_ADDRESS), address);
        // Unlike a printer's name, which is refused when too long, this one is cut without a
        // message. The first 20 characters end with the blank after "LONGER", and that blank is
        // kept.
        guitest::Retype(On(kInLineTab, IDC_EXD_L_NAME), "A SLAVE NAME LONGER THAN TWENTY");
        guitest::MessageBoxes boxes;
        EXPECT_EQ(1, m_dlg->StoreRecord());
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(std::stoi(address), Record().Number(EXD_INLINE_ADDRESS));
        EXPECT_EQ("A SLAVE NAME LONGER ", Record().Text(EXD_INLINE_NAME));
    }
}

// What a list cannot show selects nothing and is stored back unchanged.
TEST_F(ExtDevDlgTest, ValuesTheListsCannotShowAreKept)
{
    struct Case {
        int tab;
        int control;   // a combo box, or the first radio button of a group
        uint16_t member;
        // Each value lies outside what its control offers: 4800 is missing from the PC's speeds
        // and 19200 from the ECM's, while a port, model or type of 0 lies before the first item,
        // which stands for 1.
        int64_t value;
    } cases[] = {
        {0, IDC_EXD_S_SPEED, ExtDevSerialMember(EXD_PC, EXD_S_BAUD), 4800},
        {5, IDC_EXD_S_SPEED, ExtDevSerialMember(EXD_ECM, EXD_S_BAUD), 19200},
        {3, IDC_EXD_S_TYPE, ExtDevSerialMember(EXD_SCALES1, EXD_S_TYPE), 0},
        {1, IDC_EXD_S_PARITY_NONE, ExtDevSerialMember(EXD_SCANNER, EXD_S_PARITY), 5},
        {1, IDC_EXD_S_STOP_1, ExtDevSerialMember(EXD_SCANNER, EXD_S_STOP), 0},
        {2, IDC_EXD_S_DATA_7, ExtDevSerialMember(EXD_TERMINAL, EXD_S_DATA), 9},
        {PrinterTab(0), IDC_EXD_P_PORT, ExtDevPrinterMember(0, EXD_P_PORT), 0},
        {PrinterTab(1), IDC_EXD_P_PORT, ExtDevPrinterMember(1, EXD_P_PORT), 12},
        {PrinterTab(2), IDC_EXD_P_SPEED, ExtDevPrinterMember(2, EXD_P_BAUD), 1200},
        {PrinterTab(3), IDC_EXD_P_PARITY, ExtDevPrinterMember(3, EXD_P_PARITY), 3},
        {PrinterTab(4), IDC_EXD_P_STOP, ExtDevPrinterMember(4, EXD_P_STOP), 0},
        {PrinterTab(5), IDC_EXD_P_DATA, ExtDevPrinterMember(5, EXD_P_DATA), 6},
        {PrinterTab(6), IDC_EXD_P_MODEL, ExtDevPrinterMember(6, EXD_P_MODEL), 0},
    };
    // The record is not reset between cases, so values set earlier stay in it: the scanner still
    // has parity 5 when its stop bits are tested.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        Record().SetNumber(c.member, c.value);
        Show();
        SwitchTo(c.tab);
        char cls[32] = "";
        GetClassNameA(On(c.tab, c.control), cls, sizeof cls);
        // Only a combo box can be asked for its selection; the radio groups are checked by the
        // stored value alone.
        if (std::string(cls) == "ComboBox")
            EXPECT_EQ(CB_ERR, Selected(c.tab, c.control));
        // A value left alone proves little unless the page was really stored. The terminal, for
        // example, starts inactive, so an Active of 1 in the record shows that its page was
        // written.
        CheckOn(c.tab, c.tab < kInLineTab ? IDC_EXD_S_ACTIVE : IDC_EXD_P_ACTIVE, true);
        SwitchTo(c.tab == 0 ? 1 : 0);   // stores the page
        EXPECT_EQ(1, Record().Number(c.tab < kInLineTab ? ExtDevSerialMember(c.tab, EXD_S_ACTIVE)
                                                        : ExtDevPrinterMember(c.tab - PrinterTab(0), EXD_P_ACTIVE)));
        EXPECT_EQ(c.value, Record().Number(c.member));
    }
}

// Every page stores what it shows and shows it again.
TEST_F(ExtDevDlgTest, EveryTabStoresAndReloads)
{
    for (int tab = 0; tab < kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        SwitchTo(tab);
        if (tab < kInLineTab) {
            // The box is turned over rather than set, so the stored value differs from the default
            // on each device.
            CheckOn(tab, IDC_EXD_S_ACTIVE, !CheckedOn(tab, IDC_EXD_S_ACTIVE));
            Select(tab, IDC_EXD_S_SPEED, 0);
        } else if (tab == kInLineTab) {
            guitest::Retype(On(tab, IDC_EXD_L_NAME), "SLAVE");
            guitest::Retype(On(tab, IDC_EXD_L_ADDRESS), "7");
        } else {
            guitest::Retype(On(tab, IDC_EXD_P_NAME), "PRN" + std::to_string(tab));
            // Item p + 2 for printer p gives port p + 3, as ports count from 1: the printers get
            // ports 3 to 9.
            Select(tab, IDC_EXD_P_PORT, tab - PrinterTab(0) + 2);
            Select(tab, IDC_EXD_P_MODEL, 5);
            Select(tab, IDC_EXD_P_SPEED, 4);
            Select(tab, IDC_EXD_P_STOP, 1);
            Select(tab, IDC_EXD_P_DATA, 0);
            guitest::Retype(On(tab, IDC_EXD_P_FEED_ROWS), "9");
        }
    }
    Close();
    // Item 0 means a different speed by device: the lists of the PC and the ECM begin at 9600, the
    // others at 2400.
    const int64_t firstSpeed[] = {9600, 2400, 2400, 2400, 2400, 9600};
    for (int k = 0; k < kExtDevSerialCount; ++k) {
        // Only the PC and the scanner start active, so after the turn they are 0 and the other
        // four are 1.
        EXPECT_EQ(k < 2 ? 0 : 1, Record().Number(ExtDevSerialMember(k, EXD_S_ACTIVE))) << k;
        EXPECT_EQ(firstSpeed[k], Record().Number(ExtDevSerialMember(k, EXD_S_BAUD))) << k;
    }
    EXPECT_EQ("SLAVE", Record().Text(EXD_INLINE_NAME));
    EXPECT_EQ(7, Record().Number(EXD_INLINE_ADDRESS));
    for (int p = 0; p < kExtDevPrinterCount; ++p) {
        EXPECT_EQ("PRN" + std::to_string(PrinterTab(p)), Record().Text(ExtDevPrinterMember(p, EXD_P_NAME)));
        EXPECT_EQ(p + 3, Record().Number(ExtDevPrinterMember(p, EXD_P_PORT)));
        EXPECT_EQ(6, Record().Number(ExtDevPrinterMember(p, EXD_P_MODEL)));
        EXPECT_EQ(38400, Record().Number(ExtDevPrinterMember(p, EXD_P_BAUD)));
        EXPECT_EQ(2, Record().Number(ExtDevPrinterMember(p, EXD_P_STOP)));
        EXPECT_EQ(7, Record().Number(ExtDevPrinterMember(p, EXD_P_DATA)));
        EXPECT_EQ(9, Record().Number(ExtDevPrinterMember(p, EXD_P_FEED_ROWS)));
        // No test step touches this number; it must still have its default of 4 after the page was
        // stored.
        EXPECT_EQ(4, Record().Number(ExtDevPrinterMember(p, EXD_P_FEED_BILLS)));
    }
    Show();
    SwitchTo(PrinterTab(6));
    EXPECT_EQ("PRN13", Text(On(PrinterTab(6), IDC_EXD_P_NAME)));
    // The seventh printer has port 9, which is item 8.
    EXPECT_EQ(8, Selected(PrinterTab(6), IDC_EXD_P_PORT));
    EXPECT_EQ(0, Selected(0, IDC_EXD_S_SPEED));
}

// A dialog made without the terminating sequence hides it and never writes it.
TEST(ExtDevDlgWithoutSequence, HidesAndKeepsTheSequence)
{
    guitest::InitControls();
    ASSERT_TRUE(RegisterExtDevModule());
    // This test runs without the fixture and owns both objects. The table is declared before the
    // dialog, so the record the dialog points to outlives it.
    CExtDevTable table;
    CExtDevRecord& r = *table.GetOne();
    const MemberRow* row = r.Members().Find(ExtDevPrinterMember(0, EXD_P_SEQUENCE));
    std::memcpy(r.Image() + row->offset, "\x1B\x40", 2);
    // The second argument, false, makes the dialog without the terminating sequence.
    CExtDevDlg dlg(nullptr, false);
    ASSERT_TRUE(dlg.Create());
    dlg.ShowRecord(&r);
    HWND page = dlg.GetPage(PrinterTab(0))->PageDialog().m_hWnd;
    for (int id : {IDC_EXD_P_SEQUENCE, IDC_EXD_P_SEQUENCE_LABEL})
        EXPECT_EQ(0, GetWindowLongA(GetDlgItem(page, id), GWL_STYLE) & WS_VISIBLE) << id;
    EXPECT_EQ(1, dlg.StoreRecord());
    // The two bytes set above and the two zeros after them are compared, so neither clearing the
    // sequence nor writing over its start would pass.
    EXPECT_EQ(0, std::memcmp(r.Image() + row->offset, "\x1B\x40\0\0", 4));
}

TEST_F(ExtDevDlgTest, Pictures)
{
    Record().SetText(ExtDevPrinterMember(0, EXD_P_NAME), "KITCHEN");
    Record().SetNumber(ExtDevPrinterMember(0, EXD_P_ACTIVE), 1);
    Show();
    m_dlg->SetCaption("*noname*.dev", true);
    for (int tab = 0; tab < kTabCount; ++tab) {
        SwitchTo(tab);
        // The pictures are numbered from 1 like the tabs are counted by a reader, so tab 0 is in
        // the file ending in "-1.bmp" and tab 13 in "-14.bmp".
        Picture(("ext-devices-set-dialog-" + std::to_string(tab + 1) + ".bmp").c_str());
    }
}

}  // namespace
