/*
 * Checks the sorted record table: records are kept in ascending order of their unsigned key, each
 * key once, with a cursor that follows insertions and searches. An inserted record passes to the
 * table only when the call succeeds; after a refusal the caller still has to delete it. When a key
 * is already present, the overwrite policy or an answer from the fake user interface decides which
 * record stays. The remaining tests cover removal, marks, the choice of new keys, updates, field
 * swaps, file titles and field descriptors.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

using Keys = std::vector<uint32_t>;

TEST(RecordTableTest, EmptyTable)
{
    CFakeUi ui;
    CTestTable t;
    EXPECT_EQ(t.GetFirst(true), nullptr);
    EXPECT_EQ(t.GetLast(true), nullptr);
    EXPECT_EQ(t.GetCurrent(), nullptr);
    // Key 0 is also what an empty table reports, so the result alone does not tell the two apart.
    EXPECT_EQ(t.GetFirstKey(), 0u);
    EXPECT_EQ(t.GetLastKey(), 0u);
    EXPECT_EQ(t.NextFreeKey(), 1u);
    EXPECT_EQ(t.GetMarkedCount(), 0);
    auto* r = new CTestRecord(&t);
    r->m_nKey = 5;
    EXPECT_EQ(t.InsertSorted(r, 1), 1);
    EXPECT_EQ(t.GetCurrent(), r);
}

// Compared as signed numbers, 2147483648 and 4294967295 would be negative and sort before 1.
TEST(RecordTableTest, KeysCompareUnsigned)
{
    CFakeUi ui;
    CTestTable t;
    t.Add(2147483648u);
    t.Add(1);
    t.Add(2147483647u);
    t.Add(4294967295u);
    EXPECT_EQ(t.Keys(), (Keys{1, 2147483647u, 2147483648u, 4294967295u}));
    EXPECT_EQ(t.FindByKey(2147483648u)->GetKey(), 2147483648u);
    // The last insertion had left the cursor at 3; FindByKey moved it to the record it found.
    EXPECT_EQ(t.GetCursor(), 2);
}

TEST(RecordTableTest, RandomOrderInsertionStaysSorted)
{
    CFakeUi ui;
    CTestTable t;
    std::vector<uint32_t> keys(5000);
    std::iota(keys.begin(), keys.end(), 1);
    // The fixed seed gives the same sequence of insertions in each run, so a failure can be
    // repeated.
    std::mt19937 rng(42);
    std::shuffle(keys.begin(), keys.end(), rng);
    for (uint32_t k : keys) {
        // Multiples of 3 leave gaps, which gives the searches below keys that are certain to be
        // absent.
        CTestRecord* r = t.Add(k * 3);
        ASSERT_NE(r, nullptr);
        // The cursor follows the inserted record.
        ASSERT_EQ(t.GetCurrent(), r);
    }
    ASSERT_EQ(t.GetRecordCount(), 5000);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(t.GetAt(i)->GetKey(), static_cast<uint32_t>(3 * (i + 1)));
    // The keys are 3, 6, 9 and so on, so 300 is the hundredth and has index 99.
    EXPECT_EQ(t.IndexOf(t.PeekByKey(300)), 99);
    EXPECT_EQ(t.PeekByKey(301), nullptr);
    // Removals in between keep indexes right.
    EXPECT_EQ(t.RemoveByKey(3, 1), 1);
    EXPECT_EQ(t.RemoveByKey(3, 1), 0);
    // Both limits are included: the multiples of 3 from 3000 to 6000 are 1001 records, and key 3
    // has already gone.
    t.RemoveRange(3000, 6000, 1);
    EXPECT_EQ(t.GetRecordCount(), 5000 - 1 - 1001);
    // The strict comparison finds duplicates as well as a wrong order.
    for (int i = 1; i < t.GetRecordCount(); ++i)
        ASSERT_LT(t.GetAt(i - 1)->GetKey(), t.GetAt(i)->GetKey());
}

TEST(RecordTableTest, CapacityTest)
{
    CFakeUi ui;
    // The second argument is the maximum number of records, and -1, used further down, means no
    // limit.
    CTestTable one(0, 1);
    ASSERT_NE(one.Add(5), nullptr);
    EXPECT_EQ(one.Add(7), nullptr);          // another key: refused at the end
    EXPECT_EQ(one.Add(3), nullptr);          // another key: refused in the middle
    auto* r = new CTestRecord(&one);
    r->m_nKey = 9;
    EXPECT_FALSE(one.InsertFirst(r));
    EXPECT_EQ(one.Append(r, 0), 0);          // the caller still owns it
    delete r;
    // The same key replaces (ask 0) even in a full table.
    CTestRecord* again = one.Add(5, "new");
    // Replacing does not raise the count, so the limit does not stand in its way.
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(one.At(0)->m_szName, "new");
    EXPECT_EQ(one.GetRecordCount(), 1);

    CTestTable unlimited(0, -1);
    for (uint32_t k : {10u, 30u, 20u, 5u})
        ASSERT_NE(unlimited.Add(k), nullptr);
    EXPECT_EQ(unlimited.Keys(), (Keys{5, 10, 20, 30}));
}

// Policies and answers share their numbers. 6 (yes) and 7 (no) settle one clash, while 8 and 9
// given as an answer become the policy for later ones. As a policy, 6 or 7 is used up by the first
// clash and falls back to 10.
struct PolicyCase {
    const char* name;
    OverwritePolicy before;
    std::vector<int> answers;        // answers of the replace question, in order
    std::vector<int> inserted;       // 1 replaced, 0 refused, per clash
    OverwritePolicy after;
    std::vector<bool> askedSeveral;  // what each question offered
};

TEST(RecordTableTest, OverwritePolicyTable)
{
    const PolicyCase cases[] = {
        {"ask all, yes then asked again", 10, {6, 7}, {1, 0}, 10, {true, true}},
        {"ask all, yes to all", 10, {8}, {1, 1, 1}, 8, {true}},
        {"ask all, no to all", 10, {9}, {0, 0}, 9, {true}},
        {"ask all, no", 10, {7, 6}, {0, 1}, 10, {true, true}},
        {"ask all, unknown answer counts as no", 10, {1}, {0}, 10, {true}},
        {"ask one, no", 11, {7}, {0}, 11, {false}},
        {"ask one, yes", 11, {6, 6}, {1, 1}, 11, {false, false}},
        {"replace once, then ask", 6, {7}, {1, 0}, 10, {true}},
        {"keep once, then ask", 7, {6}, {0, 1}, 10, {true}},
        {"replace all", 8, {}, {1, 1}, 8, {}},
        {"keep all", 9, {}, {0, 0}, 9, {}},
    };
    for (const auto& c : cases) {
        CFakeUi ui;
        // The list holds just the answers a case needs, and the questions are compared at the end,
        // so one question too many or too few shows up.
        ui.replaceAnswers.assign(c.answers.begin(), c.answers.end());
        CTestTable t;
        t.Add(1, "old");
        ASSERT_TRUE(t.SetOverwritePolicy(c.before));
        for (size_t i = 0; i < c.inserted.size(); ++i) {
            auto* r = new CTestRecord(&t);
            r->m_nKey = 1;
            std::snprintf(r->m_szName, sizeof r->m_szName, "new%zu", i);
            // With 1 the policy decides about the clash; 0 would replace without asking.
            int got = t.InsertSorted(r, 1);
            EXPECT_EQ(got, c.inserted[i]) << c.name << ", clash " << i;
            if (got) {
                // The new object itself takes the place; its fields are not copied into the old
                // record.
                EXPECT_EQ(t.At(0), r) << c.name;
                EXPECT_EQ(t.GetCurrent(), r) << c.name;
            } else {
                // The table did not take the record, so it has to be freed here.
                delete r;
            }
        }
        EXPECT_EQ(t.GetRecordCount(), 1) << c.name;
        EXPECT_EQ(t.GetOverwritePolicy(), c.after) << c.name;
        EXPECT_EQ(ui.asked, c.askedSeveral) << c.name;
    }
}

TEST(RecordTableTest, AskZeroReplacesSilentlyAndRestoresPolicy)
{
    CFakeUi ui;
    CTestTable t;
    t.Add(1, "old");
    // Policy 9 keeps existing records. Add overrides it for one insertion, and the policy must be
    // 9 again afterwards.
    t.SetOverwritePolicy(9);
    t.Add(1, "new");
    EXPECT_STREQ(t.At(0)->m_szName, "new");
    EXPECT_EQ(t.GetOverwritePolicy(), 9);
    EXPECT_TRUE(ui.asked.empty());
    // 12 and 5 lie just outside the accepted policies 6 to 11 and leave the current one in place.
    EXPECT_FALSE(t.SetOverwritePolicy(12));
    EXPECT_FALSE(t.SetOverwritePolicy(5));
    EXPECT_EQ(t.GetOverwritePolicy(), 9);
}

// Inserting a record the table already holds counts as a success but adds nothing. A second entry
// would have the same object removed twice.
TEST(RecordTableTest, ReinsertingAHeldRecordKeepsItOnce)
{
    CFakeUi ui;
    CTestTable t;
    CTestRecord* r = t.Add(4);
    t.Add(9);
    EXPECT_EQ(t.InsertSorted(r, 1), 1);
    EXPECT_EQ(t.Append(r, 0), 1);
    EXPECT_TRUE(t.InsertFirst(r));
    EXPECT_EQ(t.GetRecordCount(), 2);
    EXPECT_EQ(t.GetCurrent(), r);
    // Even after its key was changed in place it is not held twice.
    r->m_nKey = 20;
    // The call finds the record by identity, since its new key 20 no longer matches its position.
    // It is not sorted again here; that takes the removal and insertion below.
    EXPECT_EQ(t.InsertSorted(r, 1), 1);
    EXPECT_EQ(t.GetRecordCount(), 2);
    // It can still be taken out and put back under its new key.
    EXPECT_EQ(t.RemoveRecord(r, 0), 1);
    EXPECT_EQ(t.InsertSorted(r, 1), 1);
    EXPECT_EQ(t.Keys(), (Keys{9, 20}));
    // A record held by another table is refused.
    CTestTable other;
    // Two tables holding the same record would both treat it as their own.
    EXPECT_EQ(other.InsertSorted(r, 1), 0);
    EXPECT_EQ(other.GetRecordCount(), 0);
}

TEST(RecordTableTest, CursorNavigation)
{
    CFakeUi ui;
    CTestTable t;
    for (uint32_t k : {1u, 2u, 3u})
        t.Add(k);
    EXPECT_EQ(t.GetFirst(true)->GetKey(), 1u);
    // With 0 the step starts at the cursor, with another value at the record of that key. A step
    // past either end gives null and leaves the cursor where it is.
    EXPECT_EQ(t.GetNext(0)->GetKey(), 2u);
    EXPECT_EQ(t.GetNext(0)->GetKey(), 3u);
    EXPECT_EQ(t.GetNext(0), nullptr);
    EXPECT_EQ(t.GetCursor(), 2);
    EXPECT_EQ(t.GetPrev(2)->GetKey(), 1u);
    EXPECT_EQ(t.GetPrev(0), nullptr);
    EXPECT_EQ(t.GetCursor(), 0);
    EXPECT_EQ(t.GetNext(9), nullptr);              // no such key
    EXPECT_EQ(t.FindByKey(7), nullptr);
    EXPECT_EQ(t.GetCursor(), 2);                   // left on the last record
    EXPECT_EQ(t.GetLast(false)->GetKey(), 3u);
    // GetLast with false only looks: the cursor stays at 0 while the last record is returned.
    t.SetCursor(0);
    EXPECT_EQ(t.GetLast(false)->GetKey(), 3u);
    EXPECT_EQ(t.GetCursor(), 0);
    // Removals leave the cursor index where it is.
    t.SetCursor(1);
    t.RemoveByKey(1, 1);
    // The cursor is an index and not a record. It stood on key 2, and after the first record is
    // removed the same index means key 3.
    EXPECT_EQ(t.GetCursor(), 1);
    EXPECT_EQ(t.GetCurrent()->GetKey(), 3u);
    EXPECT_TRUE(t.GetAt(0)->IsFirst());
    EXPECT_TRUE(t.GetAt(1)->IsLast());
    EXPECT_EQ(t.GetAt(2), nullptr);
    EXPECT_EQ(t.GetAt(-1), nullptr);
}

TEST(RecordTableTest, RemovalsAndMarks)
{
    CFakeUi ui;
    CTestTable t;
    for (uint32_t k = 1; k <= 6; ++k)
        t.Add(k);
    // A range with its limits reversed is empty and removes nothing, while equal limits remove
    // that one key.
    t.RemoveRange(5, 3, 1);
    EXPECT_EQ(t.GetRecordCount(), 6);
    t.RemoveRange(3, 3, 1);
    EXPECT_EQ(t.Keys(), (Keys{1, 2, 4, 5, 6}));
    t.GetAt(0)->SetMark(1);
    t.GetAt(3)->SetMark(5);
    // Any value other than 0 is a mark, and changing one mark value to another must not count the
    // record twice.
    t.GetAt(3)->SetMark(2);                        // still one mark
    EXPECT_EQ(t.GetMarkedCount(), 2);
    t.GetAt(0)->SetMark(0);
    EXPECT_EQ(t.GetMarkedCount(), 1);
    t.GetAt(1)->SetMark(1);
    // A marked record that leaves the table takes its mark along.
    CRecord* kept = t.GetAt(1);
    EXPECT_EQ(t.RemoveRecord(kept, 0), 1);
    EXPECT_EQ(t.GetMarkedCount(), 1);
    kept->SetMark(0);                              // not held: no effect on the count
    EXPECT_EQ(t.GetMarkedCount(), 1);
    kept->SetMark(1);
    EXPECT_EQ(t.InsertSorted(kept, 1), 1);
    // The mark was set while the record was outside the table, so the count has to pick it up on
    // insertion.
    EXPECT_EQ(t.GetMarkedCount(), 2);
    t.RemoveMarked(1);
    // The marked records were 5, marked at index 3, and 2, which had been taken out and put back.
    EXPECT_EQ(t.Keys(), (Keys{1, 4, 6}));
    EXPECT_EQ(t.GetMarkedCount(), 0);
    t.RemoveAll(1);
    EXPECT_EQ(t.GetRecordCount(), 0);
}

// The next key is the last key plus one unless that exceeds the maximum or wraps to 0. Then the
// lowest unused key from 1 is taken: for {2, 3} with a maximum of 3, 4 is too high and the answer
// is 1.
TEST(RecordTableTest, NextKeyRule)
{
    CFakeUi ui;
    struct { Keys keys; int max; uint32_t expected; } cases[] = {
        {{}, 4, 1},
        {{1, 2, 4}, 4, 3},                         // last + 1 exceeds the maximum: first gap
        {{1, 2, 3}, 10, 4},
        {{1, 2, 3, 4}, 4, 5},                      // no gap: count + 1 (the table is full)
        {{0, 1, 2}, 2, 3},                         // a key 0 is no gap and not reused
        {{2, 3}, 3, 1},
        {{4294967295u}, -1, 1},                    // never a wrapped 0
        {{1, 4294967295u}, -1, 2},
        {{5, 6}, -1, 7},
    };
    for (const auto& c : cases) {
        // The table is filled without a limit and gets its maximum afterwards, because {0, 1, 2}
        // holds more records than its maximum of 2 would let in.
        CTestTable t(0, -1);
        for (uint32_t k : c.keys)
            t.Add(k);
        t.SetMaxRecords(c.max);
        EXPECT_EQ(t.NextFreeKey(), c.expected) << "max " << c.max << ", " << c.keys.size() << " keys";
        auto* r = new CTestRecord(&t);
        EXPECT_EQ(r->AssignNextKey(), RC_OK);
        EXPECT_EQ(r->GetKey(), c.expected);
        EXPECT_EQ(t.PeekByKey(r->GetKey()), nullptr);
        // The record got its key from the table but was never inserted, so the test still owns it.
        delete r;
    }
}

TEST(RecordTableTest, UpdateRecord)
{
    CFakeUi ui;
    CTestTable t;
    t.Add(1, "one", 100);
    CTestRecord* two = t.Add(2, "two", 200);

    // Same key: the fields are copied.
    CTestRecord copy(&t);
    t.CopyAllFields(two, &copy);
    CTestRecord::SetText(copy.m_szName, kNameLen, "TWO");
    EXPECT_EQ(two->UpdateInOwner(&copy), 1);
    EXPECT_STREQ(two->m_szName, "TWO");

    // A new free key re-sorts the record.
    copy.m_nKey = 7;
    // The same object moves to its new place, so the pointer held by the caller stays valid.
    EXPECT_EQ(t.UpdateRecord(&copy, two), 1);
    EXPECT_EQ(t.Keys(), (Keys{1, 7}));
    EXPECT_EQ(t.At(1), two);

    // A key already present, answered "No": both records as before.
    ui.replaceAnswers = {7};
    // Policy 11 asks about each clash; the earlier updates had none to ask about.
    t.SetOverwritePolicy(11);
    t.CopyAllFields(two, &copy);
    copy.m_nKey = 1;
    CTestRecord::SetText(copy.m_szName, kNameLen, "edited");
    // A refusal must undo everything on both sides. The copy keeps its edited values too, and the
    // second attempt below stores exactly those.
    EXPECT_EQ(t.UpdateRecord(&copy, two), 0);
    EXPECT_EQ(t.Keys(), (Keys{1, 7}));
    EXPECT_STREQ(t.At(0)->m_szName, "one");
    EXPECT_EQ(t.At(0)->m_nPrice, 100);
    EXPECT_STREQ(two->m_szName, "TWO");
    EXPECT_EQ(two->m_nKey, 7u);
    EXPECT_STREQ(copy.m_szName, "edited");
    EXPECT_EQ(copy.m_nKey, 1u);

    // Answered "Yes": the old record of that key is replaced.
    ui.replaceAnswers = {6};
    EXPECT_EQ(t.UpdateRecord(&copy, two), 1);
    // The record that held key 1 is gone, and the updated one has taken over its key.
    EXPECT_EQ(t.GetRecordCount(), 1);
    EXPECT_EQ(t.At(0), two);
    EXPECT_STREQ(two->m_szName, "edited");
}

// A record whose name cannot be read: swapping must not lose the other side.
TEST(RecordTableTest, SwapFieldsOnlyWithBothReads)
{
    CFakeUi ui;
    CTestTable t;
    CTestRecord a(&t);
    CNamelessRecord half(&t);
    CTestRecord& b = half.inner;
    a.m_nKey = 1;
    CTestRecord::SetText(a.m_szName, kNameLen, "alpha");
    a.m_nPrice = 10;
    b.m_nKey = 2;
    CTestRecord::SetText(b.m_szName, kNameLen, "beta");
    b.m_nPrice = 20;
    // Key and price change sides, but the name can be read on one side only and stays where it is.
    // Writing it one way would overwrite a name with no means of getting it back.
    t.SwapFields(&a, &half);
    EXPECT_EQ(a.m_nKey, 2u);
    EXPECT_EQ(a.m_nPrice, 20);
    EXPECT_STREQ(a.m_szName, "alpha");
    EXPECT_STREQ(b.m_szName, "beta");
    // A second swap restores both records, which works only if the first one lost nothing.
    t.SwapFields(&a, &half);
    EXPECT_EQ(a.m_nKey, 1u);
    EXPECT_EQ(b.m_nPrice, 20);
}

// The title loses its folder and an extension of exactly three characters, so ".backup" and ".pl"
// remain. A backslash at the very start is not cut off, and a path that ends in one comes back
// whole. The noname path gives an empty title in either case of letters.
TEST(RecordTableTest, FileTitle)
{
    CFakeUi ui;
    struct { const char* path; const char* title; } cases[] = {
        {"C:\\data\\shop.plu", "shop"},
        {"*noname*.plu", ""},
        {"*NONAME*.PLU", ""},
        {"C:\\data\\shop.backup", "shop.backup"},
        {"a.pl", "a.pl"},
        {"\\shop.plu", "\\shop"},
        {"C:\\data\\", "C:\\data\\"},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        CTestTable t;
        t.SetPathName(c.path);
        EXPECT_EQ(t.GetFileTitle(), c.title) << c.path;
    }
}

TEST(RecordTableTest, DescriptorsFromMemberTable)
{
    CFakeUi ui;
    CTestTable t;
    ASSERT_EQ(t.GetFieldCount(), 5);
    EXPECT_EQ(t.GetFieldDesc(1)->GetCaption(), "S5001");
    // FindFieldDesc searches by member id and gives null for an unknown one, while GetFieldDesc
    // takes a position.
    EXPECT_EQ(t.FindFieldDesc(4)->GetLength(), kPasswordLen);
    EXPECT_EQ(t.FindFieldDesc(9), nullptr);
    EXPECT_EQ(t.GetAt(0), nullptr);
    // Neither of these rows yields a descriptor, so the row count passed in is not always the
    // field count.
    const FieldDefRow unused[] = {{1, 5, 4, 1, 0, 0}, {2, 5, 4, 1, 7, 0}};
    CTestTable none(0, -1, unused, 2);
    EXPECT_EQ(none.GetFieldCount(), 0);
    CTestTable zero(0, -1, kRows, 0);
    EXPECT_EQ(zero.GetFieldCount(), 0);
    t.DeleteFieldDescs();
    EXPECT_EQ(t.GetFieldCount(), 0);
}

TEST(RecordTableTest, AppendAndInsertFirstKeepTheOrder)
{
    CFakeUi ui;
    CTestTable t;
    // Each record made here passes to the table, since all the insertions below succeed.
    auto make = [&](uint32_t k) { auto* r = new CTestRecord(&t); r->m_nKey = k; return r; };
    EXPECT_EQ(t.Append(make(5), 0), 1);
    EXPECT_EQ(t.Append(make(9), 0), 1);
    EXPECT_EQ(t.GetCursor(), 1);
    EXPECT_EQ(t.Append(make(7), 0), 1);       // out of order: placed by its key
    EXPECT_TRUE(t.InsertFirst(make(1)));
    EXPECT_EQ(t.GetCursor(), 0);
    // 8 is not below the first key, so InsertFirst places it by its key instead of at the front,
    // just as Append did with 7.
    EXPECT_TRUE(t.InsertFirst(make(8)));
    EXPECT_EQ(t.Keys(), (Keys{1, 5, 7, 8, 9}));
}

} // namespace
