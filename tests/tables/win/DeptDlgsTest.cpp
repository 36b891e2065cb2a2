// The department and DPT group dialogs on real windows: their templates,
// loading and storing through their rows, the values the dialog or the
// register validation refuses; and their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/RecordStore.h"
#include "records/win/RecordDlg.h"
#include "resources/Dept.h"
#include "resources/DptGroup.h"
#include "resources/SharedDialogs.h"
#include "tables/Dept/DeptTable.h"
#include "tables/Dept/win/DeptDlg.h"
#include "tables/DptGroup/DptGroupTable.h"
#include "tables/DptGroup/win/DptGroupDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// One dialog: its table, its template and the editor factory.
struct DlgCase {
    const char* name;
    int type;
    std::function<CListedTable*()> make;
    const EcrAttrRow* rows;
    int rowCount;
    int templateId;
    IRecordEditor* (*create)(void*, int);
    const char* caption;
    uint16_t textMember;
    const char* picture;
};

const DlgCase kDept = {"department", TT_DEPT, [] { return static_cast<CListedTable*>(new CDeptTable(TT_DEPT)); },
                       kDeptEcrRows, kDeptEcrRowCount, IDD_DEPT, &CreateDeptEditor, "Department", DPT_TEXT,
                       "dept-dialog.bmp"};
const DlgCase kGroup = {"group", TT_DPT_GROUP,
                        [] { return static_cast<CListedTable*>(new CDptGroupTable(TT_DPT_GROUP)); },
                        kDptGroupEcrRows, kDptGroupEcrRowCount, IDD_DPT_GROUP, &CreateDptGroupEditor,
                        "DPT group", DPG_TEXT, "dptgroup-dialog.bmp"};

class DeptDlgsTest : public dlgtest::DialogFixture, public ::testing::WithParamInterface<const DlgCase*> {
protected:
    void SetUp() override
    {
        const DlgCase& c = *GetParam();
        guitest::InitControls();
        m_table.reset(c.make());
        SetAttributes(c.type, c.rows, c.rowCount);
        ASSERT_NO_FATAL_FAILURE(NewRecords(3));
        ASSERT_NO_FATAL_FAILURE(OpenDialog(c.create, c.templateId));
        InstallRegisterRules();
    }
};

