// The direct-key, happy-hour and promotion dialogs on real windows: their
// templates, loading and storing, the refusals of the data exchange, of the
// number fields and of the register validation, what browsing keeps; and
// their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/ListedTable.h"
#include "records/RecordStore.h"
#include "records/TableFactory.h"
#include "records/win/NumEdit.h"
#include "records/win/RecordDlg.h"
#include "resources/DirectKey.h"
#include "resources/HappyHour.h"
#include "resources/Promo.h"
#include "resources/SharedDialogs.h"
#include "tables/DirectKey/DirectKeyTable.h"
#include "tables/DirectKey/win/DirectKeyDlg.h"
#include "tables/HappyHour/HappyHourTable.h"
#include "tables/HappyHour/win/HappyHourDlg.h"
#include "tables/Promo/PromoTable.h"
#include "tables/Promo/win/PromoDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// Drives three record dialogs on real windows by retyping fields, setting buttons and clicking OK
// or a navigation button, then compares the window texts and the stored members with what is
// expected. Open comes first in a test: it finds the dialog's row by table type, registers the
// modules, builds records 1, 2 and 4 with the members from Fill and shows record 2. A test that
// goes through several dialogs calls TearDown itself before the next Open, because the fixture has
// one m_dlg at a time. The refusal suite runs a single body over a list of inputs paired with the
// box text they must raise.
struct DialogCase {
    int type;
    int templateId;
    const char* caption;
    const char* picture;
};

// Open searches these rows by type and Pictures goes through them, so a further dialog needs a row
// here, its registration in Open and its own branch in Fill. Without that branch it would fall
// into Fill's last else and get promotion members.
const DialogCase kDialogs[] = {
    {TT_DIRECT_KEY, IDD_DIRECT_KEY, "Direct key", "direct-key-dialog.bmp"},
    {TT_HAPPY_HOUR, IDD_HAPPY_HOUR, "Happy hour", "happy-hour-dialog.bmp"},
    {TT_PROMO, IDD_PROMO, "Promotion", "promotion-dialog.bmp"},
};

// Valid members for record key of type.
void Fill(int type, CMemberRecord* m, uint32_t key)
{
    if (type == TT_DIRECT_KEY) {
        m->SetNumber(DKE_SET_TYPE, 1);
        // The number follows the key, so record 2 holds 12; seeing "12" in the field shows that
        // the right record was loaded and not a neighbour.
        m->SetNumber(DKE_RECORD, 10 + key);
    } else if (type == TT_HAPPY_HOUR) {
        // A time is kept as hours times ten plus the tens of minutes: 83 is 8:30 and shows as 8:3,
        // 235 is 23:50 and shows as 23:5. Start must stay below end or the validation refuses the
        // record.
        m->SetNumber(HHR_START, 83);
        m->SetNumber(HHR_END, 235);
        // The weekday members follow one another from Monday, so offset 2 is Wednesday and offset
        // 6 is Sunday.
        m->SetNumber(HHR_MONDAY + 2, 1);
    } else {
        m->SetNumber(PRM_TYPE, 1);
        // Promotion numbers are integers in ten-thousandths: 30000 is 3.0000 and 10000 is 1.0000.
        m->SetNumber(PRM_QUALIFYING, 30000);
        m->SetNumber(PRM_QUANTITY, 10000);
        // This is 12.3456, which the field shows as 12.35. The digits lost on the screen are what
        // the browsing test depends on, so a value with just two decimals would make that test
        // prove nothing.
        m->SetNumber(PRM_VALUE, 123456);
    }
}

