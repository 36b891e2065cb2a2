// The LOG flags' dialog on a real window: the texts of its controls, what a
// Close writes, and values the controls cannot show.
#include "params/LogFlags/LogFlagsSet.h"
#include "params/LogFlags/win/LogFlagsDlg.h"
#include "resources/ParamLogFlags.h"
#include "tests/params/win/SetDialogFixture.h"

#include <string>

using guitest::Text;

namespace {

// Ties a check box to the number of the record member it edits and to its exact label, so that the
// tests can loop over one table instead of naming each box.
struct FlagBox {
    int control;
    uint16_t member;
    const char* label;
};

// The member numbers run from 1 to 19 without a gap and go straight into Record().Number(), so a
// row with a wrong number would check another flag's byte.
const FlagBox kFlags[] = {
    {IDC_LFL_CASHIER, 1, "cashier operations"},
    {IDC_LFL_BILL, 2, "bill operations"},
    {IDC_LFL_OTHER, 3, "other operations"},
    {IDC_LFL_MODE_CHANGE, 4, "mode change"},
    {IDC_LFL_BILL_ASSIGN, 5, "bill assign operations"},
    {IDC_LFL_BILL_OPEN, 6, "bill open operations"},
    {IDC_LFL_BILL_CLOSE, 7, "bill close operations"},
    {IDC_LFL_RA_PO, 8, "RA/PO operations"},
    {IDC_LFL_NORMAL_BILL, 9, "normal bill operations"},
    {IDC_LFL_INVERSE_BILL, 10, "inverse bill operations"},
    {IDC_LFL_CROSS_BILL, 11, "cross-bill operations"},
    {IDC_LFL_VOID_VIP, 12, "void and VIP op."},
    {IDC_LFL_PAYMENT, 13, "payment operations"},
    {IDC_LFL_P_MODE_ACCESS, 14, "P mode access operations"},
    {IDC_LFL_SERVICE_ACCESS, 15, "service mode access operations"},
    {IDC_LFL_RECORD_CHANGE, 16, "record change operations"},
    {IDC_LFL_SERVICE_SETTINGS, 17, "change service settings operations"},
    {IDC_LFL_Z_REPORT, 18, "Z report executing operations"},
    {IDC_LFL_COMMUNICATION, 19, "communication op."},
};

class LogFlagsDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_LOG_FLAGS, &RegisterLogFlagsModule); }
    // Gives the index of the selected item, or CB_ERR (-1) when none is selected. The list counts
    // from 0 as LFL_WHERE does, so item 2 stands for the stored number 2.
    LRESULT Where() { return SendMessageA(Item(IDC_LFL_WHERE), CB_GETCURSEL, 0, 0); }
};

TEST_F(LogFlagsDlgTest, NewSetShowsEveryFlagOffAndNo)
{
    EXPECT_EQ("LOG flags", Text(m_dlg->m_hWnd).substr(0, 9));
    HWND where = Item(IDC_LFL_WHERE);
    // An assertion, since the loop below reads items 0 to 2 and makes no sense on a shorter list.
    ASSERT_EQ(3, SendMessageA(where, CB_GETCOUNT, 0, 0));
    const char* items[] = {"no", "print to journal receipt", "store in text journal"};
    for (int i = 0; i < 3; ++i) {
        // CB_GETLBTEXT takes no buffer size, so the buffer must be long enough beforehand. The
        // longest expected item has 24 characters.
        char buf[64] = "";
        SendMessageA(where, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        EXPECT_STREQ(items[i], buf);
    }
    EXPECT_EQ(0, Where());
    for (const FlagBox& f : kFlags) {
        EXPECT_EQ(f.label, Text(Item(f.control))) << f.control;
        EXPECT_FALSE(Checked(f.control)) << f.label;
    }
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
}

TEST_F(LogFlagsDlgTest, CloseWritesExactlyTheCheckedFlagsAndTheItem)
{
    // Four members spread over the list: these must come back as 1 and the other fifteen as 0, so
    // two controls tied to each other's members show up by label.
    const uint16_t on[] = {2, 7, 11, 19};
    for (const FlagBox& f : kFlags)
        for (uint16_t m : on)
            if (f.member == m)
                SendMessageA(Item(f.control), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDC_LFL_WHERE), CB_SETCURSEL, 2, 0);
    Close();
    EXPECT_EQ(2, Record().Number(LFL_WHERE));
    for (const FlagBox& f : kFlags) {
        bool expected = false;
        for (uint16_t m : on)
            expected = expected || f.member == m;
        EXPECT_EQ(expected ? 1 : 0, Record().Number(f.member)) << f.label;
    }
}

TEST_F(LogFlagsDlgTest, WindowCloseStoresLikeClose)
{
    SendMessageA(Item(IDC_LFL_PAYMENT), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDC_LFL_WHERE), CB_SETCURSEL, 1, 0);
    // Sent and not posted, so the close has been handled by the time the record is read.
    SendMessageA(m_dlg->m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(1, Record().Number(LFL_WHERE));
    EXPECT_EQ(1, Record().Number(13));
}

// A place the list does not know shows no item and stays as it is (a mere
// Close once wrote 255 over it).
TEST_F(LogFlagsDlgTest, UnknownPlaceShowsNoItemAndIsKept)
{
    // 3 is the first number past the items 0 to 2. 255 is what CB_ERR (-1) becomes when cut to a
    // byte, so 255 alone would not reveal a store that writes the missing selection; 3 does.
    for (int value : {3, 255}) {
        Record().SetNumber(LFL_WHERE, value);
        Show();
        EXPECT_EQ(CB_ERR, Where()) << value;
        Close();
        EXPECT_EQ(value, Record().Number(LFL_WHERE));
    }
}

// A flag byte the box cannot show is shown off and written back as 0; the
// values the register knows come back as they were.
TEST_F(LogFlagsDlgTest, FlagAboveTwoShowsUncheckedAndIsWrittenBackZero)
{
    // Member 5 gets a number a check box has no state for and member 6 an ordinary 1, so one Close
    // shows both outcomes.
    Record().SetNumber(5, 7);
    Record().SetNumber(6, 1);
    Show();
    EXPECT_FALSE(Checked(IDC_LFL_BILL_ASSIGN));
    EXPECT_TRUE(Checked(IDC_LFL_BILL_OPEN));
    Close();
    EXPECT_EQ(0, Record().Number(5));
    EXPECT_EQ(1, Record().Number(6));
}

TEST_F(LogFlagsDlgTest, Picture)
{
    // The record is filled before Show, which brings its values into the controls.
    Record().SetNumber(LFL_WHERE, 2);
    for (uint16_t m : {1, 4, 8, 12, 15, 17, 19})
        Record().SetNumber(m, 1);
    Show();
    m_dlg->SetCaption("*noname*.lfl", true);
    Picture("log-flags-set-dialog.bmp");
}

}  // namespace