TEST_P(DeptDlgsTest, TemplateLoadAndStore)
{
    const DlgCase& c = *GetParam();
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    EXPECT_EQ(std::string(c.caption) + " [x]", (m_dlg->SetCaption("x", true), Text(m_dlg->m_hWnd)));
    EXPECT_EQ("2", Text(Item(1045)));
    EXPECT_EQ(c.type == TT_DEPT ? "DPT2" : "DPTGROUP2", Text(Item(1046)));
    EXPECT_EQ(">|", Text(Item(IDC_NAV_LAST)));
    // The name takes 20 characters from the keyboard.
    guitest::Retype(Item(1046), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", Text(Item(1046)));
    if (c.type == TT_DEPT) {
        // The group lists 1 to 16; the "..." stays hidden and disabled.
        EXPECT_EQ(16, SendMessageA(Item(IDC_DEPT_GROUP), CB_GETCOUNT, 0, 0));
        EXPECT_EQ("1", Text(Edit(IDC_DEPT_GROUP)));
        EXPECT_FALSE(IsWindowVisible(Item(IDC_DEPT_GROUP_MORE)));
        EXPECT_FALSE(IsWindowEnabled(Item(IDC_DEPT_GROUP_MORE)));
        guitest::Retype(Edit(IDC_DEPT_GROUP), "12");
    }
    guitest::Retype(Item(1045), "9");
    guitest::Click(*m_dlg, IDOK);
    // Stored under its new key, the old one gone.
    EXPECT_EQ(nullptr, Rec(2));
    ASSERT_NE(nullptr, Rec(9));
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", Rec(9)->Text(c.textMember));
    if (c.type == TT_DEPT) {
        EXPECT_EQ(12, Rec(9)->Number(DPT_GROUP));
    }
}

// A value the dialog takes but the register refuses names its member; one
// the dialog refuses never reaches the record.
TEST_P(DeptDlgsTest, BadValuesAreRefused)
{
    const DlgCase& c = *GetParam();
    struct Refusal {
        int control;
        const char* typed;
        const char* box;   // "": the exchange's own box
    };
    // The group lists 1 to 16 and the number stops at 64 itself: a name
    // longer than its field is what the department dialog refuses.
    const Refusal dept[] = {
        {IDC_DEPT_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY", ""},
        {IDC_DEPT_ID, "65", nullptr},
    };
    const Refusal group[] = {
        {IDC_DPT_GROUP_ID, "20", "Bad attribute value!\r\nRecord ID"},
        {IDC_DPT_GROUP_ID, "300", "Please enter an integer between 0 and 255."},
        {IDC_DPT_GROUP_ID, "0", "Please enter an integer between 1 and 255."},
    };
    const Refusal* first = c.type == TT_DEPT ? dept : group;
    const size_t count = c.type == TT_DEPT ? 2 : 3;
    for (size_t i = 0; i < count; ++i) {
        const Refusal& r = first[i];
        SCOPED_TRACE(r.typed);
        guitest::MessageBoxes boxes;
        m_dlg->ShowRecord(m_table->PeekByKey(3));
        guitest::Retype(Item(1046), "Changed");
        if (r.control == 1046)
            SetWindowTextA(Item(1046), r.typed);   // past the typing limit
        else
            guitest::Retype(Edit(r.control), r.typed);
        guitest::Click(*m_dlg, IDOK);
        if (r.box) {
            ASSERT_EQ(1u, boxes.boxes.size());
            if (*r.box) {
                EXPECT_EQ(r.box, boxes.boxes[0].text);
            }
            EXPECT_TRUE(m_dlg->IsWindowVisible());
            EXPECT_EQ(c.type == TT_DEPT ? "DPT3" : "DPTGROUP3", Rec(3)->Text(c.textMember));
        } else {
            EXPECT_EQ(0u, boxes.boxes.size());
        }
        EXPECT_EQ(nullptr, Rec(20));
        EXPECT_EQ(nullptr, Rec(65));
    }
}

TEST_P(DeptDlgsTest, BrowsingWithoutEditingKeepsTheRecords)
{
    const DlgCase& c = *GetParam();
    CMemberRecord* r = Rec(2);
    if (c.type == TT_DEPT)
        r->SetNumber(DPT_DAILY_QTY + 1, -123456789);   // a counter the dialog never shows
    const std::string before(reinterpret_cast<const char*>(r->Image()), m_table->GetMemberTable()->ImageSize());
    m_dlg->ShowRecord(r);
    guitest::Click(*m_dlg, IDC_NAV_NEXT);
    guitest::Click(*m_dlg, IDC_NAV_FIRST);
    guitest::Click(*m_dlg, IDC_NAV_LAST);
    guitest::Click(*m_dlg, IDC_NAV_PREVIOUS);
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ((std::vector<uint32_t>{3, 1, 3, 2}), m_keys->keys);
    EXPECT_EQ(before, std::string(reinterpret_cast<const char*>(Rec(2)->Image()), before.size()));
}

// Cancel hides the dialog without storing, also when the table later
// commits its editor (File > Save, Transmit): the typed values are gone.
TEST_P(DeptDlgsTest, CancelledInputIsNotStoredByALaterCommit)
{
    const DlgCase& c = *GetParam();
    guitest::MessageBoxes boxes;
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    guitest::Retype(Item(1046), "Cancelled");
    guitest::Retype(Edit(1045), "20");   // refused by the register for groups
    guitest::Click(*m_dlg, IDCANCEL);
    EXPECT_FALSE(m_dlg->IsWindowVisible());
    EXPECT_EQ(m_table->PeekByKey(2), m_dlg->CommitRecord());
    EXPECT_TRUE(boxes.boxes.empty());
    ASSERT_NE(nullptr, Rec(2));
    EXPECT_EQ(c.type == TT_DEPT ? "DPT2" : "DPTGROUP2", Rec(2)->Text(c.textMember));
    EXPECT_EQ(nullptr, Rec(20));
    EXPECT_EQ("2", Text(Item(1045)));
}

TEST_P(DeptDlgsTest, Picture)
{
    const DlgCase& c = *GetParam();
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    m_dlg->SetCaption(std::string("*noname*.") + m_table->GetDefaultExt(), true);
    SavePicture(c.picture);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DeptDlgsTest, ::testing::Values(&kDept, &kGroup),
                         [](const ::testing::TestParamInfo<const DlgCase*>& i) {
                             return std::string(i.param->name);
                         });

}  // namespace