// A table of one type with records 1, 2 and 4 and its dialog, made by the
// editor the module registers.
class KeysHoursPromosDlgTest : public dlgtest::DialogFixture {
protected:
    void Open(int type)
    {
        const DialogCase* c = nullptr;
        for (const DialogCase& d : kDialogs)
            if (d.type == type)
                c = &d;
        ASSERT_NE(nullptr, c);
        ASSERT_TRUE(RegisterDirectKeyModule());
        ASSERT_TRUE(RegisterHappyHourModule());
        ASSERT_TRUE(RegisterPromoModule());
        // A failing ASSERT inside OpenRegistered returns from that method alone. The wrapper makes
        // Open stop as well, before ShowRecord uses a dialog that may not be there.
        ASSERT_NO_FATAL_FAILURE(OpenRegistered(type, c->templateId, {1u, 2u, 4u},
                                               [type](CMemberRecord* m, uint32_t key) { Fill(type, m, key); }));
        m_dlg->ShowRecord(Rec(2));
        EXPECT_EQ(c->caption, Text(m_dlg->m_hWnd));
    }
};

TEST_F(KeysHoursPromosDlgTest, DirectKeyLoadsAndStores)
{
    Open(TT_DIRECT_KEY);
    EXPECT_EQ("2", Text(Item(IDC_DKE_ID)));
    EXPECT_EQ("12", Text(Item(IDC_DKE_RECORD)));
    EXPECT_TRUE(Checked(IDC_DKE_PAYMENT));
    EXPECT_FALSE(Checked(IDC_DKE_PLU));
    // 560 is the highest key the field takes and 4294967295 the highest record number; the refusal
    // cases below try 561 and 4294967296, one past each.
    guitest::Retype(Item(IDC_DKE_ID), "560");
    guitest::Retype(Item(IDC_DKE_RECORD), "4294967295");
    // The old button is cleared before the new one is set, so a single type is checked when OK
    // reads the group.
    Check(IDC_DKE_PAYMENT, false);
    Check(IDC_DKE_ADD_TEXT, true);
    Click(IDOK);
    // Changing the key moves the record instead of copying it: key 2 must be gone and the edited
    // members must be found under 560.
    EXPECT_EQ(nullptr, Rec(2));
    CMemberRecord* moved = Rec(560);
    ASSERT_NE(nullptr, moved);
    EXPECT_EQ(4294967295, moved->Number(DKE_RECORD));
    EXPECT_EQ(3, moved->Number(DKE_SET_TYPE));
}

TEST_F(KeysHoursPromosDlgTest, HappyHourTimesShowAndStoreHoursAndTensOfMinutes)
{
    Open(TT_HAPPY_HOUR);
    EXPECT_EQ("2", Text(Item(IDC_HHR_ID)));
    EXPECT_EQ("8:3", Text(Item(IDC_HHR_START)));
    EXPECT_EQ("23:5", Text(Item(IDC_HHR_END)));
    EXPECT_TRUE(Checked(IDC_HHR_WEDNESDAY));
    EXPECT_FALSE(Checked(IDC_HHR_MONDAY));
    EXPECT_FALSE(Checked(IDC_HHR_ACTIVITY));
    // 12:3 is stored as 12 * 10 + 3 = 123, still below the untouched end of 235, so the validation
    // lets OK through.
    guitest::Retype(Item(IDC_HHR_START), "12:3");
    Check(IDC_HHR_SUNDAY, true);
    Check(IDC_HHR_ACTIVITY, true);
    Click(IDOK);
    CMemberRecord* r = Rec(2);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(123, r->Number(HHR_START));
    EXPECT_EQ(235, r->Number(HHR_END));
    EXPECT_EQ(1, r->Number(HHR_MONDAY + 6));
    // Wednesday came from Fill and must survive the adding of Sunday, while Monday, never checked,
    // must stay 0.
    EXPECT_EQ(1, r->Number(HHR_MONDAY + 2));
    EXPECT_EQ(1, r->Number(HHR_ACTIVITY));
    EXPECT_EQ(0, r->Number(HHR_MONDAY));
}

TEST_F(KeysHoursPromosDlgTest, HappyHourFieldRefusesATimePast235WhileTyping)
{
    Open(TT_HAPPY_HOUR);
    int beeps = 0;
    // The hook counts beeps into a local variable, so the previous hook is kept and put back
    // before the test returns.
    NumBeepFn old = SetNumBeepHook([&beeps] { ++beeps; });
    guitest::Retype(Item(IDC_HHR_END), "24:");
    SetNumBeepHook(std::move(old));
    // How many beeps are heard and what text remains is left open; the test asks for at least one
    // beep and that the full "24:" did not get in.
    EXPECT_LT(0, beeps);
    EXPECT_NE("24:", Text(Item(IDC_HHR_END)));
}

