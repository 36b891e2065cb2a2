/*
 * Types into, pastes into and leaves numeric fields on a real dialog, and checks the text, the
 * value and the number of beeps. A value is an integer with implied decimals, so with two decimals
 * 1250 is shown as 12,50. The range has to be set before typing, since it decides which keys pass
 * and how the text is rewritten when the focus leaves. Focus changes are simulated by sending the
 * notifications directly. The fixture replaces the beep by a counter that runs on through a test,
 * so the expected counts are cumulative.
 */
#include <gtest/gtest.h>

#include "records/win/NumEdit.h"
#include "resources/SharedDialogs.h"
#include "tests/records/win/GuiTest.h"

using guitest::Notify;
using guitest::Text;
using guitest::Type;

namespace {

// A plain dialog with two edit fields (the "Range" template) and a
// drop-down combo box created beside them.
class NumFieldsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        m_beeps = 0;
        // The lambda holds this fixture's pointer, so TearDown has to put the old hook back before
        // the fixture is gone.
        m_oldBeep = SetNumBeepHook([this] { ++m_beeps; });
        ASSERT_TRUE(m_dlg.Create(IDD_RANGE));
        m_edit.SubclassDlgItem(IDC_FIRST_ID, &m_dlg);
        HWND combo = CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                                     10, 10, 120, 120, m_dlg.m_hWnd, reinterpret_cast<HMENU>(5000),
                                     GetModuleHandleA(nullptr), nullptr);
        ASSERT_TRUE(combo != nullptr);
        ASSERT_TRUE(m_combo.SubclassWindow(combo));
        // A fixed comma makes the expected texts independent of the machine's locale.
        m_edit.SetSeparators(',', 0);
        m_combo.SetSeparators(',', 0);
    }
    void TearDown() override { SetNumBeepHook(std::move(m_oldBeep)); }

    void SetText(HWND h, const char* text) { SetWindowTextA(h, text); }
    // Equal positions place the caret, different ones select the text between them.
    void Caret(HWND h, int start, int end) { SendMessageA(h, EM_SETSEL, start, end); }

    CDialog m_dlg{IDD_RANGE};
    CNumEdit m_edit;
    CNumComboBox m_combo;
    int m_beeps = 0;
    NumBeepFn m_oldBeep;
};

TEST_F(NumFieldsTest, TypedPointBecomesTheSeparatorAndLeavingCanonicalises)
{
    ASSERT_TRUE(m_edit.SetRange(0, 999999, 8, 2, 1));
    EXPECT_TRUE(m_edit.SetValue(1250));
    EXPECT_EQ("12,50", Text(m_edit));
    guitest::Retype(m_edit, "1.5");
    EXPECT_EQ("1,5", Text(m_edit));
    // The missing second decimal counts as zero, so 1,5 is already 150 before leaving the field
    // rewrites it as 1,50.
    EXPECT_EQ(150, m_edit.GetValue());
    Notify(m_edit, EN_KILLFOCUS);
    EXPECT_EQ("1,50", Text(m_edit));
    EXPECT_EQ(0, m_beeps);
}

TEST_F(NumFieldsTest, RefusedKeysBeepAndKeepTheText)
{
    ASSERT_TRUE(m_edit.SetRange(1, 4, 1, 0, 1));
    SetText(m_edit, "");
    Type(m_edit, "5");
    EXPECT_EQ("", Text(m_edit));
    EXPECT_EQ(1, m_beeps);
    // 0 is below the minimum but is accepted while typing. Leaving the field raises it to 1. The 5
    // above the maximum is refused at once.
    Type(m_edit, "0");
    EXPECT_EQ("0", Text(m_edit));
    Type(m_edit, "x");
    EXPECT_EQ(2, m_beeps);
    Notify(m_edit, EN_KILLFOCUS);
    EXPECT_EQ("1", Text(m_edit));

    ASSERT_TRUE(m_edit.SetRange(0, 999, 3, 0, 1));
    SetText(m_edit, "");
    Type(m_edit, "-");
    EXPECT_EQ("", Text(m_edit));
    // A minus sign is taken once the minimum is negative, and on its own it reads as 0.
    ASSERT_TRUE(m_edit.SetRange(-999, 999, 3, 0, 1));
    Type(m_edit, "-");
    EXPECT_EQ("-", Text(m_edit));
    EXPECT_EQ(0, m_edit.GetValue());
}

TEST_F(NumFieldsTest, DeleteBackspaceAndPasteAreFiltered)
{
    ASSERT_TRUE(m_edit.SetRange(0, 10000, 5, 2, 1));
    ASSERT_TRUE(m_edit.SetValue(150));
    ASSERT_EQ("1,50", Text(m_edit));
    // Deleting the separator would read 150,00, above the maximum 100,00.
    Caret(m_edit, 1, 1);
    SendMessageA(m_edit, WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ("1,50", Text(m_edit));
    EXPECT_EQ(1, m_beeps);
    // Backspace from behind the separator would remove the same character as Delete did in front
    // of it, and is refused for the same reason.
    Caret(m_edit, 2, 2);
    Type(m_edit, "\b");
    EXPECT_EQ("1,50", Text(m_edit));
    EXPECT_EQ(2, m_beeps);
    Caret(m_edit, 4, 4);
    Type(m_edit, "\b");
    EXPECT_EQ("1,5", Text(m_edit));

    // Paste through the clipboard.
    auto paste = [&](const char* clip) {
        ASSERT_TRUE(OpenClipboard(m_dlg.m_hWnd));
        EmptyClipboard();
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, strlen(clip) + 1);
        memcpy(GlobalLock(mem), clip, strlen(clip) + 1);
        GlobalUnlock(mem);
        // From here the clipboard owns the memory, so it is not freed.
        SetClipboardData(CF_TEXT, mem);
        CloseClipboard();
        guitest::SelectAll(m_edit);
        SendMessageA(m_edit, WM_PASTE, 0, 0);
    };
    paste("3.25");
    EXPECT_EQ("3,25", Text(m_edit));
    // Two separators are refused as a whole, and 12345 would be 12345,00, above 100,00. Each
    // refusal beeps once, which brings the count from 2 to 4.
    paste("1,2,3");
    EXPECT_EQ("3,25", Text(m_edit));
    paste("12345");
    EXPECT_EQ("3,25", Text(m_edit));
    EXPECT_EQ(4, m_beeps);
}

