// The identification numbers' and the registration number's dialogs on a
// real window: what they show, what a Close writes, what the template lets
// the user edit, and the password that shows only what was typed.
#include "params/IdNumbers/IdNumbersSet.h"
#include "params/IdNumbers/win/IdNumbersDlg.h"
#include "records/Language.h"
#include "resources/ParamIdNumbers.h"
#include "tests/params/win/SetDialogFixture.h"

#include <string>

using guitest::Text;

namespace {

// Index k stands for number k + 1 in this array and in kPositions, and the record's members run
// the same way: IDN_TEXT_1 + k and IDN_POSITION_1 + k.
const int kTexts[kIdNumbers] = {IDC_IDN_TEXT_1, IDC_IDN_TEXT_2, IDC_IDN_TEXT_3, IDC_IDN_TEXT_4, IDC_IDN_TEXT_5,
                                IDC_IDN_TEXT_6, IDC_IDN_TEXT_7, IDC_IDN_TEXT_8, IDC_IDN_TEXT_9};
const int kPositions[kIdNumbers] = {IDC_IDN_POS_1, IDC_IDN_POS_2, IDC_IDN_POS_3, IDC_IDN_POS_4, IDC_IDN_POS_5,
                                    IDC_IDN_POS_6, IDC_IDN_POS_7, IDC_IDN_POS_8, IDC_IDN_POS_9};

class IdNumbersDlgTest : public SetDialogTest {
protected:
    void SetUp() override
    {
        Open(TT_ID_NUMBERS, &RegisterIdNumbersModule);
    }
    // Gives the selected item of a position list, which is also the value stored; -1 would mean
    // that none is selected.
    LRESULT Selected(int id) { return SendMessageA(Item(id), CB_GETCURSEL, 0, 0); }
    setdialogtest::LanguageScope m_language{0};
};

TEST_F(IdNumbersDlgTest, NewSetShowsTheNumbersAndOnlyTheTemplateDecidesWhatIsEdited)
{
    EXPECT_EQ("Identification numbers", Text(m_dlg->m_hWnd).substr(0, 22));
    const char* texts[] = {"Unique number", "TAX Payer number", "", "", "", "", "", "", ""};
    for (int k = 0; k < kIdNumbers; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(texts[k], Text(Item(kTexts[k])));
        // A new set gives the first three numbers position 1 and the other six position 0,
        // although the third has no text yet.
        EXPECT_EQ(k < 3 ? 1 : 0, Selected(kPositions[k]));
        EXPECT_EQ(3, SendMessageA(Item(kPositions[k]), CB_GETCOUNT, 0, 0));
        EXPECT_EQ(k >= 2, IsWindowEnabled(Item(kTexts[k])) != FALSE) << "numbers 1 and 2: the list only";
        EXPECT_TRUE(IsWindowEnabled(Item(kPositions[k])));
    }
    // The lambda lets the item's text be fetched within the check. Item 2 is the last of the three
    // positions.
    EXPECT_EQ("at the bottom of the receipt", [&] {
        char buf[64] = "";
        SendMessageA(Item(IDC_IDN_POS_9), CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(buf));
        return std::string(buf);
    }());
}

TEST_F(IdNumbersDlgTest, CloseWritesTextsAndPositions)
{
    guitest::Retype(Item(IDC_IDN_TEXT_4), "SHOP 4");
    // Forty characters are typed so that the limit of 33 must cut them; seven are lost.
    guitest::Retype(Item(IDC_IDN_TEXT_9), std::string(40, 'n'));
    SendMessageA(Item(IDC_IDN_POS_4), CB_SETCURSEL, 2, 0);
    // The text of number 1 is disabled but its position is not, so the store has to write the new
    // position and keep the text.
    SendMessageA(Item(IDC_IDN_POS_1), CB_SETCURSEL, 0, 0);
    Close();
    EXPECT_EQ("SHOP 4", Record().Text(IDN_TEXT_1 + 3));
    EXPECT_EQ(std::string(33, 'n'), Record().Text(IDN_TEXT_1 + 8)) << "typing stops at 33";
    EXPECT_EQ(2, Record().Number(IDN_POSITION_1 + 3));
    EXPECT_EQ(0, Record().Number(IDN_POSITION_1));
    EXPECT_EQ("Unique number", Record().Text(IDN_TEXT_1));
}

TEST_F(IdNumbersDlgTest, Picture)
{
    Record().SetText(IDN_TEXT_1 + 3, "ID 4: 12345678");
    Record().SetNumber(IDN_POSITION_1 + 3, 2);
    Show();
    // A fixed caption keeps the picture independent of the name the dialog would otherwise show.
    m_dlg->SetCaption("*noname*.idn", true);
    Picture("id-numbers-set-dialog.bmp");
}

class IdReregisterDlgTest : public SetDialogTest {
protected:
    void SetUp() override { Open(TT_ID_REREGISTER, &RegisterIdNumbersModule); }
};

TEST_F(IdReregisterDlgTest, OnlyNumberTwoIsLoadedAndCloseWritesAllThree)
{
    EXPECT_EQ("Identification numbers - reregister ECR", Text(m_dlg->m_hWnd).substr(0, 39));
    EXPECT_EQ("DI\xC8", Text(Item(IDC_DIC_NUMBER_2)));
    EXPECT_EQ("", Text(Item(IDC_DIC_PASSWORD)));
    EXPECT_NE(0, GetWindowLongA(Item(IDC_DIC_PASSWORD), GWL_STYLE) & ES_PASSWORD);
    EXPECT_TRUE(Checked(IDC_DIC_BOTH_SIDES));

    // All three members are changed in the record, but Show takes over just number 2. The password
    // stays empty and the side stays as it was in the dialog, though the record now says 1.
    Record().SetText(DIC_PASSWORD, "fromfile");
    Record().SetNumber(DIC_PRINT_SIDE, 1);
    Record().SetText(DIC_NUMBER_2, "CZ1");
    Show();
    EXPECT_EQ("CZ1", Text(Item(IDC_DIC_NUMBER_2)));
    EXPECT_EQ("", Text(Item(IDC_DIC_PASSWORD))) << "a stored password is never shown";
    EXPECT_TRUE(Checked(IDC_DIC_BOTH_SIDES));

    guitest::Retype(Item(IDC_DIC_NUMBER_2), "CZ2");
    guitest::Type(Item(IDC_DIC_PASSWORD), "pw");
    // BM_SETCHECK does not clear the other button, so both are set by hand to leave one side
    // chosen.
    SendMessageA(Item(IDC_DIC_BOTH_SIDES), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_DIC_LEFT_SIDE), BM_SETCHECK, BST_CHECKED, 0);
    Close();
    EXPECT_EQ("CZ2", Record().Text(DIC_NUMBER_2));
    EXPECT_EQ("pw", Record().Text(DIC_PASSWORD));
    EXPECT_EQ(1, Record().Number(DIC_PRINT_SIDE));

    // The reverse case: the record gets values that differ from what the user entered, and a
    // second Show must not replace the typed password or the chosen side with them.
    Record().SetText(DIC_PASSWORD, "received");
    Record().SetNumber(DIC_PRINT_SIDE, 0);
    Show();
    EXPECT_EQ("pw", Text(Item(IDC_DIC_PASSWORD))) << "what was typed stays";
    EXPECT_TRUE(Checked(IDC_DIC_LEFT_SIDE));
}

TEST_F(IdReregisterDlgTest, Picture)
{
    Record().SetText(DIC_NUMBER_2, "CZ0123456789");
    Show();
    // The password is typed after Show because it cannot be brought in through the record.
    guitest::Type(Item(IDC_DIC_PASSWORD), "1234");
    m_dlg->SetCaption("*noname*.dic", true);
    Picture("id-reregister-set-dialog.bmp");
}

}  // namespace