TEST_F(KeysHoursPromosDlgTest, PromotionShowsFourAndTwoDecimalsAndParsesFour)
{
    Open(TT_PROMO);
    EXPECT_EQ("2", Text(Item(IDC_PRM_ID)));
    EXPECT_EQ("3.0000", Text(Item(IDC_PRM_QUALIFYING)));
    EXPECT_EQ("1.0000", Text(Item(IDC_PRM_QUANTITY)));
    EXPECT_EQ("12.35", Text(Item(IDC_PRM_VALUE)));
    EXPECT_TRUE(Checked(IDC_PRM_BY_VALUE));
    // Typed text is scaled by 10000 whatever number of decimals it has: 12.5 becomes 125000 and
    // 2.1234 becomes 21234. The quantity is not touched and must stay 10000.
    guitest::Retype(Item(IDC_PRM_VALUE), "12.5");
    guitest::Retype(Item(IDC_PRM_QUALIFYING), "2.1234");
    Check(IDC_PRM_BY_VALUE, false);
    Check(IDC_PRM_PERCENTUAL, true);
    Click(IDOK);
    CMemberRecord* r = Rec(2);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(125000, r->Number(PRM_VALUE));
    EXPECT_EQ(21234, r->Number(PRM_QUALIFYING));
    EXPECT_EQ(10000, r->Number(PRM_QUANTITY));
    EXPECT_EQ(0, r->Number(PRM_TYPE));
    // Showing the record again takes the texts from the stored numbers, so 125000 comes back as
    // 12.50 and not as the 12.5 that was typed.
    m_dlg->ShowRecord(Rec(2));
    EXPECT_EQ("12.50", Text(Item(IDC_PRM_VALUE)));
    EXPECT_EQ("2.1234", Text(Item(IDC_PRM_QUALIFYING)));
}

TEST_F(KeysHoursPromosDlgTest, BrowsingKeepsAValueTheFieldShowsShorter)
{
    Open(TT_PROMO);
    // Navigation stores the shown record; the value shows 12.35 of 12.3456.
    Click(IDC_NAV_NEXT);
    EXPECT_EQ("4", Text(Item(IDC_PRM_ID)));
    // The whole walk is 2, 4, 1, 2, 4, so each of the three records is shown and then left by a
    // navigation button at least once before the values are compared.
    Click(IDC_NAV_FIRST);
    Click(IDC_NAV_NEXT);
    Click(IDC_NAV_LAST);
    for (uint32_t key : {1u, 2u, 4u})
        EXPECT_EQ(123456, Rec(key)->Number(PRM_VALUE)) << key;
    // A changed value is stored as typed; typing the shown text again is
    // no change.
    m_dlg->ShowRecord(Rec(2));
    // Parsing this text would give 123500. The record must keep 123456, because the text equals
    // the one the field showed on loading.
    guitest::Retype(Item(IDC_PRM_VALUE), "12.35");
    Click(IDC_NAV_NEXT);
    EXPECT_EQ(123456, Rec(2)->Number(PRM_VALUE));
    m_dlg->ShowRecord(Rec(2));
    guitest::Retype(Item(IDC_PRM_VALUE), "12.36");
    Click(IDC_NAV_NEXT);
    EXPECT_EQ(123600, Rec(2)->Number(PRM_VALUE));
}

