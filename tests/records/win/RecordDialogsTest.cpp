/*
 * Runs record dialogs against a small table in memory and checks what reaches the controls, the
 * table records and the key window. CTestRecordDlg loads a record into its controls, and on a
 * store writes them into a copy, so that a refused store leaves the table record as it was. Modal
 * dialogs block the call that opens them, so an InitHook callback operates them from inside, while
 * MessageBoxes collects the messages. The validator and the record watcher outlast the call that
 * sets them and have to be cleared before the objects they use are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "records/win/NumEdit.h"
#include "records/win/RecordAttrDlg.h"
#include "records/win/RecordDlg.h"
#include "records/win/SharedDialogs.h"
#include "resources/SharedDialogs.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/records/win/TestDialogs.h"

using namespace testtable;
using guitest::Text;

namespace {

// Member captions as the program's string table would give them.
class CaptionUi : public CFakeUi {
public:
    // Captions not listed here still come from the base class.
    std::string LoadString(unsigned id) override
    {
        switch (id) {
        case 5000: return "Number";
        case 5001: return "Name";
        case 5002: return "Price";
        case 5003: return "Flags";
        case 5004: return "Password";
        default: return CFakeUi::LoadString(id);
        }
    }
};

class CAttrTestTable : public CTestTable {
public:
    CAttrTestTable()
    {
        // The tests rely on how these states show in the attribute lists: 3 is ticked and fixed, 2
        // is not offered, 1 is ticked and 0 is unticked. Price, for example, has a single 0 and
        // appears unticked on the Print tab.
        EcrAttrRow rows[] = {
            {M_KEY, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 0},
            {M_NAME, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 0},
            {M_PRICE, M_PRICE, MT_AMOUNT, 8, 1, 1, 0, 1, 1, 0},
            {M_FLAGS, M_FLAGS, MT_BYTE, 1, 1, 1, 1, 1, 2, 0},
            {M_PASSWORD, M_PASSWORD, MT_TEXT, kPasswordLen, 1, 2, 2, 1, 2, 0},
            {77, 77, MT_WORD, 2, 1, 1, 1, 1, 1, 0},   // no descriptor in the table
        };
        list.BuildFromEcrAttributes(0, 0, 6, rows);
    }
    // The dialogs reach the attributes through the table, so a test can change or check them
    // directly in this list.
    CFieldAttrList* GetFieldAttrList() override { return &list; }
    CFieldAttrList list;
};

// A record dialog built on CRecordNavDlg: number and price in CNumEdit
// fields (the price, kept with four decimals, shown with two), the name
// through data exchange, the flags in a CNumComboBox.
class CTestRecordDlg : public CRecordNavDlg {
public:
    CTestRecordDlg() : CRecordNavDlg(IDD_TEST_RECORD) {}

    CNumEdit m_number;
    CNumEdit m_price;
    CNumComboBox m_flags;
    CString m_name;
    int m_nameMax = 0;   // the longest name taken (0: any)
    int m_rangeResult = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The base goes first. The fields can be subclassed here because the dialog's controls
        // exist by now.
        CRecordNavDlg::OnInitDialog();
        m_number.SubclassDlgItem(IDC_TEST_NUMBER, this);
        m_price.SubclassDlgItem(IDC_TEST_PRICE, this);
        m_flags.SubclassDlgItem(IDC_TEST_FLAGS, this);
        m_number.SetRange(1, 999999, 6, 0, 1);
        // A fixed point keeps texts such as 125.00 independent of the locale.
        m_price.SetSeparators('.', 0);
        m_price.SetRange(0, 99999999, 8, 2, 1);
        m_flags.SetRange(0, 255, 3, 0);
        for (const char* v : {"0", "1", "128"})
            m_flags.AddString(v);
        return TRUE;
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_TEST_NAME, m_name);
        // The check is part of the exchange, so a name that is too long makes UpdateData(TRUE)
        // fail. With m_nameMax at 0 no length is checked.
        if (m_nameMax)
            DDV_MaxChars(dx, m_name, m_nameMax);
    }
    void LoadRecord() override
    {
        auto* r = static_cast<CTestRecord*>(m_pRecord);
        m_name = r->m_szName;
        m_number.SetValue(r->m_nKey);
        // The record holds ten-thousandths and the field hundredths: 1250000 / 100 = 12500, shown
        // as 125.00. The division drops the last two decimals.
        m_price.SetValue(r->m_nPrice / 100);
        m_flags.SetValue(r->m_nFlags);
        // m_name is filled before the base does its part, because the name reaches its control
        // through data exchange and not by a direct call like the other fields.
        CRecordNavDlg::LoadRecord();
    }
    // The reverse of LoadRecord: 1.99 reads as 199 and is kept as 19900. The name is taken from
    // m_name, not from its control, so a data exchange has to run before this.
    void Fill(CRecord* copy)
    {
        auto* c = static_cast<CTestRecord*>(copy);
        c->m_nKey = static_cast<uint32_t>(m_number.GetValue());
        CTestRecord::SetText(c->m_szName, kNameLen, m_name.str());
        c->m_nPrice = m_price.GetValue() * 100;
        c->m_nFlags = static_cast<uint8_t>(m_flags.GetValue());
    }
    // Fill gets a copy, which is why a refused store leaves the table's record as it was.
    int StoreRecord() override { return StoreWith([this](CRecord* copy) { Fill(copy); }); }
    BOOL OnCommand(UINT id, UINT code) override
    {
        if (id == IDC_TEST_RANGE_SET && code == BN_CLICKED) {
            // Brings the typed name into m_name, which Fill reads.
            UpdateData(TRUE);
            // The typed values go into a temporary record, so the shown record is not changed by
            // preparing a mass change.
            CTestRecord templ(m_pRecord->GetOwner());
            Fill(&templ);
            m_rangeResult = SetAttributesForRangeCmd(&templ, true);
            return TRUE;
        }
        // The navigation buttons, OK and Cancel are handled by the base.
        return CRecordNavDlg::OnCommand(id, code);
    }
};

class RecordDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_table.reset(new CAttrTestTable);
        m_table->Add(2, "Apples", 1250000);   // 125.00
        m_table->Add(4, "Pears", 99000);       // 9.90
        m_table->Add(6, "Plums", 5000);        // 0.50
        RECT r = {0, 0, 10, 10};
        // An invisible window that acts as the table's window and notes the keys reported to it.
        ASSERT_TRUE(m_keys.CreateEx(0, "STATIC", "", WS_POPUP, r, nullptr, 0));
        m_table->SetTableWindow(m_keys.m_hWnd);
        ASSERT_TRUE(m_dlg.Create());
    }
    // The dialog may still point to a record of the table, so it is destroyed before the table is
    // freed.
    void TearDown() override
    {
        SetRecordValidator(nullptr);
        m_dlg.DestroyWindow();
        m_table.reset();
    }
    // Looks the record up on each call, so a test sees what the table holds now and not a record
    // that has been removed or replaced.
    CTestRecord* Rec(uint32_t key) { return static_cast<CTestRecord*>(m_table->PeekByKey(key)); }
    HWND Item(int id) { return GetDlgItem(m_dlg.m_hWnd, id); }
    bool Enabled(int id) { return IsWindowEnabled(Item(id)) != FALSE; }
    void Click(int id) { guitest::Click(m_dlg, id); }
    // In the order First, Previous, Next, Last. The expected lists below follow it.
    std::vector<bool> NavButtons()
    {
        return {Enabled(IDC_NAV_FIRST), Enabled(IDC_NAV_PREVIOUS), Enabled(IDC_NAV_NEXT), Enabled(IDC_NAV_LAST)};
    }

    CaptionUi m_ui;
    std::unique_ptr<CAttrTestTable> m_table;
    guitest::KeyWindow m_keys;
    CTestRecordDlg m_dlg;
};

TEST_F(RecordDialogsTest, ShowRecordLoadsTheControlsAndNavButtons)
{
    m_dlg.ShowRecord(Rec(2));
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_EQ("2", Text(Item(IDC_TEST_NUMBER)));
    EXPECT_EQ("Apples", Text(Item(IDC_TEST_NAME)));
    EXPECT_EQ("125.00", Text(Item(IDC_TEST_PRICE)));
    EXPECT_EQ("0", Text(m_dlg.m_flags.GetEditHandle()));
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), NavButtons());
    m_dlg.ShowRecord(Rec(4));
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), NavButtons());
    m_dlg.ShowRecord(Rec(6));
    EXPECT_EQ((std::vector<bool>{true, true, false, false}), NavButtons());
    m_dlg.ShowRecord(nullptr);   // changes nothing
    EXPECT_EQ(Rec(6), m_dlg.GetCurrentRecord());

    // No watcher is set in this test, so the buttons are brought up to date by showing the record
    // again. It is now first and last at once, and all four go off.
    m_table->RemoveByKey(2, 1);
    m_table->RemoveByKey(4, 1);
    m_dlg.ShowRecord(Rec(6));
    EXPECT_EQ((std::vector<bool>{false, false, false, false}), NavButtons());
}

TEST_F(RecordDialogsTest, NavigationStoresAndReportsTheKey)
{
    m_dlg.ShowRecord(Rec(2));
    guitest::Retype(Item(IDC_TEST_PRICE), "7.5");
    EXPECT_EQ("7.5", Text(Item(IDC_TEST_PRICE)));
    SetWindowTextA(Item(IDC_TEST_NAME), "Green apples");
    // Next has to start from the shown record, 2, and arrive at 4, wherever the table's cursor
    // stands.
    m_table->SetCursor(2);        // the table's cursor elsewhere
    Click(IDC_NAV_NEXT);
    EXPECT_EQ(75000, Rec(2)->m_nPrice);
    EXPECT_STREQ("Green apples", Rec(2)->m_szName);
    EXPECT_EQ(Rec(4), m_dlg.GetCurrentRecord());
    EXPECT_EQ("9.90", Text(Item(IDC_TEST_PRICE)));
    Click(IDC_NAV_LAST);
    Click(IDC_NAV_PREVIOUS);
    Click(IDC_NAV_FIRST);
    // One key per click: Next to 4, Last to 6, Previous to 4, First to 2.
    EXPECT_EQ((std::vector<uint32_t>{4, 6, 4, 2}), m_keys.keys);

    // Alt+Page Down on the last record: stored, shown again, key reported.
    m_dlg.ShowRecord(Rec(6));
    m_keys.keys.clear();
    // The message is handed straight to PreTranslateMessage because the test runs no message loop
    // of its own here.
    MSG msg = {};
    msg.hwnd = Item(IDC_TEST_PRICE);
    msg.message = WM_SYSKEYDOWN;
    msg.wParam = VK_NEXT;
    m_dlg.PreTranslateMessage(&msg);
    EXPECT_EQ(Rec(6), m_dlg.GetCurrentRecord());
    EXPECT_EQ((std::vector<uint32_t>{6}), m_keys.keys);
    msg.wParam = VK_HOME;
    m_dlg.PreTranslateMessage(&msg);
    EXPECT_EQ(Rec(2), m_dlg.GetCurrentRecord());
}

TEST_F(RecordDialogsTest, RefusedStoreShowsTheMemberAndKeepsTheDialog)
{
    guitest::MessageBoxes boxes;
    // Returns the id of the refused member, which the dialog turns into the caption in its
    // message, or -1 to accept the record.
    SetRecordValidator([](CRecord* r) {
        return static_cast<CTestRecord*>(r)->m_nPrice > 1000000 ? int(M_PRICE) : -1;
    });
    m_dlg.ShowRecord(Rec(4));
    // 123.45 is stored as 1234500, above the limit of 1000000. The 12.5 typed later is 125000 and
    // passes.
    guitest::Retype(Item(IDC_TEST_PRICE), "123.45");
    Click(IDC_NAV_NEXT);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Bad attribute value!\r\nPrice", boxes.boxes[0].text);
    EXPECT_EQ("\"Error\"", boxes.boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes.boxes[0].type);
    EXPECT_EQ(Rec(4), m_dlg.GetCurrentRecord());     // navigation did not move
    EXPECT_EQ(99000, Rec(4)->m_nPrice);              // the table record is unchanged
    EXPECT_EQ("123.45", Text(Item(IDC_TEST_PRICE))); // the user's input stays
    EXPECT_TRUE(m_keys.keys.empty());

    // OK refused as well: the dialog stays visible.
    Click(IDOK);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_EQ(2u, boxes.boxes.size());
    guitest::Retype(Item(IDC_TEST_PRICE), "12.5");
    Click(IDOK);
    EXPECT_FALSE(m_dlg.IsWindowVisible());
    EXPECT_EQ(125000, Rec(4)->m_nPrice);
}

// The key takes part in the sort order, so a store that changes it has to move the record: 2
// becomes 9 and goes behind 6.
TEST_F(RecordDialogsTest, ChangingTheKeyResortsTheRecord)
{
    m_dlg.ShowRecord(Rec(2));
    guitest::Retype(Item(IDC_TEST_NUMBER), "9");
    Click(IDOK);
    EXPECT_EQ((std::vector<uint32_t>{4, 6, 9}), m_table->Keys());
    EXPECT_STREQ("Apples", Rec(9)->m_szName);
}

// The dialog as its table's editor (the table tells it of the records that
// leave): a record it shows that leaves the table is replaced in the dialog
// by the record that took its place, else a neighbour; with none left the
// dialog hides and holds no record. What was typed for the record that left
// is lost with it; the next store, navigation and Cancel use what is shown.
TEST_F(RecordDialogsTest, ShownRecordLeavingTheTable)
{
    // One way for the shown record to leave the table, with the record, buttons and keys expected
    // afterwards.
    struct Case {
        const char* what;
        uint32_t shown;
        std::function<void(CAttrTestTable&)> act;
        uint32_t then;                 // 0: none, hidden
        const char* name;              // shown afterwards
        std::vector<bool> nav;
        std::vector<uint32_t> keys;
    };
    const Case cases[] = {
        {"deleted", 4, [](CAttrTestTable& t) { t.RemoveByKey(4, 1); }, 6, "Plums",
         {true, true, false, false}, {2, 6}},
        {"deleted with those after it", 4, [](CAttrTestTable& t) { t.RemoveRange(4, 6, 1); }, 2, "Apples",
         {false, false, false, false}, {2}},
        {"replaced by a record of its key", 4,
         [](CAttrTestTable& t) {
             auto* r = new CTestRecord(&t);
             r->m_nKey = 4;
             CTestRecord::SetText(r->m_szName, kNameLen, "Quinces");
             t.InsertSorted(r, 0);
         },
         4, "Quinces", {true, true, true, true}, {2, 4, 6}},
        {"the table emptied", 2, [](CAttrTestTable& t) { t.RemoveAll(1); }, 0, "", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The table is rebuilt in each round while no watcher is set, so the dialog does not react
        // to the clearing.
        m_table->RemoveAll(1);
        m_table->Add(2, "Apples", 1250000);
        m_table->Add(4, "Pears", 99000);
        m_table->Add(6, "Plums", 5000);
        m_table->SetRecordWatcher(&m_dlg);
        m_dlg.ShowRecord(Rec(c.shown));
        // Marks the input for the record that is about to leave. If it turned up in any record
        // afterwards, the dialog would have stored it into the wrong one.
        SetWindowTextA(Item(IDC_TEST_NAME), "Typed");

        c.act(*m_table);

        if (c.then) {
            ASSERT_EQ(Rec(c.then), m_dlg.GetCurrentRecord());
            EXPECT_TRUE(m_dlg.IsWindowVisible());
            EXPECT_EQ(std::to_string(c.then), Text(Item(IDC_TEST_NUMBER)));
            EXPECT_EQ(c.name, Text(Item(IDC_TEST_NAME)));
            EXPECT_EQ(c.nav, NavButtons());
        } else {
            EXPECT_EQ(nullptr, m_dlg.GetCurrentRecord());
            EXPECT_FALSE(m_dlg.IsWindowVisible());
        }
        // The table's save commits the dialog; Next and Cancel.
        EXPECT_EQ(c.then ? Rec(c.then) : nullptr, m_dlg.CommitRecord());
        // Next stores before it moves, so this is the step that could write the lost input into
        // the table.
        Click(IDC_NAV_NEXT);
        Click(IDCANCEL);
        EXPECT_EQ(c.keys, m_table->Keys());
        for (uint32_t k : c.keys)
            EXPECT_STRNE("Typed", Rec(k)->m_szName) << k;
        // Detached before the next round clears the table, and before TearDown destroys the
        // dialog.
        m_table->SetRecordWatcher(nullptr);
    }
}

// A name too long for its field, typed for a record that then left the
// table: with no record the dialog neither checks nor stores what it holds
// (the table's save commits it, OK and Next store it).
TEST_F(RecordDialogsTest, WithoutARecordNothingIsCheckedOrStored)
{
    guitest::MessageBoxes boxes;
    m_dlg.m_nameMax = 10;
    m_table->SetRecordWatcher(&m_dlg);
    m_dlg.ShowRecord(Rec(4));
    SetWindowTextA(Item(IDC_TEST_NAME), "Twenty-five characters...");
    // With a record shown the long name is refused with one message. This proves the check works,
    // so the silence after RemoveAll is due to the missing record.
    EXPECT_FALSE(m_dlg.Commit());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Please enter no more than 10 characters.", boxes.boxes[0].text);
    boxes.boxes.clear();

    // The name that is too long is still in the control when the calls below run.
    m_table->RemoveAll(1);
    ASSERT_EQ(nullptr, m_dlg.GetCurrentRecord());
    EXPECT_TRUE(m_dlg.Commit());
    EXPECT_EQ(nullptr, m_dlg.CommitRecord());
    Click(IDC_NAV_NEXT);
    Click(IDOK);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes[0].text;
    EXPECT_EQ(0, m_table->GetRecordCount());
    m_table->SetRecordWatcher(nullptr);
}

TEST_F(RecordDialogsTest, CaptionKeepsTheOwnCaption)
{
    EXPECT_TRUE(m_dlg.SetCaption("a.plu", true));
    EXPECT_EQ("Test record [a.plu]", Text(m_dlg.m_hWnd));
    // The file name in brackets is replaced and not appended a second time, because the dialog
    // keeps its own caption apart.
    EXPECT_FALSE(m_dlg.UpdateCaption("b.plu", 1));
    EXPECT_EQ("Test record [b.plu]", Text(m_dlg.m_hWnd));
    m_dlg.SetCaption("plain", false);
    EXPECT_EQ("plain", Text(m_dlg.m_hWnd));
    EXPECT_EQ("Test record", m_dlg.GetOwnCaption());
}

TEST_F(RecordDialogsTest, MassChangeThroughTheDialogs)
{
    guitest::MessageBoxes boxes;
    int attrDialogs = 0, rangeDialogs = 0;
    // Installed before the click, since the click returns only after both modal dialogs have
    // closed. The dialog's type tells which step is being answered.
    guitest::InitHook hook([&](CDialog* d) {
        if (auto* attr = dynamic_cast<CRecordAttrDlg*>(d)) {
            ++attrDialogs;
            EXPECT_EQ(1, attr->m_tab.GetItemCount());
            EXPECT_EQ("Mass change", attr->m_tab.GetItemText(0).str());
            // Name, Price, Flags and Password are offered; the key is locked off.
            EXPECT_EQ(4, attr->m_checkList.GetCount());
            // The key is not in this list, so Name is item 0 and Price is item 1.
            attr->m_checkList.SetCheck(1, 1);   // Price
            guitest::Click(*d, IDOK);
        } else if (dynamic_cast<CRangeDlg*>(d)) {
            ++rangeDialogs;
            // The range is preset to the first and last key of the table. Starting at 3 instead
            // leaves the records 4 and 6, hence two changed.
            EXPECT_EQ("2", Text(GetDlgItem(d->m_hWnd, IDC_FIRST_ID)));
            EXPECT_EQ("6", Text(GetDlgItem(d->m_hWnd, IDC_LAST_ID)));
            guitest::Retype(GetDlgItem(d->m_hWnd, IDC_FIRST_ID), "3");
            guitest::Click(*d, IDOK);
        }
    });
    m_dlg.ShowRecord(Rec(2));
    guitest::Retype(Item(IDC_TEST_PRICE), "1.99");
    SetWindowTextA(Item(IDC_TEST_NAME), "Changed");
    Click(IDC_TEST_RANGE_SET);
    EXPECT_EQ(1, attrDialogs);
    EXPECT_EQ(1, rangeDialogs);
    EXPECT_EQ(2, m_dlg.m_rangeResult);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("2 records changed.", boxes.boxes[0].text);
    EXPECT_EQ("Range set...", boxes.boxes[0].caption);
    // Record 2 is shown and has the typed price, but it lies outside the range 3..6 and nothing
    // stored the dialog, so it keeps its old price.
    EXPECT_EQ(1250000, Rec(2)->m_nPrice);
    EXPECT_EQ(19900, Rec(4)->m_nPrice);
    EXPECT_EQ(19900, Rec(6)->m_nPrice);
    // The name was typed as well but not ticked, so it is not copied.
    EXPECT_STREQ("Pears", Rec(4)->m_szName);
    // Both windows have to be usable again once the modal dialogs are gone.
    EXPECT_TRUE(m_dlg.IsWindowEnabled());
    EXPECT_TRUE(IsWindowEnabled(m_keys.m_hWnd));
}

TEST_F(RecordDialogsTest, MassChangeWithNothingTicked)
{
    guitest::MessageBoxes boxes;
    // Confirms the attributes dialog without ticking anything. The warning then ends the command
    // with -1.
    guitest::InitHook hook([&](CDialog* d) {
        if (dynamic_cast<CRecordAttrDlg*>(d))
            guitest::Click(*d, IDOK);
    });
    m_dlg.ShowRecord(Rec(2));
    Click(IDC_TEST_RANGE_SET);
    EXPECT_EQ(-1, m_dlg.m_rangeResult);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("No record atribute selected!", boxes.boxes[0].text);
    EXPECT_EQ("Warning...", boxes.boxes[0].caption);
    EXPECT_TRUE(m_dlg.IsWindowEnabled());
}

TEST_F(RecordDialogsTest, ScreenshotOfARecordDialog)
{
    m_dlg.ShowRecord(Rec(4));
    SetWindowPos(m_dlg.m_hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
    m_dlg.SetCaption("shop.tst", true);
    // Pending messages are handled and the window is redrawn with its children, so that the
    // controls are painted before the bitmap is taken.
    guitest::Pump();
    RedrawWindow(m_dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    EXPECT_EQ((std::vector<bool>{true, true, true, true}), NavButtons());
    guitest::SaveWindowBitmap(m_dlg.m_hWnd, "record-dialog.bmp");
}

// ---------------------------------------------------------------------------
// The attributes dialog

class RecordAttrDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_table.reset(new CAttrTestTable);
        // Returns false for a member without a descriptor, which keeps member 77 out of the lists.
        m_captions = [this](uint16_t id, std::string* caption) {
            const CFieldDesc* d = m_table->FindFieldDesc(id);
            if (d && caption)
                *caption = d->GetCaption();
            return d != nullptr;
        };
    }
    // One string per item: the caption, then + or - for the tick, then ! if the item cannot be
    // changed. "Number+!" is ticked and fixed.
    std::vector<std::string> Items(CRecordAttrDlg* d)
    {
        std::vector<std::string> out;
        // LB_GETTEXT is not told the size of the buffer, so a caption used in these tests must fit
        // into 64 bytes with its terminator.
        char buf[64];
        for (int i = 0; i < d->m_checkList.GetCount(); ++i) {
            SendMessageA(d->m_checkList.m_hWnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
            out.push_back(std::string(buf) + (d->m_checkList.GetCheck(i) ? "+" : "-") +
                          (d->m_checkList.IsEnabled(i) ? "" : "!"));
        }
        return out;
    }
    // Selecting a tab from the program sends no notifications. They are sent by hand around
    // SetCurSel, in the order a click gives: the first while the old tab is still current, the
    // second with the new one.
    void SelectTab(CRecordAttrDlg* d, int index)
    {
        NMHDR hdr = {d->m_tab.m_hWnd, IDC_ATTR_TABS, static_cast<UINT>(TCN_SELCHANGING)};
        SendMessageA(d->m_hWnd, WM_NOTIFY, IDC_ATTR_TABS, reinterpret_cast<LPARAM>(&hdr));
        d->m_tab.SetCurSel(index);
        hdr.code = static_cast<UINT>(TCN_SELCHANGE);
        SendMessageA(d->m_hWnd, WM_NOTIFY, IDC_ATTR_TABS, reinterpret_cast<LPARAM>(&hdr));
    }

    CaptionUi m_ui;
    std::unique_ptr<CAttrTestTable> m_table;
    MemberCaptionFn m_captions;
};

using ItemTexts = std::vector<std::string>;

TEST_F(RecordAttrDlgTest, TabsListsAndTicks)
{
    CFieldAttrList& list = m_table->list;
    guitest::InitHook hook([&](CDialog* dlg) {
        auto* d = dynamic_cast<CRecordAttrDlg*>(dlg);
        if (!d) {
            ADD_FAILURE() << "not the attributes dialog";
            // An unexpected modal dialog would otherwise stay open and block the test.
            dlg->EndDialog(IDCANCEL);
            return;
        }
        EXPECT_EQ("Record attributes", Text(d->m_hWnd));
        EXPECT_EQ(3, d->m_tab.GetItemCount());
        EXPECT_EQ("Transmit", d->m_tab.GetItemText(0).str());
        EXPECT_EQ("Receive", d->m_tab.GetItemText(1).str());
        EXPECT_EQ("Print", d->m_tab.GetItemText(2).str());
        // Transmit: the key ticked and fixed; member 77 has no caption.
        EXPECT_EQ((ItemTexts{"Number+!", "Name+", "Price+", "Flags+", "Password+"}), Items(d));
        // Deselecting everything passes over fixed items, so the key stays ticked.
        guitest::Click(*d, IDC_DESELECT_ALL);
        EXPECT_EQ((ItemTexts{"Number+!", "Name-", "Price-", "Flags-", "Password-"}), Items(d));
        // Item 2 is Price on this tab. It is ticked again so that the tab holds a mix, which has
        // to survive the visits to the other tabs.
        d->m_checkList.SetCheck(2, 1);
        // Receive: Flags and Password (2) are not offered.
        SelectTab(d, 1);
        EXPECT_EQ((ItemTexts{"Number+!", "Name+", "Price+"}), Items(d));
        guitest::Click(*d, IDC_SELECT_ALL);
        // Back on Transmit the changed ticks are there.
        SelectTab(d, 0);
        EXPECT_EQ((ItemTexts{"Number+!", "Name-", "Price+", "Flags-", "Password-"}), Items(d));
        SelectTab(d, 2);
        EXPECT_EQ((ItemTexts{"Number+!", "Name+", "Price-", "Flags+"}), Items(d));
        guitest::Click(*d, IDOK);
    });
    // Runs the dialog and, inside it, the hook above. The list is checked after it returns, when
    // OK has written the ticks back.
    EXPECT_EQ(IDOK, EditRecordAttributes(0x17, &list, m_captions));
    EXPECT_EQ(ATTR_LOCKED_ON, list.FindByMemberId(M_KEY)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, list.FindByMemberId(M_NAME)->GetTransmit());
    EXPECT_EQ(ATTR_ON, list.FindByMemberId(M_PRICE)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, list.FindByMemberId(M_FLAGS)->GetTransmit());
}

TEST_F(RecordAttrDlgTest, CancelLeavesTheList)
{
    CFieldAttrList& list = m_table->list;
    guitest::InitHook hook([&](CDialog* dlg) {
        auto* d = dynamic_cast<CRecordAttrDlg*>(dlg);
        if (!d) {
            dlg->EndDialog(IDCANCEL);
            return;
        }
        // The ticks are cleared in the dialog alone. Cancel must not carry them into the list,
        // where Name stays on.
        guitest::Click(*d, IDC_DESELECT_ALL);
        guitest::Click(*d, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, EditRecordAttributes(0x1, &list, m_captions));
    EXPECT_EQ(ATTR_ON, list.FindByMemberId(M_NAME)->GetTransmit());
    // Without a list the result is -1, which differs from both IDOK and IDCANCEL.
    EXPECT_EQ(-1, EditRecordAttributes(0x1, nullptr, m_captions));
}

TEST_F(RecordAttrDlgTest, ClickAndSpaceToggleChangeableItems)
{
    CRecordAttrDlg dlg(0x1, &m_table->list);
    dlg.SetCaptionSource(m_captions);
    // Created without a modal loop, so the test can send mouse and key messages to the list
    // itself.
    ASSERT_TRUE(dlg.Create());
    dlg.Fill();
    HWND lb = dlg.m_checkList.m_hWnd;
    RECT r;
    SendMessageA(lb, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    // Five pixels in from the left edge and halfway down the item's own rectangle, so the click
    // hits that item whatever the font height.
    SendMessageA(lb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2));
    SendMessageA(lb, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2));
    EXPECT_EQ(0, dlg.m_checkList.GetCheck(1));
    SendMessageA(lb, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&r));
    SendMessageA(lb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2));
    SendMessageA(lb, WM_LBUTTONUP, 0, MAKELPARAM(r.left + 5, (r.top + r.bottom) / 2));
    EXPECT_EQ(1, dlg.m_checkList.GetCheck(0));   // the key stays ticked
    // Space acts on the current item, so Price is made current first.
    SendMessageA(lb, LB_SETCURSEL, 2, 0);
    SendMessageA(lb, WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_EQ(0, dlg.m_checkList.GetCheck(2));
    // Writes the ticks into the attribute list without going through OK.
    dlg.Store();
    EXPECT_EQ(ATTR_OFF, m_table->list.FindByMemberId(M_NAME)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, m_table->list.FindByMemberId(M_PRICE)->GetTransmit());
    dlg.DestroyWindow();
}

TEST_F(RecordAttrDlgTest, MassChangeTabAloneAndScreenshot)
{
    CRecordAttrDlg dlg(0x197, &m_table->list);
    dlg.SetCaptionSource(m_captions);
    ASSERT_TRUE(dlg.Create());
    dlg.Fill();
    dlg.ShowWindow(SW_SHOW);
    SetWindowPos(dlg.m_hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
    guitest::Pump();
    RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(dlg.m_hWnd, "record-attributes.bmp");
    // The first dialog is closed before the second one is opened on the same attribute list.
    dlg.DestroyWindow();

    CRecordAttrDlg mass(0x40, &m_table->list);
    mass.SetCaptionSource(m_captions);
    ASSERT_TRUE(mass.Create());
    // The tab is checked without a call to Fill, so it has to be there as soon as the dialog is
    // created.
    ASSERT_EQ(1, mass.m_tab.GetItemCount());
    EXPECT_EQ("Mass change", mass.m_tab.GetItemText(0).str());
    mass.DestroyWindow();
}

}  // namespace
