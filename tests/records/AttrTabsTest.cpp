/*
 * Checks how attribute tabs are chosen from a bit mask, and how one attribute column of a field
 * list becomes a row of tick boxes and is written back. Row makes the register's rows,
 * BuildFromEcrAttributes loads them into a CFieldAttrList, BuildAttrItems lists what one tab
 * shows, SetAllAttrItems changes the ticks and StoreAttrItems returns them to the list. Items
 * point back by element index, so a skipped element leaves a gap in those indexes but not among
 * the items. In the transmit, receive and report values used here, 0 is unticked, 1 ticked, 2 kept
 * off the tab and 3 locked on.
 */
#include "records/AttrTabs.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Members 1..4 with captions; member 9 has none in the table.
bool Caption(uint16_t id, std::string* out)
{
    static const std::map<uint16_t, std::string> captions = {
        {1, "Number"}, {2, "Name"}, {3, "Price"}, {4, "Flags"}};
    auto it = captions.find(id);
    if (it == captions.end())
        return false;
    // A null out asks only whether a caption exists.
    if (out)
        *out = it->second;
    return true;
}

EcrAttrRow Row(uint16_t id, int8_t display, int8_t print, int8_t transmit, int8_t receive, int8_t report = 0)
{
    // Field and member share one id, so it makes no difference here which of them a caption is
    // looked up by.
    EcrAttrRow r = {};
    r.fieldId = id;
    r.memberId = id;
    r.type = 4;
    r.length = 2;
    r.use = 1;
    r.display = display;
    r.print = print;
    r.transmit = transmit;
    r.receive = receive;
    r.report = report;
    return r;
}

TEST(AttrTabs, TabsOfMasks)
{
    auto kinds = [](int mask) {
        std::vector<AttrKind> out;
        for (const AttrTabInfo& t : GetAttrTabs(mask))
            out.push_back(t.kind);
        return out;
    };
    using K = AttrKind;
    // 0x17 is bits 0, 1, 2 and 4. Bit 2 opens no tab, as 0x4 alone shows below, which leaves
    // three.
    EXPECT_EQ((std::vector<K>{K::Transmit, K::Receive, K::Print}), kinds(0x17));
    EXPECT_EQ((std::vector<K>{K::Receive, K::Print}), kinds(0x12));
    EXPECT_EQ((std::vector<K>{K::MassChange}), kinds(0x40));
    EXPECT_EQ((std::vector<K>{K::Transmit, K::Receive, K::Display, K::Print, K::MassChange, K::Export, K::Import}),
              kinds(0x1DB));
    EXPECT_TRUE(kinds(0x4).empty());
    AttrKind k;
    // 0x197 is bits 0, 1, 2, 4, 7 and 8. Without bit 2 the tabs are Transmit, Receive, Print,
    // Export and Import, so index 3 is Export.
    ASSERT_TRUE(GetAttrOfTab(0x197, 3, &k));
    EXPECT_EQ(K::Export, k);
    // 0x12 gives two tabs, so index 2 is one past the end.
    EXPECT_FALSE(GetAttrOfTab(0x12, 2, &k));
    EXPECT_FALSE(GetAttrOfTab(0x12, -1, &k));
    EXPECT_EQ(119u, GetAttrTabs(0x40)[0].captionId);
}

TEST(AttrTabs, ListingFollowsOnePredicate)
{
    CFieldAttrList list;
    EcrAttrRow rows[] = {Row(1, 3, 3, 3, 3), Row(2, 1, 0, 1, 1), Row(9, 1, 1, 0, 1), Row(3, 1, 1, 0, 2),
                         Row(4, 1, 1, 1, 0)};
    list.BuildFromEcrAttributes(0, 0, 5, rows);
    ASSERT_EQ(5, list.GetCount());

    std::vector<AttrListItem> items = BuildAttrItems(list, AttrKind::Transmit, Caption);
    // Member 9 has no caption: skipped; the rest listed in order.
    ASSERT_EQ(4u, items.size());
    EXPECT_EQ("Number", items[0].caption);
    EXPECT_TRUE(items[0].checked);
    EXPECT_FALSE(items[0].enabled);      // the key: locked on
    EXPECT_EQ(1, items[1].element);
    // Element 2 is member 9, so the third item already stands for element 3.
    EXPECT_EQ(3, items[2].element);
    EXPECT_FALSE(items[2].checked);
    EXPECT_EQ(4, items[3].element);

    // Deselect All leaves the locked key ticked; store writes the rest.
    SetAllAttrItems(items, false);
    EXPECT_TRUE(items[0].checked);
    StoreAttrItems(list, AttrKind::Transmit, items);
    EXPECT_EQ(ATTR_LOCKED_ON, list.GetAt(0)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, list.GetAt(1)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, list.GetAt(4)->GetTransmit());
    EXPECT_EQ(ATTR_OFF, list.GetAt(2)->GetTransmit());   // not listed: untouched
    SetAllAttrItems(items, true);
    StoreAttrItems(list, AttrKind::Transmit, items);
    EXPECT_EQ(ATTR_ON, list.GetAt(1)->GetTransmit());
    EXPECT_EQ(ATTR_ON, list.GetAt(3)->GetTransmit());

    // Receive 2 keeps member 3 off the Receive tab; Export takes it too.
    items = BuildAttrItems(list, AttrKind::Receive, Caption);
    for (const AttrListItem& item : items)
        EXPECT_NE(3, item.element);
    items = BuildAttrItems(list, AttrKind::Export, Caption);
    for (const AttrListItem& item : items)
        EXPECT_NE(3, item.element);
    // Mass change: locked off for the key (transmit 3), off for the others.
    items = BuildAttrItems(list, AttrKind::MassChange, Caption);
    // The key (element 0) and element 2 without a caption are left out, so elements 1, 3 and 4
    // remain.
    ASSERT_EQ(3u, items.size());
    EXPECT_EQ(1, items[0].element);
    EXPECT_FALSE(items[0].checked);
}

TEST(AttrTabs, ReportReceiveTab)
{
    CFieldAttrList list;
    EcrAttrRow rows[] = {Row(1, 0, 0, 0, 0, 3), Row(2, 0, 0, 0, 0, 1), Row(3, 0, 0, 0, 0, 0), Row(4, 0, 0, 0, 0, 2)};
    list.BuildFromEcrAttributes(100, 1, 4, rows);
    EXPECT_TRUE(BuildAttrItems(list, AttrKind::Transmit, Caption).empty());
    std::vector<AttrListItem> items = BuildAttrItems(list, AttrKind::Receive, Caption);
    // Report values 3, 1 and 0 are listed; the last row's 2 is not.
    ASSERT_EQ(3u, items.size());
    EXPECT_FALSE(items[0].enabled);
    EXPECT_TRUE(items[0].checked);
    EXPECT_TRUE(items[1].checked);
    EXPECT_FALSE(items[2].checked);
}

TEST(AttrTabs, EmptyOrMissing)
{
    CFieldAttrList list;
    // The list was never built, so even element 0 does not exist.
    EXPECT_TRUE(BuildAttrItems(list, AttrKind::Print, Caption).empty());
    EXPECT_FALSE(IsAttrListed(list, 0, AttrKind::Print, Caption));
    std::vector<AttrListItem> stale = {{7, "x", true, true}};
    StoreAttrItems(list, AttrKind::Print, stale);   // no element 7: nothing happens
}

} // namespace
