// The control rows on real windows: one navigating record dialog that is
// only its template and its rows, over a record with a member for every
// row kind. Each case sets the record, shows it, does what the user does
// and stores: the member gets the value, or the store is refused with the
// data exchange's message and the record stays as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "records/MemberTable.h"
#include "records/OneRecordTable.h"
#include "records/TableTypes.h"
#include "records/win/RecordDlg.h"
#include "tests/records/win/GuiTest.h"
#include "tests/records/win/TestDialogs.h"

using guitest::Text;

namespace {

// The ids run from 0 to 14 in the order of the member rows below, fifteen in all, the count passed
// to kRowsTable.
enum : uint16_t {
    R_KEY, R_PRICE, R_TIME, R_COUNT, R_STEP, R_LIST, R_LIST1, R_BAUD, R_CHECK,
    R_STOP, R_INTEGER, R_BYTE, R_TEXT, R_CUT, R_HEX,
};

// Columns are id, offset, type and length. The members lie one after another, and each text has
// one more byte for its end: R_TEXT covers 26 to 30 and R_CUT starts at 32. The offsets of
// R_INTEGER (24) and R_HEX (38) are also written as plain numbers in DeriveFromKey, in Hex and in
// the hexadecimal cases, so moving a member means changing those as well.
const MemberRow kRowsMembers[] = {
    {R_KEY, 0, MT_DWORD, 4, 0},
    {R_PRICE, 4, MT_AMOUNT, 8, 0},   // four decimals, the field shows three
    {R_TIME, 12, MT_WORD, 2, 0},
    {R_COUNT, 14, MT_BYTE, 1, 0},
    {R_STEP, 15, MT_BYTE, 1, 0},
    {R_LIST, 16, MT_BYTE, 1, 0},
    {R_LIST1, 17, MT_BYTE, 1, 0},
    {R_BAUD, 18, MT_DWORD, 4, 0},
    {R_CHECK, 22, MT_BYTE, 1, 0},
    {R_STOP, 23, MT_BYTE, 1, 0},
    {R_INTEGER, 24, MT_BYTE, 1, 0},
    {R_BYTE, 25, MT_BYTE, 1, 0},
    {R_TEXT, 26, MT_TEXT, 5, 0},
    {R_CUT, 32, MT_TEXT, 5, 0},
    {R_HEX, 38, MT_RAW, 4, 0},
};
// The end of the last member: R_HEX at 38 plus its 4 bytes.
constexpr uint16_t kRowsImage = 42;

// The table derives the integer from the key, as tables derive passwords.
void DeriveFromKey(uint8_t* image, uint32_t key) { image[24] = static_cast<uint8_t>(key % 100); }

// The hook makes the order of writes matter. Setting key 5 puts 5 % 100 = 5 into R_INTEGER, so
// whoever wants another integer has to set it after the key.
const CMemberTable kRowsTable(kRowsMembers, 15, R_KEY, kRowsImage, MemberTableHooks{nullptr, &DeriveFromKey});

class CRowsRecord : public CImageRecord<kRowsImage> {
public:
    explicit CRowsRecord(CRecordTable* owner) : CImageRecord(owner, kRowsTable) {}
};
using CRowsTable = COneRecordTable<CRowsRecord>;

// Empties the list first, so a repeated fill does not double the items. The three names stand for
// positions 0 to 2; a row gives the position its value, so in the R_BAUD list the item "two" means
// 9600.
void FillNames(HWND combo, int64_t)
{
    ::SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (const char* name : {"zero", "one", "two"})
        ::SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
}

// The combo box offers exactly these three values, which the case over listed values counts.
const int64_t kSteps[] = {5, 10, 20};
// Indexed by list position: item 0 stores 1200 and item 2 stores 9600. A value that is not here,
// such as 4800, has no item to select.
const int64_t kBauds[] = {1200, 2400, 9600};
// Pairs each button with the number it stores, so 15 in the record checks IDC_ROWS_STOP15. The
// same choices serve kTypedRows further down.
const RadioChoice kStops[] = {{IDC_ROWS_STOP1, 1}, {IDC_ROWS_STOP15, 15}, {IDC_ROWS_STOP2, 2}};

// The price is stored with four decimals and shown with three, hence Scale(10): 12345 / 10 gives
// 1234, shown as "1.234", and a typed "2.5" is 2500 * 10 = 25000. The time works the same way with
// two places and a colon, so 1230 shows as "12:30" and "9:05" stores 905. Offset(1) shifts a list
// so that item 0 means 1. The key row is marked with Key(), as it is stored ahead of the others.
const ControlRow kRows[] = {
    NumberRow(IDC_ROWS_KEY, R_KEY, 1, 9999, 4).Key(),
    NumberRow(IDC_ROWS_PRICE, R_PRICE, 0, 99999999, 8, 3).Scale(10),
    NumberRow(IDC_ROWS_TIME, R_TIME, 0, 2359, 4, 2).Separators(':'),
    ComboRow(IDC_ROWS_COUNT, R_COUNT, 1, 4),   // the maximum set by the dialog
    ComboRow(IDC_ROWS_STEP, R_STEP, 5, 20).Values(kSteps),
    ListRow(IDC_ROWS_LIST, R_LIST).Fill(&FillNames),
    ListRow(IDC_ROWS_LIST1, R_LIST1).Fill(&FillNames).Offset(1),
    ListRow(IDC_ROWS_BAUD, R_BAUD).Fill(&FillNames).Values(kBauds),
    CheckRow(IDC_ROWS_CHECK, R_CHECK),
    RadioRow(R_STOP, kStops),
    IntegerRow(IDC_ROWS_INTEGER, R_INTEGER, 1, 99),
    ByteRow(IDC_ROWS_BYTE, R_BYTE, 1, 16),
    TextRow(IDC_ROWS_TEXT, R_TEXT, 5),
    TextCutRow(IDC_ROWS_CUT, R_CUT, 5),
    HexRow(IDC_ROWS_HEX, R_HEX),
};

// Has no load or store code of its own: what the cases observe comes from the base class working
// through kRows.
class CRowsDlg : public CRecordNavDlg {
public:
    CRowsDlg() : CRecordNavDlg(IDD_TEST_ROWS, kRows, static_cast<int>(sizeof kRows / sizeof kRows[0]))
    {
        // Raises the maximum from the 4 in the row to 6 before the window is created. The run-time
        // range case relies on it, expecting six items and storing a typed 6.
        m_controls.SetMax(IDC_ROWS_COUNT, 6);
    }
};

// Holds a table with one record and an open dialog. The helpers reach controls by id and act on
// them with window messages, in place of a user. The tests show the record themselves; SetUp just
// creates the window.
class ControlRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_table.reset(new CRowsTable(TT_LOG_FLAGS, kRowsTable));
        // The key comes first because it overwrites R_INTEGER with 5; the 42 written next then
        // stays, and differs from anything the keys used here would derive. The starting values
        // lie inside the ranges of their rows, so a case that does not touch them meets no refusal
        // from them.
        Rec().SetKey(5);
        Rec().SetNumber(R_INTEGER, 42);
        Rec().SetNumber(R_BYTE, 1);
        Rec().SetNumber(R_COUNT, 1);
        Rec().SetNumber(R_STEP, 5);
        m_dlg.reset(new CRowsDlg());
        ASSERT_TRUE(m_dlg->Create());
    }
    void TearDown() override
    {
        // The window goes first, then the dialog object, and last the table that owns the record
        // the dialog may have been showing.
        m_dlg->DestroyWindow();
        m_dlg.reset();
        m_table.reset();
    }

