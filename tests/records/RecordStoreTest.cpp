/*
 * Checks how an edited record reaches its table. StoreRecordCopy makes a copy, lets a callback
 * change it, asks the validator, and only then updates the shown record, so a refusal leaves that
 * record untouched. The other tests cover refusal messages, scaled fields, the targets of
 * navigation, and a mass change that copies ticked members from a template over a range of keys.
 * The validator and the string source are shared settings, so the fixture installs and clears them
 * around each test.
 */
#include "records/RecordStore.h"

#include <gtest/gtest.h>

#include "framework/TextUtil.h"
#include "records/ErrorText.h"
#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

// The first two texts carry quotes of their own. The refusals below expect the message without
// them but the caption with them.
CString Strings(unsigned id)
{
    switch (id) {
    case 10001: return "\"Bad attribute value!\"";
    case 108: return "\"Error\"";
    case 5000: return "Number";
    case 5001: return "Name";
    case 5002: return "Price";
    default: return "";
    }
}

// The test table with an attribute list, as a listed table would have.
class CAttrTable : public CTestTable {
public:
    CAttrTable()
    {
        EcrAttrRow rows[] = {
            {M_KEY, M_KEY, MT_DWORD, 4, 1, 3, 3, 3, 3, 0},
            {M_NAME, M_NAME, MT_TEXT, kNameLen, 1, 1, 1, 1, 1, 0},
            {M_PRICE, M_PRICE, MT_AMOUNT, 8, 1, 1, 1, 1, 1, 0},
            {M_FLAGS, M_FLAGS, MT_BYTE, 1, 1, 1, 1, 1, 1, 0},
        };
        // The 4 must match the number of rows above.
        list.BuildFromEcrAttributes(0, 0, 4, rows);
    }
    // The list lives inside the table, so the pointer is valid only as long as the table. Ticks
    // set through it stay until they are cleared, which the last test relies on.
    CFieldAttrList* GetFieldAttrList() override { return &list; }
    CFieldAttrList list;
};

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The string source is installed before the table is created and put back only after the
        // table is gone.
        m_oldSource = SetStringSource(Strings);
        m_table.reset(new CAttrTable);
        for (uint32_t k : {2u, 4u, 6u, 8u})
            m_table->Add(k, ("r" + std::to_string(k)).c_str(), k * 100);
    }
    void TearDown() override
    {
        // The validators are lambdas, some of which capture locals of their test, so none may stay
        // installed after it.
        SetRecordValidator(nullptr);
        m_table.reset();
        SetStringSource(m_oldSource);
    }
    // The cast is unchecked and relies on the table holding only CTestRecord objects. A key that
    // is not in the table gives null.
    CTestRecord* Rec(uint32_t key) { return static_cast<CTestRecord*>(m_table->PeekByKey(key)); }

    StringSourceFn m_oldSource = nullptr;
    std::unique_ptr<CAttrTable> m_table;
    CFakeUi m_ui;
};

TEST_F(RecordStoreTest, ValidCopyIsStoredIntoTheShownRecord)
{
    CTestRecord* shown = Rec(4);
    CRecord* seen = nullptr;
    // -1 means the record is valid; another value names the member that is refused.
    SetRecordValidator([&](CRecord* r) {
        seen = r;
        return -1;
    });
    RecordStoreResult r = StoreRecordCopy(shown, [](CRecord* copy) {
        auto* c = static_cast<CTestRecord*>(copy);
        EXPECT_EQ(4u, c->m_nKey);            // the copy holds every member
        EXPECT_STREQ("r4", c->m_szName);
        c->m_nPrice = 12345;
    });
    EXPECT_TRUE(r.stored);
    EXPECT_NE(seen, shown);                  // the validator saw the copy
    EXPECT_EQ(12345, shown->m_nPrice);
    EXPECT_EQ(4, m_table->GetRecordCount());
}

