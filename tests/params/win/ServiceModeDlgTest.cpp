// The service mode parameters' dialog on a real window, opened as the
// program opens a new table's editor: the controls of the template and
// their lists' items, the defaults shown, what a Close stores, a list value
// the list cannot show, the numeric fields' ranges; and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "comm/EcrRK4.h"
#include "params/ServiceMode/ServiceModeSet.h"
#include "params/ServiceMode/win/ServiceModeDlg.h"
#include "records/TableFactory.h"
#include "resources/ParamServiceMode.h"
#include "tests/records/win/GuiTest.h"

using guitest::Text;

namespace {

// Member ids run from 0 to 29 here. All() reads each of them, and the tests index the snapshot by
// SMP_ id, so a member id of 30 or more would need this raised first.
constexpr int kMembers = 30;
using Members = std::array<int64_t, kMembers>;

// The provider handed to SetCurrentEcrProvider. The device is static, so the pointer stays valid
// after the return and each call gives the same device.
IEcrDevice* Register()
{
    static CEcrRK4 device;
    return &device;
}

// Each test gets a new service mode table as the program's current table, with its dialog already
// open. Tests act on the controls and then read the record back, or set the record and look at the
// controls.
class ServiceModeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        // The type has to be registered before CreateTable, which is given nothing but the type
        // number.
        ASSERT_TRUE(RegisterServiceModeModule());
        // Set before the table is made and shown, so that the editor is opened for this register.
        // The former provider is kept for TearDown to put back.
        m_oldProvider = SetCurrentEcrProvider(&Register);
        // The hook captures this fixture, so it must not outlive the test; TearDown puts the
        // former hook back.
        m_oldBeep = SetNumBeepHook([this] { ++m_beeps; });
        RECT r = {0, 0, 10, 10};
        // A popup without WS_VISIBLE: it stays hidden and just serves as the window the table is
        // given below.
        ASSERT_TRUE(m_keys.CreateEx(0, "STATIC", "", WS_POPUP, r, nullptr, 0));
        ASSERT_EQ(0, CreateTable(TT_SERVICE_MODE));
        m_table = GetCurrentTable();
        m_table->SetTableWindow(m_keys.m_hWnd);
        ShowCurrentTable();
        // The cast gives null if the editor is some other dialog class, and the assertion after it
        // then stops the test before a control is touched.
        m_dlg = dynamic_cast<CServiceModeDlg*>(m_table->GetEditor());
        ASSERT_NE(nullptr, m_dlg);
        ASSERT_TRUE(IsWindow(m_dlg->m_hWnd));
    }
    void TearDown() override
    {
        // The table is closed first, while the window it was given still exists. After this call
        // m_table and m_dlg must not be used.
        CloseCurrentTable();
        m_keys.DestroyWindow();
        SetNumBeepHook(std::move(m_oldBeep));
        SetCurrentEcrProvider(m_oldProvider);
    }

    // Looks the record up anew on each call and dereferences it unchecked, so the table must hold
    // a member record.
    CMemberRecord& Record() { return *m_table->GetFirst(true)->AsMemberRecord(); }
    // A copy of the members by value. A test takes it before its edits, changes the entries it
    // expects to differ and compares the whole array, so a stray write to another member shows up
    // too.
    Members All()
    {
        Members m;
        for (int id = 0; id < kMembers; ++id)
            m[id] = Record().Number(static_cast<uint16_t>(id));
        return m;
    }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    // Anything but BST_CHECKED counts as not checked, the indeterminate state included.
    bool Checked(int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    // The index from 0, or CB_ERR (-1) when nothing is selected.
    LRESULT Selected(int id) { return SendMessageA(Item(id), CB_GETCURSEL, 0, 0); }
    std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        // On an error the count is CB_ERR (-1), the loop does not run and the result is an empty
        // list.
        const LRESULT n = SendMessageA(Item(id), CB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n; ++i) {
            // CB_GETLBTEXT takes no buffer size, so the buffer must be longer than the longest
            // item. The longest one expected in kLists has 69 characters.
            char buf[128] = "";
            SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            items.push_back(buf);
        }
        return items;
    }
    // Closes the dialog with its Close button, as the user does.
    void Close() { guitest::Click(*m_dlg, IDOK); }

    EcrProvider m_oldProvider = nullptr;
    NumBeepFn m_oldBeep;
    int m_beeps = 0;
    guitest::KeyWindow m_keys;
    // Neither pointer is owned here: the table is the program's current one, ended by
    // CloseCurrentTable, and the dialog is that table's editor.
    CEditedTable* m_table = nullptr;
    CServiceModeDlg* m_dlg = nullptr;
};