public:
    // Public because the steps in kCases are lambdas outside the class and reach the fixture
    // through these members.
    CMemberRecord& Rec() { return *m_table->GetOne(); }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    // The edit field of a combo box, or the control itself.
    HWND Field(int id)
    {
        // A combo box with an edit field keeps it as a child window of class "Edit", and typing
        // has to go there. A control without such a child is returned itself, so callers need not
        // know which sort they have.
        HWND edit = FindWindowExA(Item(id), nullptr, "Edit", nullptr);
        return edit ? edit : Item(id);
    }
    void Retype(int id, const char* keys) { guitest::Retype(Field(id), keys); }
    // CB_SETCURSEL does not notify the parent. A case that depends on the dialog hearing of the
    // choice sends CBN_SELCHANGE itself.
    void Select(int id, int item) { SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(item), 0); }
    int Selected(int id) { return static_cast<int>(SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    // BM_SETCHECK changes this one button and does not clear the others of a radio group, so a
    // case that moves the choice has to uncheck the old button too.
    void Check(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    bool Checked(int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string Hex() const
    {
        // 38 is the offset of R_HEX in kRowsMembers. The bytes are read from the image directly,
        // so the check does not depend on the conversion under test.
        const uint8_t* p = m_table->GetOne()->Image() + 38;
        // Eight digits and the terminating zero.
        char buf[9];
        snprintf(buf, sizeof buf, "%02X%02X%02X%02X", p[0], p[1], p[2], p[3]);
        return buf;
    }

    std::unique_ptr<CRowsTable> m_table;
    std::unique_ptr<CRowsDlg> m_dlg;
};

using Step = std::function<void(ControlRowsTest&)>;

// One scenario, run in the order set, shown, act, store, stored. The first three steps are called
// in every case and must hold a function, as calling an empty std::function throws; kNothing fills
// the ones not needed. The last step may be null when a refusal is given, because the test then
// compares the record's bytes instead of calling it.
struct Case {
    const char* name;
    Step set;          // the record before it is shown
    Step shown;        // what the controls show (EXPECTs)
    Step act;          // what the user does
    const char* refusal;   // the store's message (null: stored)
    Step stored;       // the record after the store (EXPECTs)
};

// Has to be defined above kCases: both are built at start-up in the order they appear, and the
// cases copy this one.
const Step kNothing = [](ControlRowsTest&) {};
using T = ControlRowsTest;

// Each case starts from a fresh record with the values of SetUp, so its set step names just what
// differs. The cases come in groups by row kind. Most groups pair a changed control, which stores
// its new value, with an untouched one, which must give back the old value even when the control
// could not show it or its range would refuse it.
const Case kCases[] = {
    // Number: scale, implied decimals, separators; an unchanged field keeps
    // digits it cannot show and values wider than it.
    {"number stores the typed value times the scale", [](T& t) { t.Rec().SetNumber(R_PRICE, 12345); },
     [](T& t) { EXPECT_EQ("1.234", Text(t.Item(IDC_ROWS_PRICE))); },
     [](T& t) { t.Retype(IDC_ROWS_PRICE, "2.5"); }, nullptr,
     [](T& t) { EXPECT_EQ(25000, t.Rec().Number(R_PRICE)); }},
    {"number keeps the digit the field cannot show", [](T& t) { t.Rec().SetNumber(R_PRICE, 12345); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_PRICE, "1.234"); }, nullptr,
     [](T& t) { EXPECT_EQ(12345, t.Rec().Number(R_PRICE)); }},
    {"number keeps a value wider than the field", [](T& t) { t.Rec().SetNumber(R_PRICE, 100000000000); },
     [](T& t) { EXPECT_EQ("", Text(t.Item(IDC_ROWS_PRICE))); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(100000000000, t.Rec().Number(R_PRICE)); }},
    {"number entered and left keeps a value it showed empty", [](T& t) { t.Rec().SetNumber(R_PRICE, 100000000000); },
     kNothing,
     [](T& t) {
         // 100000000000 / 10 is 10000000000, eleven digits for a field of eight, so the field was
         // loaded empty. Entering and leaving formats the empty field as "0.000", though nothing
         // was typed. The store must not take that zero for input; the next case types "0" and
         // there the zero does count.
         guitest::Notify(t.Item(IDC_ROWS_PRICE), EN_SETFOCUS);
         guitest::Notify(t.Item(IDC_ROWS_PRICE), EN_KILLFOCUS);
         EXPECT_EQ("0.000", Text(t.Item(IDC_ROWS_PRICE)));
     },
     nullptr, [](T& t) { EXPECT_EQ(100000000000, t.Rec().Number(R_PRICE)); }},
    {"number typed to zero over a value it showed empty", [](T& t) { t.Rec().SetNumber(R_PRICE, 100000000000); },
     kNothing, [](T& t) { t.Retype(IDC_ROWS_PRICE, "0"); }, nullptr,
     [](T& t) { EXPECT_EQ(0, t.Rec().Number(R_PRICE)); }},
    {"number with a time separator", [](T& t) { t.Rec().SetNumber(R_TIME, 1230); },
     [](T& t) { EXPECT_EQ("12:30", Text(t.Item(IDC_ROWS_TIME))); },
     [](T& t) { t.Retype(IDC_ROWS_TIME, "9:05"); }, nullptr,
     [](T& t) { EXPECT_EQ(905, t.Rec().Number(R_TIME)); }},
    // The key: written only when changed, before the rows, so what the
    // table derives from it never undoes what the user typed.
    {"key changed: the rows still store what they show", kNothing,
     [](T& t) { EXPECT_EQ("5", Text(t.Item(IDC_ROWS_KEY))); },
     [](T& t) { t.Retype(IDC_ROWS_KEY, "7"); }, nullptr,
     [](T& t) {
         // Writing key 7 derives 7 into R_INTEGER. The 42 still shown in its field has to win,
         // which works because the key is written before the other rows.
         EXPECT_EQ(7u, t.Rec().GetKey());
         EXPECT_EQ(42, t.Rec().Number(R_INTEGER));
     }},
    {"key changed with a typed derived member keeps the typed value", kNothing, kNothing,
     [](T& t) {
         // Both fields change in the same store, so three values compete for R_INTEGER: the loaded
         // 42, the derived 7 and the typed 33.
         t.Retype(IDC_ROWS_KEY, "7");
         t.Retype(IDC_ROWS_INTEGER, "33");
     },
     nullptr,
     [](T& t) {
         // The typed 33 comes last and stays. Storing the key after the rows would leave 7 here.
         EXPECT_EQ(7u, t.Rec().GetKey());
         EXPECT_EQ(33, t.Rec().Number(R_INTEGER));
     }},
    {"key unchanged is not written", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_KEY, "5"); }, nullptr,
     [](T& t) {
         // The key field was retyped with the same 5, which counts as unchanged. The integer is
         // checked too, since a derived value left behind would be 5 instead of 42.
         EXPECT_EQ(5u, t.Rec().GetKey());
         EXPECT_EQ(42, t.Rec().Number(R_INTEGER));
     }},
    // Combo: items from the range with a maximum set at run time, or from values.
    {"combo over a run-time range", [](T& t) { t.Rec().SetNumber(R_COUNT, 3); },
     [](T& t) {
         // Six items, 1 to 6, follow from the SetMax call in CRowsDlg; the row alone would give
         // four. The text is read from the edit field inside the combo box.
         EXPECT_EQ(6, SendMessageA(t.Item(IDC_ROWS_COUNT), CB_GETCOUNT, 0, 0));
         EXPECT_EQ("3", Text(t.Field(IDC_ROWS_COUNT)));
     },
     [](T& t) { t.Retype(IDC_ROWS_COUNT, "6"); }, nullptr,
     [](T& t) { EXPECT_EQ(6, t.Rec().Number(R_COUNT)); }},
    {"combo keeps a value it was loaded with", [](T& t) { t.Rec().SetNumber(R_COUNT, 200); }, kNothing, kNothing,
     nullptr, [](T& t) { EXPECT_EQ(200, t.Rec().Number(R_COUNT)); }},
    {"combo entered and left keeps its value", [](T& t) { t.Rec().SetNumber(R_COUNT, 200); }, kNothing,
     [](T& t) {
         // 200 lies outside the range 1 to 6 and has no item. Passing through the field without
         // typing must neither refuse it nor pull it into the range.
         guitest::Notify(t.Item(IDC_ROWS_COUNT), CBN_SETFOCUS);
         guitest::Notify(t.Item(IDC_ROWS_COUNT), CBN_KILLFOCUS);
     },
     nullptr, [](T& t) { EXPECT_EQ(200, t.Rec().Number(R_COUNT)); }},
    {"combo item chosen from the list", [](T& t) { t.Rec().SetNumber(R_COUNT, 2); }, kNothing,
     [](T& t) {
         // Items count from 0 and the range starts at 1, so item 4 is the value 5. The
         // notification follows by hand, as it would come from a real click.
         t.Select(IDC_ROWS_COUNT, 4);
         guitest::Notify(t.Item(IDC_ROWS_COUNT), CBN_SELCHANGE);
     },
     nullptr, [](T& t) { EXPECT_EQ(5, t.Rec().Number(R_COUNT)); }},
    {"combo over listed values", [](T& t) { t.Rec().SetNumber(R_STEP, 10); },
     [](T& t) {
         // The items are the three entries of kSteps, not the sixteen numbers between 5 and 20.
         EXPECT_EQ(3, SendMessageA(t.Item(IDC_ROWS_STEP), CB_GETCOUNT, 0, 0));
         EXPECT_EQ("10", Text(t.Field(IDC_ROWS_STEP)));
     },
     [](T& t) { t.Retype(IDC_ROWS_STEP, "20"); }, nullptr,
     [](T& t) { EXPECT_EQ(20, t.Rec().Number(R_STEP)); }},
    // Lists: the item is the value, the value - 1, or the index of a listed value.
    {"list item is the value", [](T& t) { t.Rec().SetNumber(R_LIST, 2); },
     [](T& t) { EXPECT_EQ(2, t.Selected(IDC_ROWS_LIST)); }, [](T& t) { t.Select(IDC_ROWS_LIST, 1); }, nullptr,
     [](T& t) { EXPECT_EQ(1, t.Rec().Number(R_LIST)); }},
    {"list without the value selects nothing and keeps it", [](T& t) { t.Rec().SetNumber(R_LIST, 7); },
     [](T& t) { EXPECT_EQ(-1, t.Selected(IDC_ROWS_LIST)); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(7, t.Rec().Number(R_LIST)); }},
    {"list item is the value less one", [](T& t) { t.Rec().SetNumber(R_LIST1, 1); },
     [](T& t) { EXPECT_EQ(0, t.Selected(IDC_ROWS_LIST1)); }, [](T& t) { t.Select(IDC_ROWS_LIST1, 2); }, nullptr,
     [](T& t) { EXPECT_EQ(3, t.Rec().Number(R_LIST1)); }},
    {"list over values", [](T& t) { t.Rec().SetNumber(R_BAUD, 9600); },
     [](T& t) { EXPECT_EQ(2, t.Selected(IDC_ROWS_BAUD)); }, [](T& t) { t.Select(IDC_ROWS_BAUD, 0); }, nullptr,
     [](T& t) { EXPECT_EQ(1200, t.Rec().Number(R_BAUD)); }},
    {"list over values keeps one not listed", [](T& t) { t.Rec().SetNumber(R_BAUD, 4800); },
     [](T& t) { EXPECT_EQ(-1, t.Selected(IDC_ROWS_BAUD)); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(4800, t.Rec().Number(R_BAUD)); }},
    // Check box and radio group.
    {"check", [](T& t) { t.Rec().SetNumber(R_CHECK, 1); }, [](T& t) { EXPECT_TRUE(t.Checked(IDC_ROWS_CHECK)); },
     [](T& t) { t.Check(IDC_ROWS_CHECK, false); }, nullptr,
     [](T& t) { EXPECT_EQ(0, t.Rec().Number(R_CHECK)); }},
    {"radio buttons stand for their values", [](T& t) { t.Rec().SetNumber(R_STOP, 2); },
     [](T& t) {
         // The value 2 belongs to the third button. Checking that the first is clear shows that
         // the number is looked up in kStops and not taken as a position.
         EXPECT_TRUE(t.Checked(IDC_ROWS_STOP2));
         EXPECT_FALSE(t.Checked(IDC_ROWS_STOP1));
     },
     [](T& t) {
         // Leaves exactly one button checked before the store, since these messages do not clear
         // the rest of the group.
         t.Check(IDC_ROWS_STOP2, false);
         t.Check(IDC_ROWS_STOP1, true);
     },
     nullptr, [](T& t) { EXPECT_EQ(1, t.Rec().Number(R_STOP)); }},
    {"radio value of the hidden button stays", [](T& t) { t.Rec().SetNumber(R_STOP, 15); },
     [](T& t) { EXPECT_TRUE(t.Checked(IDC_ROWS_STOP15)); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(15, t.Rec().Number(R_STOP)); }},
    {"radio without a button for the value keeps it", [](T& t) { t.Rec().SetNumber(R_STOP, 9); },
     [](T& t) {
         // 9 is in none of the choices, so no button may be checked. The store then finds no
         // choice made and has to leave the 9 in place.
         for (int id : {IDC_ROWS_STOP1, IDC_ROWS_STOP15, IDC_ROWS_STOP2})
             EXPECT_FALSE(t.Checked(id)) << id;
     },
     kNothing, nullptr, [](T& t) { EXPECT_EQ(9, t.Rec().Number(R_STOP)); }},
    // Plain integer and byte edits: the data exchange refuses.
    {"integer", kNothing, [](T& t) { EXPECT_EQ("42", Text(t.Item(IDC_ROWS_INTEGER))); },
     [](T& t) { t.Retype(IDC_ROWS_INTEGER, "77"); }, nullptr,
     [](T& t) { EXPECT_EQ(77, t.Rec().Number(R_INTEGER)); }},
    {"integer outside its range", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_INTEGER, "100"); },
     "Please enter an integer between 1 and 99.", nullptr},
    {"byte", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_BYTE, "12"); }, nullptr,
     [](T& t) { EXPECT_EQ(12, t.Rec().Number(R_BYTE)); }},
    {"byte that is no byte, not cut to one", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_BYTE, "258"); },
     "Please enter an integer between 0 and 255.", nullptr},
    {"byte that is no number", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_BYTE, "x"); },
     "Please enter an integer between 0 and 255.", nullptr},
    {"byte outside the dialog's range", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_BYTE, "0"); },
     "Please enter an integer between 1 and 16.", nullptr},
    // An emptied or unreadable integer names the row's own range.
    {"integer emptied", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_INTEGER, ""); },
     "Please enter an integer between 1 and 99.", nullptr},
    {"integer that is no number", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_INTEGER, "1x"); },
     "Please enter an integer between 1 and 99.", nullptr},
    {"integer beyond 64 bits", kNothing, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_INTEGER, "99999999999999999999"); }, "Please enter an integer between 1 and 99.",
     nullptr},
    {"byte emptied", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_BYTE, ""); },
     "Please enter an integer between 0 and 255.", nullptr},
    // Values the rows' ranges would refuse (from a file or a register):
    // kept while unchanged, checked once typed over.
    {"integer outside its range kept unchanged", [](T& t) { t.Rec().SetNumber(R_INTEGER, 200); },
     [](T& t) { EXPECT_EQ("200", Text(t.Item(IDC_ROWS_INTEGER))); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(200, t.Rec().Number(R_INTEGER)); }},
    {"integer outside its range typed over is checked", [](T& t) { t.Rec().SetNumber(R_INTEGER, 200); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_INTEGER, "201"); }, "Please enter an integer between 1 and 99.", nullptr},
    {"integer outside its range typed into the range", [](T& t) { t.Rec().SetNumber(R_INTEGER, 0); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_INTEGER, "9"); }, nullptr, [](T& t) { EXPECT_EQ(9, t.Rec().Number(R_INTEGER)); }},
    {"byte outside the dialog's range kept unchanged", [](T& t) { t.Rec().SetNumber(R_BYTE, 200); },
     [](T& t) { EXPECT_EQ("200", Text(t.Item(IDC_ROWS_BYTE))); }, kNothing, nullptr,
     [](T& t) { EXPECT_EQ(200, t.Rec().Number(R_BYTE)); }},
    {"byte outside the dialog's range typed over is checked", [](T& t) { t.Rec().SetNumber(R_BYTE, 0); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_BYTE, "17"); }, "Please enter an integer between 1 and 16.", nullptr},
    // Texts.
    {"text stops typing at its length", kNothing, kNothing, [](T& t) { t.Retype(IDC_ROWS_TEXT, "abcdefg"); },
     nullptr, [](T& t) { EXPECT_EQ("abcde", t.Rec().Text(R_TEXT)); }},
    {"text refuses a longer text", kNothing, kNothing,
     [](T& t) { SetWindowTextA(t.Item(IDC_ROWS_TEXT), "abcdefg"); }, "Please enter no more than 5 characters.",
     nullptr},
    {"text cut at its length", [](T& t) { t.Rec().SetText(R_CUT, "ab"); },
     [](T& t) { EXPECT_EQ("ab", Text(t.Item(IDC_ROWS_CUT))); },
     [](T& t) { t.Retype(IDC_ROWS_CUT, "abcdefg"); }, nullptr,
     [](T& t) { EXPECT_EQ("abcde", t.Rec().Text(R_CUT)); }},
    {"hexadecimal text", [](T& t) { std::memcpy(t.Rec().Image() + 38, "\x01\xAB\x00\xFF", 4); },
     [](T& t) { EXPECT_EQ("01AB00FF", Text(t.Item(IDC_ROWS_HEX))); },
     [](T& t) { t.Retype(IDC_ROWS_HEX, "a1b2c3d4"); }, nullptr, [](T& t) { EXPECT_EQ("A1B2C3D4", t.Hex()); }},
    {"hexadecimal text with an odd count is refused",
     [](T& t) { std::memcpy(t.Rec().Image() + 38, "\x01\x02\x03\x04", 4); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_HEX, "12345"); }, "Please enter whole pairs of hexadecimal digits (0-9, A-F).",
     nullptr},
    {"hexadecimal text with a character no digit is refused",
     [](T& t) { std::memcpy(t.Rec().Image() + 38, "\x01\x02\x03\x04", 4); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_HEX, "0D0G"); }, "Please enter whole pairs of hexadecimal digits (0-9, A-F).",
     nullptr},
    {"empty hexadecimal text stores zeros",
     [](T& t) { std::memcpy(t.Rec().Image() + 38, "\x01\x02\x03\x04", 4); }, kNothing,
     [](T& t) { t.Retype(IDC_ROWS_HEX, ""); }, nullptr, [](T& t) { EXPECT_EQ("00000000", t.Hex()); }},
};

