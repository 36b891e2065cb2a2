/*
 * Covers the table rows that describe fields and the descriptor objects built from them. A
 * CFieldAttrList turns the rows marked as used into CFieldAttrDesc elements, deriving seven
 * attribute states from the five bytes in a row, and can then be searched, copied and edited. Some
 * states lock an attribute against later setters, so the tests look at the result code of a setter
 * as well as at the stored value.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "records/FieldDesc.h"

namespace {

// The rows are packed: 17 and 18 bytes are no multiples of four, and caption sits at offset 6.
// Padding or a reordered member would shift the fields after it, and tables laid out this way
// would be misread.
TEST(FieldDescTest, RowLayouts)
{
    EXPECT_EQ(sizeof(FieldDefRow), 18u);
    EXPECT_EQ(offsetof(FieldDefRow, caption), 6u);
    EXPECT_EQ(offsetof(FieldDefRow, use), 10u);
    EXPECT_EQ(offsetof(FieldDefRow, extra), 14u);
    EXPECT_EQ(sizeof(EcrAttrRow), 17u);
    EXPECT_EQ(offsetof(EcrAttrRow, use), 8u);
    EXPECT_EQ(offsetof(EcrAttrRow, display), 12u);
    EXPECT_EQ(offsetof(EcrAttrRow, report), 16u);
}

TEST(FieldDescTest, PlainDescriptorDefaults)
{
    CFieldDesc d;
    EXPECT_EQ(d.IsActive(), 1);
    EXPECT_EQ(d.GetId(), 0);
    EXPECT_EQ(d.GetType(), 0);
    EXPECT_EQ(d.GetLength(), 0);
    EXPECT_EQ(d.GetCaption(), "");
    EXPECT_EQ(d.SetCaption("Name"), 0);
    EXPECT_EQ(d.GetCaption(), "Name");
    CProjectFieldDesc p;
    EXPECT_EQ(p.GetShown(), 0);
    // The value 3 is accepted and locks the flag, so the next call is refused and 3 stays.
    EXPECT_EQ(p.SetShown(3), RC_OK);
    EXPECT_EQ(p.SetShown(0), RC_FLAG_LOCKED);
    EXPECT_EQ(p.GetShown(), 3);
}

TEST(FieldDescTest, AttributeDefaultsAndLocking)
{
    CFieldAttrDesc a;
    EXPECT_EQ(a.GetDisplay(), 0);
    EXPECT_EQ(a.GetMassChange(), 0);
    EXPECT_EQ(a.GetExport(), 1);
    EXPECT_EQ(a.GetImport(), 1);
    EXPECT_TRUE(a.IsExportOn());
    // Export starts at 1, which can still be changed. Once it is 3, and likewise once Print is 2
    // below, the setter answers RC_FLAG_LOCKED.
    EXPECT_EQ(a.SetExport(3), RC_OK);
    EXPECT_EQ(a.SetExport(0), RC_FLAG_LOCKED);
    EXPECT_EQ(a.GetExport(), 3);
    EXPECT_EQ(a.SetPrint(2), RC_OK);
    EXPECT_EQ(a.SetPrint(1), RC_FLAG_LOCKED);
    EXPECT_FALSE(a.IsPrintOn());
    EXPECT_EQ(a.SetDisplay(7), RC_OK);   // any byte is stored
    // On isn't the same as non-zero: 7 is stored but doesn't count as on, and neither does the 2
    // in Print.
    EXPECT_FALSE(a.IsDisplayOn());
}

// One row's five attribute bytes and the report mode, with the seven states they should produce.
struct AttrCase {
    int8_t display, print, transmit, receive, report;
    int reportMode;
    AttrState expected[7];   // Display Print Transmit Receive MassChange Export Import
};

TEST(FieldDescTest, BuildFromEcrAttributes)
{
    // In mode 0 the first four states are copied from the row. Export follows receive and Import
    // follows transmit, with 0 raised to 1; MassChange is 2 where transmit is 2 or 3, otherwise 0.
    // In mode 1 the report byte decides instead: Print, Receive and Export take its value, Display
    // is 2 for 0 and 3 otherwise, and the remaining three are 2. So report 1 gives 3, 1, 2, 1, 2,
    // 1, 2, whatever the other bytes hold.
    const AttrCase cases[] = {
        {3, 3, 3, 3, 0, 0, {3, 3, 3, 3, 2, 3, 3}},
        {2, 0, 1, 1, 0, 0, {2, 0, 1, 1, 0, 1, 1}},
        {1, 1, 2, 0, 0, 0, {1, 1, 2, 0, 2, 1, 2}},
        {1, 1, 0, 2, 0, 0, {1, 1, 0, 2, 0, 2, 1}},
        {1, 1, 1, 1, 0, 1, {2, 0, 2, 0, 2, 0, 2}},
        {0, 0, 0, 0, 1, 1, {3, 1, 2, 1, 2, 1, 2}},
        {0, 0, 0, 0, 3, 1, {3, 3, 2, 3, 2, 3, 2}},
    };
    for (const auto& c : cases) {
        // The order is id, member id, type, length, use, then the attribute bytes. Id and member
        // id differ so that a mix-up would show.
        EcrAttrRow row{7, 9, 5, 4, 1, c.display, c.print, c.transmit, c.receive, c.report};
        CFieldAttrList list;
        list.BuildFromEcrAttributes(100, c.reportMode, 1, &row);
        ASSERT_EQ(list.GetCount(), 1);
        const CFieldAttrDesc* d = list.GetAt(0);
        AttrState got[7] = {d->GetDisplay(), d->GetPrint(), d->GetTransmit(), d->GetReceive(),
                            d->GetMassChange(), d->GetExport(), d->GetImport()};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "attribute " << i << " of row " << int(c.display) << int(c.print)
                                             << int(c.transmit) << int(c.receive) << " report " << int(c.report)
                                             << " mode " << c.reportMode;
        EXPECT_EQ(d->GetId(), 7);
        EXPECT_EQ(d->GetMemberId(), 9);
        EXPECT_EQ(d->GetType(), 5);
        EXPECT_EQ(d->GetLength(), 4);
        EXPECT_EQ(d->GetCaption(), "");
    }
}

TEST(FieldDescTest, ListBuildSkipsUnusedRowsAndRebuildsCleanly)
{
    // The fifth value is use. Only rows with 1 are taken; both 0 and 2 are skipped, which leaves
    // ids 1 and 40.
    EcrAttrRow rows[] = {
        {1, 1, 5, 4, 1, 3, 3, 3, 3, 3},
        {2, 5, 6, 20, 0, 1, 1, 1, 1, 1},
        {3, 7, 3, 1, 2, 1, 1, 1, 1, 1},
        {40, 4, 0, 8, 1, 1, 1, 1, 1, 1},
    };
    CFieldAttrList list;
    list.BuildFromEcrAttributes(0, 0, 4, rows);
    // Built twice on purpose: a build replaces the old elements, so the count stays 2 instead of
    // reaching 4.
    list.BuildFromEcrAttributes(0, 0, 4, rows);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetTableType(), 0);
    EXPECT_EQ(list.FindById(40)->GetMemberId(), 4);
    EXPECT_EQ(list.FindByMemberId(4)->GetId(), 40);
    EXPECT_EQ(list.FindById(2), nullptr);
    EXPECT_EQ(list.FindByMemberId(99), nullptr);
    EXPECT_EQ(list.GetAt(2), nullptr);
    EcrAttrRow none[] = {{1, 1, 5, 4, 0, 3, 3, 3, 3, 3}};
    list.BuildFromEcrAttributes(1, 0, 1, none);
    // A build without a used row still clears what the list held before.
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(FieldDescTest, CopyMakesUnlockedEqualElements)
{
    // The first row holds locked states (3), the second has Print at 0, which stays editable for
    // the step at the end.
    EcrAttrRow rows[] = {{1, 1, 5, 4, 1, 3, 3, 3, 3, 3}, {40, 4, 0, 8, 1, 1, 0, 1, 2, 1}};
    CFieldAttrList src;
    src.BuildFromEcrAttributes(6, 0, 2, rows);
    // Inactive isn't the default, so this shows that the copy takes over the active flag as well.
    src.GetAt(1)->SetActive(0);
    CFieldAttrList copy;
    copy.Copy(src);
    ASSERT_EQ(copy.GetCount(), 2);
    EXPECT_EQ(copy.GetTableType(), 6);
    for (int i = 0; i < 2; ++i) {
        const CFieldAttrDesc* s = src.GetAt(i);
        const CFieldAttrDesc* d = copy.GetAt(i);
        EXPECT_EQ(d->GetId(), s->GetId());
        EXPECT_EQ(d->GetMemberId(), s->GetMemberId());
        EXPECT_EQ(d->GetType(), s->GetType());
        EXPECT_EQ(d->GetLength(), s->GetLength());
        EXPECT_EQ(d->IsActive(), s->IsActive());
        EXPECT_EQ(d->GetDisplay(), s->GetDisplay());
        EXPECT_EQ(d->GetPrint(), s->GetPrint());
        EXPECT_EQ(d->GetTransmit(), s->GetTransmit());
        EXPECT_EQ(d->GetReceive(), s->GetReceive());
        EXPECT_EQ(d->GetMassChange(), s->GetMassChange());
        EXPECT_EQ(d->GetExport(), s->GetExport());
        EXPECT_EQ(d->GetImport(), s->GetImport());
    }
    // The edited copy goes back into the list it came from.
    copy.GetAt(1)->SetPrint(1);
    // Copying into a filled list replaces its elements: the count remains 2, and the new Print
    // value arrives although the old element held 0.
    src.Copy(copy);
    EXPECT_EQ(src.GetAt(1)->GetPrint(), 1);
    EXPECT_EQ(src.GetCount(), 2);
}

TEST(FieldDescTest, DescArrayOwnsAndIndexes)
{
    CFieldDescArray a;
    // The array takes ownership of the descriptors, so nothing is deleted here; a descriptor must
    // not be added twice or live on the stack.
    a.Add(new CFieldDesc(1, 5, 4));
    a.Add(new CFieldDesc(2, 6, 20, "Name", 102));
    EXPECT_EQ(a.GetSize(), 2);
    EXPECT_EQ(a.GetAt(1)->GetExtra(), 102u);
    // An index past either end gives a null pointer, so callers have to check before using the
    // result.
    EXPECT_EQ(a.GetAt(2), nullptr);
    EXPECT_EQ(a.GetAt(-1), nullptr);
}

} // namespace
