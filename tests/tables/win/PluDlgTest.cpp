// The PLU dialog on a real window: loading, storing, navigation that keeps
// what was not edited, the Promotion check, Range set; and its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "records/win/RecordAttrDlg.h"
#include "records/win/SharedDialogs.h"
#include "resources/Plu.h"
#include "resources/SharedDialogs.h"
#include "tables/Plu/PluTable.h"
#include "tables/Plu/win/PluDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"

using guitest::Text;

namespace {

// Captions from the program's string table.
class CResourceUi : public testtable::CFakeUi {
public:
    // The names and messages the tests compare, such as "Price2" or "Bad attribute value!", are
    // looked up in the program's own resources, so changing a text there changes what these tests
    // must expect.
    std::string LoadString(unsigned id) override { return AfxLoadString(id).str(); }
};

// Gives each test a real PLU table with records 3, 5 and 8 and the PLU editor on top of it. An
// unseen popup window is both the parent of the dialog and the table's window, and it notes the
// keys that navigation reports to it. Prices and stock are integers in ten-thousandths, so 12345
// is 1.2345.
class PluDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_table.reset(new CPluTable(TT_PLU, false));
        m_attrs.BuildFromEcrAttributes(TT_PLU, 0, kPluEcrRowCount, kPluEcrRows);
        // The table is given the address of m_attrs. Members are destroyed in reverse order of
        // declaration, which would take m_attrs before m_table, so TearDown resets the table
        // first.
        m_table->SetFieldAttrList(&m_attrs);
        // Prices such as 12345 and 45675 have a fourth decimal that the three-decimal fields
        // cannot show. The tests on browsing need it to notice a value that was stored back from
        // its text.
        Add(3, "Bread", 12345, -55000)->SetBarcode(8594001);
        Add(5, "Milk", 9990, 10000);
        Add(8, "Butter", 45675, 123456789);
        RECT r = {0, 0, 10, 10};
        // The window must exist before the next steps, as its handle goes to the table and to the
        // editor. Without WS_VISIBLE it never appears.
        ASSERT_TRUE(m_keys.CreateEx(0, "STATIC", "", WS_POPUP, r, nullptr, 0));
        m_table->SetTableWindow(m_keys.m_hWnd);
        m_dlg.reset(static_cast<CPluDlg*>(CreatePluEditor(m_keys.m_hWnd, IDD_PLU)));
        ASSERT_NE(nullptr, m_dlg);
    }
    void TearDown() override
    {
        // The dialog goes first, while the table and the record it shows still exist, and its
        // parent window goes last.
        m_dlg->DestroyWindow();
        m_dlg.reset();
        m_table->RemoveAll(1);
        m_table.reset();
        m_keys.DestroyWindow();
    }
    // Puts the same price into both price members and leaves all other members at what a new
    // record starts with. The returned pointer is usable as long as the table keeps the record.
    CPluRecord* Add(uint32_t key, const char* name, int64_t price, int64_t stock)
    {
        auto* r = new CPluRecord(m_table.get());
        r->SetKey(key);
        r->SetText(name);
        r->SetPrice1(price);
        r->SetPrice2(price);
        r->SetStock(stock);
        EXPECT_TRUE(m_table->InsertSorted(r, 0));
        return r;
    }
    CPluRecord* Rec(uint32_t key) { return static_cast<CPluRecord*>(m_table->PeekByKey(key)); }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    void Click(int id) { guitest::Click(*m_dlg, id); }
    // Setting the check state by message changes this one button and does not clear the others of
    // a radio group, so a test that picks another choice also switches the old one off.
    void Check(int id, bool on) { SendMessageA(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0); }
    bool Checked(int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    std::string ComboText(int index) { return Text(m_dlg->m_combos[index].GetEditHandle()); }

    CResourceUi m_ui;
    std::unique_ptr<CPluTable> m_table;
    CFieldAttrList m_attrs;
    guitest::KeyWindow m_keys;
    std::unique_ptr<CPluDlg> m_dlg;
};