// The low four style bits hold the button's kind as a number, not as separate flags, so they are
// compared whole. The class is checked first because the same bits mean other things in other
// window classes.
bool IsGroupBox(HWND h)
{
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    return lstrcmpiA(cls, "Button") == 0 && (GetWindowLongA(h, GWL_STYLE) & 0x0F) == BS_GROUPBOX;
}

// Direct children only, in Z order, collected before the caller works on them.
std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> list;
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        list.push_back(h);
    return list;
}

// Gives the first match, or null if there is none. The caption alone would not do, since a label
// or button may carry the same text.
HWND FindGroup(HWND dlg, const char* caption)
{
    for (HWND h : Children(dlg))
        if (IsGroupBox(h) && Text(h) == caption)
            return h;
    return nullptr;
}

// Both rectangles are in screen coordinates, so they compare directly. Shared edges still count as
// inside.
bool Inside(HWND inner, HWND outer)
{
    RECT a, b;
    GetWindowRect(inner, &a);
    GetWindowRect(outer, &b);
    return a.left >= b.left && a.right <= b.right && a.top >= b.top && a.bottom <= b.bottom;
}

// The position in a list is the stored value, so the order matters as much as the wording: here 0
// is "both sides" and 3 is "none".
const std::vector<std::string> kFourSides = {"both sides", "receipt side only", "journal side only", "none"};
const std::vector<std::string> kZFour = {"both sides", "receipt", "journal", "none"};
// The values are shifted against the lists above: "both sides" is 1 here, not 0, because "no"
// comes first.
const std::vector<std::string> kUserControl = {"no", "both sides", "receipt side only", "user control"};
const std::vector<std::string> kTwoSides = {"both sides", "receipt side only"};

// Ties a combo box to the member it edits and to its items, listed so that items[v] is the text
// for the stored value v.
struct ListCase {
    int control;
    uint16_t member;
    std::vector<std::string> items;
};

// Texts are compared exactly, so the trailing space of "Restaurant " belongs to the expectation.
// The byte \x96 is a dash in the Windows-1252 code page; the space after it also ends the hex
// escape.
const ListCase kLists[] = {
    {IDC_SMP_APP_MODE, SMP_APP_MODE, {"Basic Shopping", "Hold System", "Overlapping", "Restaurant "}},
    {IDC_SMP_OPEN_DRAWER,
     SMP_OPEN_DRAWER,
     {"cannot open", "after pressing OPEN_DRAWER key", "O.D.key + print info on both sides",
      "O.D.key + print info on left side", "O.D.key + print info on right side"}},
    {IDC_SMP_REG_PRINTING, SMP_REG_PRINTING, kFourSides},
    {IDC_SMP_TRAINING_PRINTING, SMP_TRAINING_PRINTING, kFourSides},
    {IDC_SMP_SWITCH_OFF_REG, SMP_SWITCH_OFF_REG, kFourSides},
    {IDC_SMP_SWITCH_OFF_TRAINING, SMP_SWITCH_OFF_TRAINING, kFourSides},
    {IDC_SMP_BILL_DUPLICATE, SMP_BILL_DUPLICATE, kUserControl},
    {IDC_SMP_SERVICE_PRINTING, SMP_SERVICE_PRINTING, kTwoSides},
    {IDC_SMP_REPORT_PRINTING, SMP_REPORT_PRINTING, kTwoSides},
    {IDC_SMP_PO_RA_INFO,
     SMP_PO_RA_INFO,
     {"no description of operation", "necessary to enter one desc. row", "necessary to enter two desc. rows",
      "necessary to enter three desc. rows", "necessary to enter four desc. rows"}},
    {IDC_SMP_PRICE_LEVELS,
     SMP_PRICE_LEVELS,
     {"without return", "immediate return",
      "return if sale is finished by payment, cancelled or bill is suspended",
      "return if other cashier logged in"}},
    {IDC_SMP_CREDIT_REFUND, SMP_CREDIT_REFUND, {"from cash", "from credit"}},
    {IDC_SMP_PLU_SUR_DISC, SMP_PLU_SUR_DISC, {"only to Master PLU", "to Master PLU and linked PLUs"}},
    {IDC_SMP_BILL_ITEMS,
     SMP_BILL_ITEMS,
     {"no", "summary only \x96 new subtotal", "new bill items", "new bill items and summary"}},
    {IDC_SMP_INVOICE, SMP_INVOICE, kUserControl},
    {IDC_SMP_FONT_HEIGHT, SMP_FONT_HEIGHT, {"normal font", "double height"}},
    {IDC_SMP_Z_REG, SMP_Z_REG, kZFour},
    {IDC_SMP_Z_TRAINING, SMP_Z_TRAINING, kZFour},
    {IDC_SMP_PO_RA_PRINTING, SMP_PO_RA_PRINTING, kZFour},
};