TEST_F(KeysHoursPromosDlgTest, NoTypeChosenStores255)
{
    for (int type : {TT_DIRECT_KEY, TT_PROMO}) {
        SCOPED_TRACE(type);
        Open(type);
        const uint16_t member = type == TT_PROMO ? PRM_TYPE : DKE_SET_TYPE;
        Rec(4)->SetNumber(member, 9);   // as a file may bring it: no button stands for it
        m_dlg->ShowRecord(Rec(4));
        for (int id : {1075, 1076})
            EXPECT_FALSE(Checked(id)) << id;
        guitest::MessageBoxes boxes;
        Click(IDOK);
        // With no button checked the dialog hands over 255 as the type. A promotion is stored with
        // it; a direct key is refused with a box, and its record must still hold the 9 set above,
        // not 255.
        if (type == TT_PROMO) {
            EXPECT_TRUE(boxes.boxes.empty());
            EXPECT_EQ(255, Rec(4)->Number(member));
        } else {
            // The register validation refuses it.
            ASSERT_EQ(1u, boxes.boxes.size());
            EXPECT_EQ("Bad attribute value!\r\nSet type", boxes.boxes[0].text);
            EXPECT_EQ(9, Rec(4)->Number(member));
        }
        // Closes this dialog and table so that the next Open starts afresh. The framework calls
        // TearDown once more after the test, so it has to bear a second call in a row.
        TearDown();
    }
}

using dlgtest::RefusalCase;

class KeysHoursPromosRefusalTest : public KeysHoursPromosDlgTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(KeysHoursPromosRefusalTest, RefusedInputKeepsTheDialogAndTheRecord)
{
    const RefusalCase& rc = GetParam();
    Open(rc.type);
    // The 2 is the key of the record that Open has left on show; the two must change together.
    ExpectRefused(2, rc.control, rc.typed, rc.box);
}

// "Please enter" boxes come from the range check of the data exchange, "Bad attribute value!"
// boxes name the member refused. An end of 8:0 is 80, below the start of 83, and the box names the
// start time. A start of 23:5 equals the end of 235 and is refused too, so the start must be
// strictly earlier. Promotion keys meet two ranges: 256 fails 0 to 255, while 0 passes that one
// and fails 1 to 255.
INSTANTIATE_TEST_SUITE_P(Inputs, KeysHoursPromosRefusalTest, ::testing::Values(
    RefusalCase{TT_DIRECT_KEY, IDC_DKE_ID, "0", "Please enter an integer between 1 and 560."},
    RefusalCase{TT_DIRECT_KEY, IDC_DKE_ID, "561", "Please enter an integer between 1 and 560."},
    RefusalCase{TT_DIRECT_KEY, IDC_DKE_RECORD, "4294967296", "Please enter an integer between 0 and 4294967295."},
    // The times: the field takes 12:7 and 8:0, the register does not take
    // a time past the half hour's tens or a start not before the end.
    RefusalCase{TT_HAPPY_HOUR, IDC_HHR_START, "12:7", "Bad attribute value!\r\nStart time"},
    RefusalCase{TT_HAPPY_HOUR, IDC_HHR_END, "8:0", "Bad attribute value!\r\nStart time"},
    RefusalCase{TT_HAPPY_HOUR, IDC_HHR_START, "23:5", "Bad attribute value!\r\nStart time"},
    // Promotions: the key by the byte exchange, the numbers by their texts.
    RefusalCase{TT_PROMO, IDC_PRM_ID, "0", "Please enter an integer between 1 and 255."},
    RefusalCase{TT_PROMO, IDC_PRM_ID, "256", "Please enter an integer between 0 and 255."},
    RefusalCase{TT_PROMO, IDC_PRM_QUALIFYING, "abc", "Bad attribute value!\r\nQualifying quantity"},
    RefusalCase{TT_PROMO, IDC_PRM_QUANTITY, "", "Bad attribute value!\r\nPromotion quantity"},
    RefusalCase{TT_PROMO, IDC_PRM_VALUE, "abc", "Bad attribute value!\r\nValue"},
    RefusalCase{TT_PROMO, IDC_PRM_VALUE, "1.2.3", "Bad attribute value!\r\nValue"}));

TEST_F(KeysHoursPromosDlgTest, Pictures)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c.type);
        m_dlg->SetCaption(std::string("*noname*.") + FindTableTypeInfo(c.type)->extension, true);
        SavePicture(c.picture);
        TearDown();
    }
}

}  // namespace