// Runs the whole of kCases through one dialog, so the cases also show that nothing a control held
// for one record leaks into the next.
TEST_F(ControlRowsTest, EachRowKindLoadsStoresRefusesAndKeeps)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new table for each case keeps one case's values out of the next. The dialog stays the
        // same and is given the new record by ShowRecord before any control is read.
        m_table.reset(new CRowsTable(TT_LOG_FLAGS, kRowsTable));
        // Repeats the starting values of SetUp, with the key first for the same reason. The two
        // lists have to be kept alike.
        Rec().SetKey(5);
        Rec().SetNumber(R_INTEGER, 42);
        Rec().SetNumber(R_BYTE, 1);
        Rec().SetNumber(R_COUNT, 1);
        Rec().SetNumber(R_STEP, 5);
        c.set(*this);
        // Taken after the set step and before the record is shown, so the comparison below covers
        // showing, typing and the refused store together.
        std::vector<uint8_t> before(Rec().Image(), Rec().Image() + kRowsImage);
        m_dlg->ShowRecord(&Rec());
        c.shown(*this);
        c.act(*this);
        // Created after the user's step, so the boxes counted here come from the store.
        guitest::MessageBoxes boxes;
        const int stored = m_dlg->StoreRecord();
        if (c.refusal) {
            EXPECT_EQ(0, stored);
            // An ASSERT because the next line reads the first box, which must exist.
            ASSERT_EQ(1u, boxes.boxes.size());
            EXPECT_EQ(c.refusal, boxes.boxes[0].text);
            // The whole image is compared, not just the refused member. The integer row comes
            // eleventh, so a refusal there must also leave nothing written by the ten rows before
            // it.
            EXPECT_EQ(before, std::vector<uint8_t>(Rec().Image(), Rec().Image() + kRowsImage));
        } else {
            EXPECT_EQ(1, stored);
            EXPECT_TRUE(boxes.boxes.empty());
            // Reached just for cases without a refusal message, which therefore need this step
            // filled in.
            c.stored(*this);
        }
    }
}