// A check box, the member it edits as 0 or 1, and its exact label.
struct CheckCase {
    int control;
    uint16_t member;
    const char* text;
};

// Spacing counts here as well, such as the two spaces after "Auto log off".
const CheckCase kChecks[] = {
    {IDC_SMP_DATE_SETTING, SMP_DATE_SETTING, "allow date setting in program mode"},
    {IDC_SMP_TIME_SETTING, SMP_TIME_SETTING, "allow time setting in program mode"},
    {IDC_SMP_UPPER_LOGO, SMP_UPPER_LOGO, "allow changing the upper text logo param. in program mode"},
    {IDC_SMP_BOTTOM_LOGO, SMP_BOTTOM_LOGO, "allow changing the bottom text logo param. in program mode"},
    {IDC_SMP_DECIMAL_POINT, SMP_DECIMAL_POINT, "when entering price, is necessary to enter decimal point"},
    {IDC_SMP_KEY_BEEP, SMP_KEY_BEEP, "key press beep"},
    {IDC_SMP_JOURNAL_PRINT, SMP_JOURNAL_PRINT, "Print on journal (filters all print. on journal)"},
    {IDC_SMP_CASHIER_REPORT, SMP_CASHIER_REPORT, "allow cashier report if there are some bills open"},
    {IDC_SMP_AUTO_LOG_OFF, SMP_AUTO_LOG_OFF,
     "Auto log off  after suspending bill, finishing receipt with payment, invocation of invoice or of duplicate"},
};

TEST_F(ServiceModeDlgTest, ANewTableShowsItsDefaults)
{
    EXPECT_EQ("Service mode parameters [*noname*.smp]", Text(m_dlg->m_hWnd));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_SMP_APP_MODE)));
    EXPECT_EQ(0, Selected(IDC_SMP_APP_MODE));
    EXPECT_EQ("Basic Shopping", Text(Item(IDC_SMP_APP_MODE)));
    EXPECT_EQ("after pressing OPEN_DRAWER key", Text(Item(IDC_SMP_OPEN_DRAWER)));
    // The step is a whole number, while the fast bill number is kept in tenths: 99.0 on the screen
    // is 990 in the record.
    EXPECT_EQ("52", Text(Item(IDC_SMP_DIRECT_KEY_STEP)));
    EXPECT_EQ("99.0", Text(Item(IDC_SMP_FAST_BILL)));
    EXPECT_EQ("new bill items and summary", Text(Item(IDC_SMP_BILL_ITEMS)));
    // Every list shows its member's default, every check its own.
    for (const ListCase& c : kLists)
        EXPECT_EQ(Record().Number(c.member), Selected(c.control)) << c.control;
    for (const CheckCase& c : kChecks)
        EXPECT_EQ(Record().Number(c.member) == 1, Checked(c.control)) << c.control;

    // Lets waiting messages, painting among them, be handled before the picture is taken.
    guitest::Pump();
    guitest::SaveWindowBitmap(m_dlg->m_hWnd, "service-mode-set-dialog.bmp");
}