TEST_F(NumFieldsTest, ZeroShownOrEmptied)
{
    // The last argument decides about zero. With 0 a shown zero is emptied on focus, with 1 an
    // empty field turns into 0,00 when left.
    ASSERT_TRUE(m_edit.SetRange(0, 99999, 5, 2, 0));
    EXPECT_TRUE(m_edit.SetValue(0));
    EXPECT_EQ("0,00", Text(m_edit));
    Notify(m_edit, EN_SETFOCUS);
    EXPECT_EQ("", Text(m_edit));
    EXPECT_EQ(0, m_edit.GetValue());
    ASSERT_TRUE(m_edit.SetRange(0, 99999, 5, 2, 1));
    Notify(m_edit, EN_KILLFOCUS);
    EXPECT_EQ("0,00", Text(m_edit));
}

TEST_F(NumFieldsTest, LeadingZerosAndRefusedArguments)
{
    ASSERT_TRUE(m_edit.SetRange(0, 99999, 6, 2, 1));
    // Text set from the program is filtered too. Leading zeros go, but the one before the
    // separator stays.
    SetText(m_edit, "007");
    EXPECT_EQ("7", Text(m_edit));
    SetText(m_edit, "00,5");
    EXPECT_EQ("0,5", Text(m_edit));

    m_edit.SetValue(5);
    // Refused for allowing no digits, and the field is emptied. The second refusal has its minimum
    // above its maximum.
    EXPECT_FALSE(m_edit.SetRange(0, 100, 0, 2, 1));
    EXPECT_EQ("", Text(m_edit));
    EXPECT_FALSE(m_edit.SetRange(10, 5, 2, 0, 1));
    ASSERT_TRUE(m_edit.SetRange(-999999999, 999999999, 9, 3, 1));
    EXPECT_TRUE(m_edit.SetValue(-999999999));
    EXPECT_EQ("-999999,999", Text(m_edit));
    // The sign has to be kept although the whole part is 0.
    EXPECT_TRUE(m_edit.SetValue(-5));
    EXPECT_EQ("-0,005", Text(m_edit));
    // A value out of range is not clamped: the call fails and empties the field.
    EXPECT_FALSE(m_edit.SetValue(1000000000));
    EXPECT_EQ("", Text(m_edit));
    EXPECT_EQ(0, m_edit.GetValue());
}

TEST_F(NumFieldsTest, HappyHourSeparator)
{
    ASSERT_TRUE(m_edit.SetSeparators(':', 0));
    ASSERT_TRUE(m_edit.SetRange(0, 235, 3, 1, 1));
    SetText(m_edit, "");
    Type(m_edit, "23.5");
    EXPECT_EQ("23:5", Text(m_edit));
    EXPECT_EQ(235, m_edit.GetValue());
    EXPECT_FALSE(m_edit.SetSeparators('x', 'x'));
}

TEST_F(NumFieldsTest, LocaleSeparatorAtConstruction)
{
    // No SetSeparators call here, so the model still holds what it took from the locale.
    CNumEdit fresh;
    EXPECT_EQ(GetLocaleDecimalSeparator(), fresh.Model().DecimalSeparator());
    EXPECT_EQ(GetLocaleCurrencyDigits(), fresh.Model().LocaleDecimals());
}

TEST_F(NumFieldsTest, ComboFiltersItsEditField)
{
    ASSERT_TRUE(m_combo.SetRange(0, 99999, 5, 2));
    // Keys go to the edit field inside the combo, not to the combo's own window.
    HWND edit = m_combo.GetEditHandle();
    ASSERT_TRUE(edit != nullptr);
    Type(edit, "1.5");
    EXPECT_EQ("1,5", Text(edit));
    EXPECT_EQ(150, m_combo.GetValue());
    // The first 5 gives 1,55. The second would be a third decimal and is refused with one beep.
    Type(edit, "55");
    EXPECT_EQ("1,55", Text(edit));
    EXPECT_EQ(1, m_beeps);
    Type(edit, "x");
    EXPECT_EQ("1,55", Text(edit));
    EXPECT_EQ(2, m_beeps);
    // A valid text is left as typed when the combo loses the focus.
    SendMessageA(edit, EM_SETSEL, 3, 4);
    Type(edit, "\b");
    EXPECT_EQ("1,5", Text(edit));
    Notify(m_combo, CBN_KILLFOCUS);
    EXPECT_EQ("1,5", Text(edit));
    // An empty combo shows the zero with its decimals.
    SetWindowTextA(m_combo, "");
    Notify(m_combo, CBN_KILLFOCUS);
    EXPECT_EQ("0,00", Text(edit));
    EXPECT_TRUE(m_combo.SetValue(1250));
    EXPECT_EQ("12,50", Text(edit));
    EXPECT_FALSE(m_combo.SetValue(100000));
    EXPECT_EQ("", Text(edit));
}

}  // namespace