TEST_F(PluDlgTest, ControlsOfTheTemplate)
{
    m_dlg->ShowRecord(Rec(3));
    // The doubled ampersand is how a label shows a single one; the window text still holds both
    // characters, so the expected text does too.
    struct Label {
        int id;
        const char* text;
    } labels[] = {
        {IDC_PLU_RANGE_SET, "Range set"}, {IDC_PLU_SALE_PRESET_OPEN, "preset && open"},
        {IDC_PLU_NEGATIVE_SALE, "negative (refund)"}, {IDC_PLU_CHECK_LINK_PLU, "Check link-plu table"},
        {IDC_PLU_PRINT_STOCK, "Print stock on PLU report"}, {IDC_NAV_LAST, ">|"},
    };
    for (const Label& l : labels)
        EXPECT_EQ(l.text, Text(Item(l.id))) << l.id;
    // Relies on the ids from the promotion button to the sale-unit button being consecutive in the
    // resource header.
    for (int id = IDC_PLU_PROMOTION_MORE; id <= IDC_PLU_SALE_UNIT_MORE; ++id) {
        EXPECT_FALSE(IsWindowVisible(Item(id))) << id;
        EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
    }
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PLU_CHECK_LINK_PLU)));
    EXPECT_FALSE(IsWindowEnabled(Item(IDC_PLU_CHECK_LINK_TEXT)));
    // The comma expression sets the caption first and then reads the window text, so both happen
    // in order within a single argument.
    EXPECT_EQ("PLU [x.plu]", (m_dlg->SetCaption("x.plu", true), Text(m_dlg->m_hWnd)));

    // The combos list their ranges; HALO goes to the dialog's maximum.
    struct Combo {
        int index, count;
        const char* first;
        const char* last;
    } combos[] = {{0, 256, "0", "255"}, {1, 64, "1", "64"}, {2, 7, "0", "6"},
                  {3, 16, "0", "15"}, {4, PluHaloMax(), "1", nullptr}, {5, 8, "0", "7"}};
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.index);
        CNumComboBox& combo = m_dlg->m_combos[c.index];
        ASSERT_EQ(c.count, combo.GetCount());
        char buf[8];
        SendMessageA(combo.m_hWnd, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buf));
        EXPECT_STREQ(c.first, buf);
        SendMessageA(combo.m_hWnd, CB_GETLBTEXT, c.count - 1, reinterpret_cast<LPARAM>(buf));
        // A null last marks the HALO list, whose end is known only at run time. Mixing the two
        // branches yields a std::string, so the texts are compared and not the pointers.
        EXPECT_EQ(c.last ? c.last : std::to_string(PluHaloMax()), buf);
    }
    // The name takes 20 characters from the keyboard, the barcode 18 digits.
    guitest::Retype(Item(IDC_PLU_NAME), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", Text(Item(IDC_PLU_NAME)));
    guitest::Retype(Item(IDC_PLU_BARCODE), "1234567890123456789");
    EXPECT_EQ("123456789012345678", Text(Item(IDC_PLU_BARCODE)));
}

TEST_F(PluDlgTest, ShowsPricesAndStockWithThreeDecimals)
{
    m_dlg->ShowRecord(Rec(3));
    EXPECT_EQ("3", Text(Item(IDC_PLU_ID)));
    EXPECT_EQ("8594001", Text(Item(IDC_PLU_BARCODE)));
    EXPECT_EQ("Bread", Text(Item(IDC_PLU_NAME)));
    // 12345 is 1.2345 and must show as 1.234, not 1.235; likewise 45675 shows as 4.567 in the
    // browsing test.
    EXPECT_EQ("1.234", Text(Item(IDC_PLU_PRICE1)));
    EXPECT_EQ("-5.500", Text(Item(IDC_PLU_STOCK)));
    // Add sets no department and no sale type, so these last three checks show the state a new
    // record starts with.
    EXPECT_EQ("1", ComboText(1));   // DPT
    EXPECT_TRUE(Checked(IDC_PLU_SALE_FORBIDDEN));
    EXPECT_TRUE(Checked(IDC_PLU_POSITIVE_SALE));
}

TEST_F(PluDlgTest, EditedFieldsAreStored)
{
    m_dlg->ShowRecord(Rec(5));
    guitest::Retype(Item(IDC_PLU_PRICE1), "2.5");
    guitest::Retype(Item(IDC_PLU_STOCK), "-1.25");
    // Setting the window text by call goes past the limit on typing, so the cut to 20 characters
    // has to happen on storing: "Semi-skimmed milk 1." is what remains.
    SetWindowTextA(Item(IDC_PLU_NAME), "Semi-skimmed milk 1.5 percent");
    Check(IDC_PLU_SALE_FORBIDDEN, false);
    Check(IDC_PLU_SALE_PRESET_OPEN, true);
    Check(IDC_PLU_NEGATIVE_SALE, true);
    Check(IDC_PLU_POSITIVE_SALE, false);
    Check(IDC_PLU_HAPPY_HOUR3, true);
    Check(IDC_PLU_FORBID_SUR_DISC, true);
    m_dlg->m_combos[1].SetValue(12);   // DPT
    Click(IDOK);
    CPluRecord* r = Rec(5);
    EXPECT_EQ(25000, r->GetPrice1());
    // The second price was not edited and keeps 9990, while 2.5 is stored as 25000 and -1.25 as
    // -12500.
    EXPECT_EQ(9990, r->GetPrice2());
    EXPECT_EQ(-12500, r->GetStock());
    EXPECT_EQ("Semi-skimmed milk 1.", r->GetText());
    EXPECT_EQ(3, r->GetByte(PLU_SALE_TYPE));
    EXPECT_EQ(1, r->GetByte(PLU_REGISTRATION));
    // The sum is a plain number and PluMember turns it back into a member; offset 2 from the first
    // happy hour is the third. The first must stay 0, which shows that the box reached the right
    // member.
    EXPECT_EQ(1, r->GetByte(PluMember(PLU_HAPPY_HOUR1 + 2)));
    EXPECT_EQ(0, r->GetByte(PLU_HAPPY_HOUR1));
    EXPECT_EQ(1, r->GetByte(PLU_FORBID_SUR_DISC));
    EXPECT_EQ(12, r->GetByte(PLU_DPT));
}