TEST_F(ServiceModeDlgTest, ControlsOfTheTemplate)
{
    // Labels and buttons.
    for (const CheckCase& c : kChecks)
        EXPECT_EQ(c.text, Text(Item(c.control))) << c.control;
    // Labels share the id -1, which may come back as 0xFFFF because templates can store ids in 16
    // bits. They cannot be fetched by id, so their texts are collected and searched.
    std::vector<std::string> statics;
    for (HWND h : Children(m_dlg->m_hWnd))
        if (GetDlgCtrlID(h) == -1 || GetDlgCtrlID(h) == 0xFFFF)
            statics.push_back(Text(h));
    // \xF7 is the division sign in Windows-1252, used in the label as a range mark.
    for (const char* label : {"Application mode", "direct key step: (0 \xF7 560)", "\"fast bill\" number",
                              "open drawer mode:", "refund type of credit payment: ",
                              "PLU Surcharge/Discount application:", "service and program mode:",
                              "Z report in tr. mode:", "Application and X reports (all except Z):",
                              "font height settings for the receipt on the external printers",
                              "PO / RA realisation:"})
        EXPECT_NE(statics.end(), std::find(statics.begin(), statics.end(), label)) << label;
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_TRUE(IsWindowVisible(Item(IDOK)));
    EXPECT_EQ("Cancel", Text(Item(IDCANCEL)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));

    // A list's drop-down shows its longest item whole.
    {
        HWND combo = Item(IDC_SMP_PRICE_LEVELS);
        const std::string longest = "return if sale is finished by payment, cancelled or bill is suspended";
        HDC dc = GetDC(combo);
        // A fresh DC has the system font selected, so the combo's own font must be chosen before
        // measuring. The old one is put back before the DC is released.
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0)));
        SIZE size = {};
        GetTextExtentPoint32A(dc, longest.c_str(), static_cast<int>(longest.size()), &size);
        SelectObject(dc, old);
        ReleaseDC(combo, dc);
        EXPECT_GE(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), size.cx);
    }

    // The lists are drop-down lists; the "Others" and "Print" lists and the
    // journal check lie in their groups.
    for (const ListCase& c : kLists)
        EXPECT_EQ(CBS_DROPDOWNLIST, GetWindowLongA(Item(c.control), GWL_STYLE) & 3) << c.control;
    // Both groups are asserted to exist before use, since Inside() needs real windows to get their
    // rectangles.
    HWND others = FindGroup(m_dlg->m_hWnd, "Others");
    HWND print = FindGroup(m_dlg->m_hWnd, "Print");
    ASSERT_NE(nullptr, others);
    ASSERT_NE(nullptr, print);
    for (int id : {IDC_SMP_OPEN_DRAWER, IDC_SMP_PO_RA_INFO, IDC_SMP_PRICE_LEVELS, IDC_SMP_CREDIT_REFUND,
                   IDC_SMP_PLU_SUR_DISC})
        EXPECT_TRUE(Inside(Item(id), others)) << id;
    for (int id : {IDC_SMP_JOURNAL_PRINT, IDC_SMP_REG_PRINTING, IDC_SMP_TRAINING_PRINTING, IDC_SMP_SERVICE_PRINTING,
                   IDC_SMP_SWITCH_OFF_REG, IDC_SMP_SWITCH_OFF_TRAINING, IDC_SMP_INVOICE, IDC_SMP_BILL_DUPLICATE,
                   IDC_SMP_Z_REG, IDC_SMP_Z_TRAINING, IDC_SMP_BILL_ITEMS, IDC_SMP_REPORT_PRINTING,
                   IDC_SMP_FONT_HEIGHT, IDC_SMP_PO_RA_PRINTING})
        EXPECT_TRUE(Inside(Item(id), print)) << id;
    for (int id : {IDC_SMP_APP_MODE, IDC_SMP_DIRECT_KEY_STEP, IDC_SMP_FAST_BILL, IDC_SMP_CASHIER_REPORT})
        EXPECT_FALSE(Inside(Item(id), others) || Inside(Item(id), print)) << id;

    // No two visible controls overlap (group boxes frame others).
    std::vector<HWND> shown;
    // Hidden controls such as Cancel are left out, as they may share a place with a visible one.
    for (HWND h : Children(m_dlg->m_hWnd))
        if (IsWindowVisible(h) && !IsGroupBox(h))
            shown.push_back(h);
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            RECT a, b, both;
            GetWindowRect(shown[i], &a);
            GetWindowRect(shown[j], &b);
            // IntersectRect reports an overlap only if the common area is not empty, so controls
            // that just touch pass.
            EXPECT_FALSE(IntersectRect(&both, &a, &b))
                << GetDlgCtrlID(shown[i]) << " '" << Text(shown[i]) << "' / " << GetDlgCtrlID(shown[j]) << " '"
                << Text(shown[j]) << "'";
        }
}