// The key goes from 2 to 7, so the record moves between 6 and 8. It is still the same object, and
// pointers to it stay valid.
TEST_F(RecordStoreTest, ChangedKeyResortsTheRecord)
{
    CTestRecord* shown = Rec(2);
    RecordStoreResult r = StoreRecordCopy(shown, [](CRecord* copy) { static_cast<CTestRecord*>(copy)->m_nKey = 7; });
    EXPECT_TRUE(r.stored);
    EXPECT_EQ((std::vector<uint32_t>{4, 6, 7, 8}), m_table->Keys());
    EXPECT_EQ(shown, m_table->PeekByKey(7));
}

TEST_F(RecordStoreTest, RefusalNamesTheMemberAndKeepsTheRecord)
{
    SetRecordValidator([](CRecord*) { return int(M_PRICE); });
    CTestRecord* shown = Rec(6);
    RecordStoreResult r = StoreRecordCopy(shown, [](CRecord* copy) { static_cast<CTestRecord*>(copy)->m_nPrice = -1; });
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(M_PRICE, r.badMember);
    EXPECT_EQ("Bad attribute value!\r\nS5002", r.message);   // the caption of member 2
    EXPECT_EQ("\"Error\"", r.caption);
    // The callback had already set the price to -1, but only in the copy.
    EXPECT_EQ(600, shown->m_nPrice);

    // A member the table does not describe is refused with the message too.
    SetRecordValidator([](CRecord*) { return 9; });
    // A null callback leaves the copy unchanged, and the validator is still asked. Member 9 has no
    // caption, so the message has no second line.
    r = StoreRecordCopy(shown, nullptr);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ("Bad attribute value!", r.message);
}

TEST_F(RecordStoreTest, RefuseMemberWithoutAStore)
{
    RecordStoreResult r = RefuseMember(Rec(6), M_NAME);
    EXPECT_FALSE(r.stored);
    EXPECT_EQ(M_NAME, r.badMember);
    EXPECT_EQ("Bad attribute value!\r\nS5001", r.message);
    EXPECT_EQ("\"Error\"", r.caption);
    // Without a record there is no table to take a caption from, so the message stands alone.
    EXPECT_EQ("Bad attribute value!", RefuseMember(nullptr, M_NAME).message);
}

// The field shows one decimal digit less than the value holds. Writing back an untouched 1234
// would turn 12345 into 12340 and lose the last digit, so Edited compares with what was last shown
// and the store is needed only after a difference.
TEST(ScaledFieldTest, StoresOnlyWhatTheFieldChanged)
{
    struct Case {
        int64_t kept;
        int64_t shown;      // what the field shows after Show(kept)
        int64_t typed;      // what the field holds at the store
        bool edited;
        int64_t stored;     // Keep(typed) when edited
    } cases[] = {
        {12345, 1234, 1234, false, 0},          // 1.2345 shown as 1.234, untouched
        {12345, 1234, 1235, true, 12350},
        {-55000, -5500, -5500, false, 0},       // -5.5 shows as -5.500
        {-12345, -1234, -1000, true, -10000},   // truncated toward zero
        {0, 0, 7, true, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kept);
        ScaledField f;
        EXPECT_EQ(c.shown, f.Show(c.kept));
        EXPECT_EQ(c.edited, f.Edited(c.typed));
        // Keep matters only after an edit; the 0 given as stored in the other rows is not checked.
        if (c.edited) {
            EXPECT_EQ(c.stored, f.Keep(c.typed));
        }
    }
}

TEST_F(RecordStoreTest, NoTableOrNoCopy)
{
    EXPECT_FALSE(StoreRecordCopy(nullptr, nullptr).stored);
    CTestRecord orphan(nullptr);
    EXPECT_FALSE(StoreRecordCopy(&orphan, nullptr).stored);
    // Here the record and its table both exist, but the table is set to deliver no new record, so
    // there is nothing to edit.
    m_table->failCreate = true;
    EXPECT_FALSE(StoreRecordCopy(Rec(2), nullptr).stored);
}