// Rows that keep what was typed (a password and its print side): a load
// never shows the record's member, a store writes what the user typed.
const ControlRow kTypedRows[] = {
    TextRow(IDC_ROWS_TEXT, R_TEXT, 5).KeepsTyped(),
    RadioRow(R_STOP, kStops).KeepsTyped(),
    TextRow(IDC_ROWS_CUT, R_CUT, 5),
};

// Uses the same template as CRowsDlg with three rows. The third is an ordinary row, for comparison
// with the two that keep what was typed.
class CTypedRowsDlg : public CRecordNavDlg {
public:
    CTypedRowsDlg() : CRecordNavDlg(IDD_TEST_ROWS, kTypedRows, static_cast<int>(sizeof kTypedRows / sizeof kTypedRows[0]))
    {
    }
};

// Shows, types, stores, then changes the record and shows it again. The first half proves that the
// record's values do not reach the controls, the second that a load does not clear what was typed
// either.
TEST_F(ControlRowsTest, RowsThatKeepWhatWasTypedAreNeverLoaded)
{
    // A dialog of its own, shown the fixture's record; the dialog made in SetUp is not used in
    // this test.
    CTypedRowsDlg dlg;
    ASSERT_TRUE(dlg.Create());
    Rec().SetText(R_TEXT, "held");
    Rec().SetNumber(R_STOP, 2);
    Rec().SetText(R_CUT, "cut");
    dlg.ShowRecord(&Rec());
    auto item = [&](int id) { return GetDlgItem(dlg.m_hWnd, id); };
    EXPECT_EQ("", Text(item(IDC_ROWS_TEXT))) << "the record's text is never shown";
    // 2 is the value of this button, so it would be checked if the row had been loaded.
    EXPECT_NE(BST_CHECKED, SendMessageA(item(IDC_ROWS_STOP2), BM_GETCHECK, 0, 0));
    EXPECT_EQ("cut", Text(item(IDC_ROWS_CUT))) << "the other rows load";

    guitest::Retype(item(IDC_ROWS_TEXT), "typed");
    // The button stands for 15, the number expected in the record after the store.
    SendMessageA(item(IDC_ROWS_STOP15), BM_SETCHECK, BST_CHECKED, 0);
    ASSERT_EQ(1, dlg.StoreRecord());
    EXPECT_EQ("typed", Rec().Text(R_TEXT));
    EXPECT_EQ(15, Rec().Number(R_STOP));

    // The record now differs from both controls, so a load that wrote to them would show "other"
    // and check the first button.
    Rec().SetText(R_TEXT, "other");
    Rec().SetNumber(R_STOP, 1);
    dlg.ShowRecord(&Rec());
    EXPECT_EQ("typed", Text(item(IDC_ROWS_TEXT)));
    EXPECT_EQ(BST_CHECKED, SendMessageA(item(IDC_ROWS_STOP15), BM_GETCHECK, 0, 0));
    // TearDown destroys the window of m_dlg; this one belongs to the local dialog and is closed
    // before that goes out of scope.
    dlg.DestroyWindow();
}