TEST_F(ServiceModeDlgTest, EveryListHoldsItsItemsInTheOrderOfTheirValues)
{
    // Whole vectors are compared, so a missing, extra or misplaced item fails.
    for (const ListCase& c : kLists)
        EXPECT_EQ(c.items, Items(c.control)) << c.control;
}

TEST_F(ServiceModeDlgTest, EachListSelectionIsStoredAsItsIndex)
{
    // The same dialog is used for all rounds, so Close must leave its window and controls alive.
    for (const ListCase& c : kLists) {
        if (!IsWindowEnabled(Item(c.control)))
            continue;   // the application mode comes from the register only
        // With four items the last index is 3, and 3 is then expected in the member.
        const int last = static_cast<int>(c.items.size()) - 1;
        // CB_SETCURSEL sends no selection change notice to the dialog, so the value has to be read
        // from the control when the dialog closes.
        SendMessageA(Item(c.control), CB_SETCURSEL, static_cast<WPARAM>(last), 0);
        Close();
        EXPECT_EQ(last, Record().Number(c.member)) << c.control;
    }
}

TEST_F(ServiceModeDlgTest, CloseWritesExactlyTheEditedMembers)
{
    // Taken before the first edit; members not named below must come out unchanged.
    Members expected = All();
    SendMessageA(Item(IDC_SMP_TIME_SETTING), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_SMP_JOURNAL_PRINT), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDC_SMP_PRICE_LEVELS), CB_SETCURSEL, 2, 0);
    SendMessageA(Item(IDC_SMP_Z_REG), CB_SETCURSEL, 3, 0);
    guitest::Retype(Item(IDC_SMP_DIRECT_KEY_STEP), "123");
    guitest::Retype(Item(IDC_SMP_FAST_BILL), "12.5");
    expected[SMP_TIME_SETTING] = 0;
    expected[SMP_JOURNAL_PRINT] = 1;
    expected[SMP_PRICE_LEVELS] = 2;
    expected[SMP_Z_REG] = 3;
    expected[SMP_DIRECT_KEY_STEP] = 123;
    // "12.5" in tenths.
    expected[SMP_FAST_BILL] = 125;

    Close();
    EXPECT_EQ(expected, All());
    // The window's own close stores the same way.
    SendMessageA(Item(IDC_SMP_KEY_BEEP), BM_SETCHECK, BST_UNCHECKED, 0);
    // The second round starts from what the first one stored, so expected is carried on with one
    // more change.
    SendMessageA(m_dlg->m_hWnd, WM_CLOSE, 0, 0);
    expected[SMP_KEY_BEEP] = 0;
    EXPECT_EQ(expected, All());
}

TEST_F(ServiceModeDlgTest, AValueTheListCannotShowIsKeptByClose)
{
    // The list has five items, values 0 to 4, so 9 has no line to select. The font list below has
    // two, so 2 is just past its end.
    Record().SetNumber(SMP_OPEN_DRAWER, 9);
    Record().SetNumber(SMP_FONT_HEIGHT, 2);
    Record().SetNumber(SMP_KEY_BEEP, 7);   // a check shows such a value unchecked
    // Loads the record into the controls again; without it they would still show the defaults.
    m_table->ShowEditor();
    Members expected = All();
    EXPECT_EQ(CB_ERR, Selected(IDC_SMP_OPEN_DRAWER));
    EXPECT_EQ("", Text(Item(IDC_SMP_OPEN_DRAWER)));
    EXPECT_EQ(CB_ERR, Selected(IDC_SMP_FONT_HEIGHT));
    EXPECT_FALSE(Checked(IDC_SMP_KEY_BEEP));

    // Nothing is edited before this. A list without a selection leaves its member alone, but a
    // check box has just two answers, so the 7 becomes 0.
    Close();
    expected[SMP_KEY_BEEP] = 0;
    EXPECT_EQ(expected, All());
    EXPECT_EQ(9, Record().Number(SMP_OPEN_DRAWER));
    EXPECT_EQ(2, Record().Number(SMP_FONT_HEIGHT));
}