TEST_F(RecordStoreTest, NavigationTargets)
{
    CTestRecord* shown = Rec(4);
    m_table->SetCursor(3);   // the cursor elsewhere: the shown record counts
    EXPECT_EQ(Rec(6), FindNavTarget(shown, RecordNav::Next));
    m_table->SetCursor(0);
    EXPECT_EQ(Rec(2), FindNavTarget(shown, RecordNav::Previous));
    EXPECT_EQ(Rec(2), FindNavTarget(shown, RecordNav::First));
    EXPECT_EQ(Rec(8), FindNavTarget(shown, RecordNav::Last));
    // At the ends the shown record stays.
    EXPECT_EQ(Rec(8), FindNavTarget(Rec(8), RecordNav::Next));
    EXPECT_EQ(Rec(2), FindNavTarget(Rec(2), RecordNav::Previous));
    CTestRecord orphan(nullptr);
    // A record without a table has no neighbours, so the answer is null and not the record itself,
    // as it is at the ends.
    EXPECT_EQ(nullptr, FindNavTarget(&orphan, RecordNav::Next));
}

// Records the mass change's dialogue and answers it.
class FakeMassUi : public IMassChangeUi {
public:
    void BeginModal() override { ++modal; }
    void EndModal() override { --modal; }
    // The ticks are set before the answer is returned, so they are in the list even when the
    // dialogue is cancelled or fails.
    int EditMassChangeAttributes(CFieldAttrList* list) override
    {
        edited = list;
        for (uint16_t id : tick)
            if (CFieldAttrDesc* d = list->FindByMemberId(id))
                d->SetMassChange(ATTR_ON);
        return editAnswer;
    }
    int AskRange(int& first, int& last) override
    {
        // The offered limits are kept before they are overwritten. On a cancel they are left as
        // they came in.
        offered = {first, last};
        if (!rangeOk)
            return 0;
        first = rangeFirst;
        last = rangeLast;
        return 1;
    }
    void OpenProgress() override { progressOpen = true; }
    void CloseProgress() override { progressOpen = false; }
    void SetStatus(unsigned id) override { statuses.push_back(id); }
    void SetProgressRange(int lo, int hi) override { ranges.push_back({lo, hi}); }
    void SetProgressPos(int pos) override
    {
        positions.push_back(pos);
        // The cancel is raised from inside the progress call, so the caller sees it only at its
        // next look at IsCancelled.
        if (cancelAfter >= 0 && int(positions.size()) >= cancelAfter)
            cancelled = true;
    }
    bool IsCancelled() override { return cancelled; }
    void SetListRedraw(bool on) override { redraw.push_back(on); }
    void ShowRangeResult(int r) override { shown.push_back(r); }

    // Goes up with BeginModal and down with EndModal; 0 after a run means that the calls were
    // paired.
    int modal = 0;
    CFieldAttrList* edited = nullptr;
    std::vector<uint16_t> tick;
    // 1 goes on and 2 cancels; 5 stands for a failed dialogue, which gives -102.
    int editAnswer = 1;
    bool rangeOk = true;
    int rangeFirst = 0, rangeLast = 0;
    std::pair<int, int> offered;
    bool progressOpen = false;
    std::vector<unsigned> statuses;
    std::vector<std::pair<int, int>> ranges;
    std::vector<int> positions;
    // A negative value switches the simulated cancel off.
    int cancelAfter = -1;
    bool cancelled = false;
    std::vector<bool> redraw;
    std::vector<int> shown;
};

TEST_F(RecordStoreTest, MassChangeCopiesTickedMembersOverTheRange)
{
    // The template belongs to the table but is never inserted, so it does not count as one of its
    // records.
    CTestRecord templ(m_table.get());
    CTestRecord::SetText(templ.m_szName, kNameLen, "NEW");
    templ.m_nPrice = 999;
    FakeMassUi ui;
    ui.tick = {M_PRICE};
    // The limits need not be existing keys: 3 to 6 covers the records 4 and 6, which gives the
    // result 2.
    ui.rangeFirst = 3;
    ui.rangeLast = 6;
    EXPECT_EQ(2, SetAttributesForRange(Rec(2), &templ, true, ui));
    EXPECT_EQ(std::make_pair(2, 8), ui.offered);
    EXPECT_EQ(200, Rec(2)->m_nPrice);
    EXPECT_EQ(999, Rec(4)->m_nPrice);
    EXPECT_EQ(999, Rec(6)->m_nPrice);
    EXPECT_EQ(800, Rec(8)->m_nPrice);
    EXPECT_STREQ("r4", Rec(4)->m_szName);    // not ticked
    EXPECT_EQ((std::vector<unsigned>{230, 231}), ui.statuses);
    EXPECT_EQ((std::vector<bool>{false, true}), ui.redraw);
    EXPECT_EQ(0, ui.modal);
    EXPECT_FALSE(ui.progressOpen);
}