TEST_F(ControlRowsTest, StoringUnchangedControlsKeepsEveryByte)
{
    // Values the controls cannot show or their ranges would refuse, paged
    // through twice.
    Rec().SetNumber(R_PRICE, 123456789012);
    // Each value misses its row in its own way: 9999 is above 2359, 250 above the run-time maximum
    // 6, 7 is not in kSteps, 9 is past the three items, 300 is not in kBauds, 0 has no radio
    // button, the integer 0 is below 1 and the byte 255 above 16.
    Rec().SetNumber(R_TIME, 9999);
    Rec().SetNumber(R_COUNT, 250);
    Rec().SetNumber(R_STEP, 7);
    Rec().SetNumber(R_LIST, 9);
    Rec().SetNumber(R_BAUD, 300);
    Rec().SetNumber(R_STOP, 0);
    Rec().SetNumber(R_INTEGER, 0);
    Rec().SetNumber(R_BYTE, 255);
    // Copied once before the loop, so both passes are measured against the original record.
    std::vector<uint8_t> before(Rec().Image(), Rec().Image() + kRowsImage);
    guitest::MessageBoxes boxes;
    // The second pass loads what the first one stored, so a change that shows only after a load
    // and a store together is caught as well.
    for (int i = 0; i < 2; ++i) {
        m_dlg->ShowRecord(&Rec());
        EXPECT_EQ(1, m_dlg->StoreRecord());
    }
    EXPECT_TRUE(boxes.boxes.empty());
    // Covers all 42 bytes, including the members not set here and the bytes that end the texts.
    EXPECT_EQ(before, std::vector<uint8_t>(Rec().Image(), Rec().Image() + kRowsImage));
}

}  // namespace