TEST_F(ServiceModeDlgTest, TheFastBillNumberReachesOneHundred)
{
    // Both values are the upper ends of their ranges: 1000 tenths is 100.0, and 560 is the largest
    // step.
    Record().SetNumber(SMP_FAST_BILL, 1000);
    Record().SetNumber(SMP_DIRECT_KEY_STEP, 560);
    m_table->ShowEditor();
    EXPECT_EQ("100.0", Text(Item(IDC_SMP_FAST_BILL)));
    EXPECT_EQ("560", Text(Item(IDC_SMP_DIRECT_KEY_STEP)));
    Record().SetNumber(SMP_FAST_BILL, 10);
    m_table->ShowEditor();
    EXPECT_EQ("1.0", Text(Item(IDC_SMP_FAST_BILL)));
    guitest::Retype(Item(IDC_SMP_FAST_BILL), "100.0");
    EXPECT_EQ("100.0", Text(Item(IDC_SMP_FAST_BILL)));
    // The maximum can be typed in full without a refused key.
    EXPECT_EQ(0, m_beeps);
    Close();
    EXPECT_EQ(1000, Record().Number(SMP_FAST_BILL));
}

// Follows one input through three stages: the text after typing, the text after leaving the field,
// and the number in the record after Close. For the fast bill field that number is in tenths.
struct RangeCase {
    int control;
    uint16_t member;
    const char* typed;
    const char* shown;      // after typing: the refused keys left out
    int refused;            // keys refused (each beeps)
    const char* left;       // after leaving the field
    int64_t stored;
};

TEST_F(ServiceModeDlgTest, NumericFieldsRefuseValuesOutsideTheirRange)
{
    // In "561" the 5 and 6 are taken and the 1 is refused, as 561 is above 560. In "-1.5" the sign
    // and the point are refused, leaving 15. In "7.25" the second decimal is refused, so 7.2 is
    // stored as 72. A value that is too small, such as 0.5, raises no beep while typing and is
    // lifted to 1.0 on leaving.
    const RangeCase cases[] = {
        {IDC_SMP_DIRECT_KEY_STEP, SMP_DIRECT_KEY_STEP, "561", "56", 1, "56", 56},
        {IDC_SMP_DIRECT_KEY_STEP, SMP_DIRECT_KEY_STEP, "5600", "560", 1, "560", 560},
        {IDC_SMP_DIRECT_KEY_STEP, SMP_DIRECT_KEY_STEP, "-1.5", "15", 2, "15", 15},
        {IDC_SMP_FAST_BILL, SMP_FAST_BILL, "100.1", "100.", 1, "100.0", 1000},
        {IDC_SMP_FAST_BILL, SMP_FAST_BILL, "1000", "100", 1, "100.0", 1000},
        {IDC_SMP_FAST_BILL, SMP_FAST_BILL, "7.25", "7.2", 1, "7.2", 72},
        {IDC_SMP_FAST_BILL, SMP_FAST_BILL, "0.5", "0.5", 0, "1.0", 10},   // below: the minimum
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share one fixture, so the count from the case before must be cleared.
        m_beeps = 0;
        HWND edit = Item(c.control);
        guitest::Retype(edit, c.typed);
        EXPECT_EQ(c.shown, Text(edit));
        EXPECT_EQ(c.refused, m_beeps);
        // Tells the dialog that the field was left; the text is tidied at this point, as "100."
        // becoming "100.0" shows.
        guitest::Notify(edit, EN_KILLFOCUS);
        EXPECT_EQ(c.left, Text(edit));
        Close();
        EXPECT_EQ(c.stored, Record().Number(c.member));
    }
}

TEST_F(ServiceModeDlgTest, CloseInsideTheFieldStoresWhatLeavingWouldShow)
{
    // Enter closes without leaving the field: the text below the minimum
    // becomes the minimum, never a value outside the range.
    guitest::Retype(Item(IDC_SMP_FAST_BILL), "0.5");
    // An empty field counts as 0, which is also the lowest step allowed.
    guitest::Retype(Item(IDC_SMP_DIRECT_KEY_STEP), "");
    Close();
    EXPECT_EQ(10, Record().Number(SMP_FAST_BILL));
    EXPECT_EQ(0, Record().Number(SMP_DIRECT_KEY_STEP));
    // Close writes the corrected values back to the fields too, so the screen and the record
    // agree.
    EXPECT_EQ("1.0", Text(Item(IDC_SMP_FAST_BILL)));
    EXPECT_EQ("0", Text(Item(IDC_SMP_DIRECT_KEY_STEP)));
}

}  // namespace