// A positive result is the number of records changed, 0 a cancel, and a negative one a reason for
// doing nothing. Whatever the outcome, the modal state and the progress window must be undone.
TEST_F(RecordStoreTest, MassChangeOutcomes)
{
    CTestRecord templ(m_table.get());
    struct Case {
        std::vector<uint16_t> tick;
        int editAnswer;
        bool rangeOk;
        int first, last;
        int result;
    } cases[] = {
        {{}, 1, true, 2, 8, -1},           // nothing ticked
        {{M_NAME}, 2, true, 2, 8, 0},      // attributes cancelled
        {{M_NAME}, 5, true, 2, 8, -102},   // attributes dialog failed
        {{M_NAME}, 1, false, 2, 8, 0},     // range cancelled
        {{M_NAME}, 1, true, 9, 9, -2},     // starts above every key
        {{M_NAME}, 1, true, 5, 5, -3},     // falls between two keys
        {{M_NAME}, 1, true, 2, 8, 4},
    };
    for (const Case& c : cases) {
        // The dialogue is new for each case but the table is not. Passing true clears the ticks
        // left by the case before.
        FakeMassUi ui;
        ui.tick = c.tick;
        ui.editAnswer = c.editAnswer;
        ui.rangeOk = c.rangeOk;
        ui.rangeFirst = c.first;
        ui.rangeLast = c.last;
        EXPECT_EQ(c.result, SetAttributesForRange(Rec(4), &templ, true, ui)) << c.first << ' ' << c.last;
        EXPECT_EQ(0, ui.modal);
        EXPECT_FALSE(ui.progressOpen);
    }
    FakeMassUi ui;
    EXPECT_EQ(-100, SetAttributesForRange(nullptr, &templ, true, ui));
}

TEST_F(RecordStoreTest, MassChangeCancelledAfterThreeRecords)
{
    CTestRecord templ(m_table.get());
    templ.m_nPrice = 1;
    FakeMassUi ui;
    ui.tick = {M_PRICE};
    ui.rangeFirst = 2;
    ui.rangeLast = 8;
    ui.cancelAfter = 3;   // Cancel pressed while the third record is shown
    // A cancel returns 0 and not the count; the 3 records changed so far are reported through
    // ShowRangeResult.
    EXPECT_EQ(0, SetAttributesForRange(Rec(2), &templ, true, ui));
    EXPECT_EQ((std::vector<int>{3}), ui.shown);
    EXPECT_EQ(1, Rec(6)->m_nPrice);
    EXPECT_EQ(800, Rec(8)->m_nPrice);     // changed records stay changed, the rest untouched
    EXPECT_EQ(0, ui.modal);
}

TEST_F(RecordStoreTest, ResetMassChangeClearsEarlierTicks)
{
    m_table->list.FindByMemberId(M_NAME)->SetMassChange(ATTR_ON);
    CTestRecord templ(m_table.get());
    FakeMassUi ui;
    // The dialogue ticks nothing, so only the earlier tick could count. With true it is cleared
    // and the result is -1; with false, further down, it survives and record 2 is changed.
    EXPECT_EQ(-1, SetAttributesForRange(Rec(2), &templ, true, ui));
    m_table->list.FindByMemberId(M_NAME)->SetMassChange(ATTR_ON);
    ui.rangeFirst = 2;
    ui.rangeLast = 2;
    EXPECT_EQ(1, SetAttributesForRange(Rec(2), &templ, false, ui));
}

}  // namespace