TEST_F(PluDlgTest, BrowsingWithoutEditingKeepsTheFourthDecimal)
{
    m_dlg->ShowRecord(Rec(3));
    Click(IDC_NAV_NEXT);
    Click(IDC_NAV_NEXT);
    Click(IDC_NAV_FIRST);
    Click(IDOK);
    // Browsing goes from 3 to 5, 8 and back to 3. The key window hears of the three moves, but not
    // of the first ShowRecord or of OK.
    EXPECT_EQ((std::vector<uint32_t>{5, 8, 3}), m_keys.keys);
    EXPECT_EQ(12345, Rec(3)->GetPrice1());
    EXPECT_EQ(12345, Rec(3)->GetPrice2());
    EXPECT_EQ(45675, Rec(8)->GetPrice1());
    EXPECT_EQ(123456789, Rec(8)->GetStock());

    // A field typed to the value it showed is no edit; another value is.
    m_dlg->ShowRecord(Rec(8));
    // Both prices hold 45675 and show 4.567. Typing that same text must not turn the first into
    // 45670, whereas 4.568 is a new value and is stored as 45680.
    guitest::Retype(Item(IDC_PLU_PRICE1), "4.567");
    guitest::Retype(Item(IDC_PLU_PRICE2), "4.568");
    Click(IDC_NAV_PREVIOUS);
    EXPECT_EQ(45675, Rec(8)->GetPrice1());
    EXPECT_EQ(45680, Rec(8)->GetPrice2());
}

// A price and a stock wider than the fields are valid members: the fields
// show nothing, and paging through and closing keeps them.
TEST_F(PluDlgTest, BrowsingKeepsValuesWiderThanTheFields)
{
    // In ten-thousandths these are a price of 10000000 and a stock of -1000000. Key 9 comes after
    // the other three, so the last button leads back to this record.
    CPluRecord* wide = Add(9, "Wide", 100000000000, -10000000000);
    // Compares the whole record image and not just the two wide members, so a change to any other
    // byte is noticed as well. The bytes are copied beforehand because storing may write into the
    // record.
    const std::vector<uint8_t> before(wide->Image(), wide->Image() + kPluImageSize);
    m_dlg->ShowRecord(wide);
    EXPECT_EQ("", Text(Item(IDC_PLU_PRICE1)));
    EXPECT_EQ("", Text(Item(IDC_PLU_STOCK)));
    Click(IDC_NAV_FIRST);
    Click(IDC_NAV_LAST);
    Click(IDC_NAV_PREVIOUS);
    Click(IDC_NAV_NEXT);
    Click(IDOK);
    EXPECT_EQ((std::vector<uint32_t>{3, 9, 8, 9}), m_keys.keys);
    EXPECT_EQ(before, std::vector<uint8_t>(Rec(9)->Image(), Rec(9)->Image() + kPluImageSize));
}

TEST_F(PluDlgTest, PromotionAbove255IsRefused)
{
    guitest::MessageBoxes boxes;
    m_dlg->ShowRecord(Rec(5));
    // The list ends at 255, so its range is widened first to let the combo hold 300.
    m_dlg->m_combos[0].SetRange(0, 999, 3, 0);   // as if typed past the list
    m_dlg->m_combos[0].SetValue(300);
    // This edit is valid by itself. It must not reach the record when the promotion is refused,
    // which the check for 9990 below proves: a refused OK stores nothing of the two.
    guitest::Retype(Item(IDC_PLU_PRICE1), "7");
    Click(IDOK);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Bad attribute value!\r\nPromotion", boxes.boxes[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_OK), boxes.boxes[0].type);
    EXPECT_TRUE(m_dlg->IsWindowVisible());
    EXPECT_EQ(9990, Rec(5)->GetPrice1());
    EXPECT_EQ(0, Rec(5)->GetByte(PLU_PROMOTION));
}

// Range set: the attribute dialog offers the members whose Mass change is
// not locked; the test ticks the named captions and takes keys from..to.
class RangeSetTest : public PluDlgTest {
protected:
    // The click on Range set returns only when the dialogs it opens have closed, so they are
    // operated from a hook that runs as each one starts. The hook tells them apart by class and
    // ends both with OK. It refers to the arguments and locals of this method, so it lives no
    // longer than the call.
    void Run(std::vector<std::string> tick, const char* from, const char* to)
    {
        guitest::InitHook hook([&](CDialog* d) {
            if (auto* attr = dynamic_cast<CRecordAttrDlg*>(d)) {
                // The list is rebuilt from what the dialog shows, so that a test can also ask for
                // a caption that must be absent.
                offered.clear();
                for (int i = 0; i < attr->m_checkList.GetCount(); ++i) {
                    char buf[128] = "";
                    SendMessageA(attr->m_checkList.m_hWnd, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buf));
                    offered.push_back(buf);
                    // A caption that the dialog does not offer is passed over without a failure;
                    // the test with the nonzero barcode ticks one on purpose.
                    for (const std::string& t : tick)
                        if (t == buf)
                            attr->m_checkList.SetCheck(i, 1);
                }
                guitest::Click(*d, IDOK);
            } else if (dynamic_cast<CRangeDlg*>(d)) {
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_FIRST_ID), from);
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_LAST_ID), to);
                guitest::Click(*d, IDOK);
            }
        });
        Click(IDC_PLU_RANGE_SET);
    }
    bool Offered(const std::string& caption) const
    {
        return std::find(offered.begin(), offered.end(), caption) != offered.end();
    }
    guitest::MessageBoxes boxes;
    std::vector<std::string> offered;
};

TEST_F(RangeSetTest, CopiesTheChosenMembersOverTheRange)
{
    m_dlg->ShowRecord(Rec(5));   // barcode 0: the barcode may be chosen
    // Neither this price nor the VAT level is saved with OK first, so the values copied over the
    // range must come from what the dialog holds now.
    guitest::Retype(Item(IDC_PLU_PRICE2), "3.3");
    m_dlg->m_combos[2].SetValue(4);   // VAT level
    Run({"Price2", "VAT level", "Barcode"}, "3", "8");
    EXPECT_TRUE(Offered("Barcode"));
    EXPECT_FALSE(Offered("Record ID"));
    // Keys 3 to 8 span six numbers, but the table has three records there, and 3 is the result
    // expected.
    EXPECT_EQ(3, m_dlg->m_nRangeResult);
    for (uint32_t key : {3u, 5u, 8u}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(33000, Rec(key)->GetPrice2());
        EXPECT_EQ(4, Rec(key)->GetByte(PLU_VAT));
        // Record 3 had barcode 8594001 and gets the 0 of record 5. Its first price and its name
        // were not ticked and must stay as they were.
        EXPECT_EQ(0u, Rec(key)->GetBarcode());
    }
    EXPECT_EQ(12345, Rec(3)->GetPrice1());
    EXPECT_EQ("Bread", Rec(3)->GetText());
}

TEST_F(RangeSetTest, NonzeroBarcodeIsNeverCopied)
{
    m_dlg->ShowRecord(Rec(3));   // barcode 8594001
    // Record 3 is the source and has a barcode, so ticking the barcode finds nothing to tick.
    // Price1 is still copied, which shows that the operation itself ran: record 8 goes from 45675
    // to 12345.
    Run({"Barcode", "Price1"}, "3", "8");
    EXPECT_FALSE(Offered("Barcode"));
    EXPECT_EQ(8594001u, Rec(3)->GetBarcode());
    EXPECT_EQ(0u, Rec(8)->GetBarcode());
    // The unedited price keeps its fourth decimal in the template too.
    EXPECT_EQ(12345, Rec(8)->GetPrice1());
}

TEST_F(PluDlgTest, Picture)
{
    m_dlg->ShowRecord(Rec(3));
    m_dlg->SetCaption("*noname*.plu", true);
    // Queued messages are handled before the redraw, and again after it, so the bitmap is taken
    // from a window that has finished painting.
    guitest::Pump();
    RedrawWindow(m_dlg->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(m_dlg->m_hWnd, "plu-dialog.bmp");
}

}  // namespace
