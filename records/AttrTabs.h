// The record attributes dialog's rules, apart from the window: which tabs a
// mask offers, which members a tab lists, and how the ticks go back into
// the attribute list.
//
// One predicate (IsAttrListed) decides which elements appear on a tab; the
// fill, the store and Select/Deselect All all walk the same item list that
// BuildAttrItems makes, and each item names its element, so list items and
// elements can never fall out of step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "records/FieldDesc.h"

enum class AttrKind { Transmit, Receive, Display, Print, MassChange, Export, Import };

struct AttrTabInfo {
    int bit;             // mask bit
    unsigned captionId;  // tab caption string
    AttrKind kind;
};

// The tabs in their order: Transmit 0x1, Receive 0x2, Display 0x8, Print
// 0x10, Mass change 0x40, Export 0x80, Import 0x100.
const std::vector<AttrTabInfo>& GetAttrTabTable();
// The tabs a mask offers, in order (other bits add none).
std::vector<AttrTabInfo> GetAttrTabs(int mask);
// The attribute of the tab at index; false when none matches.
bool GetAttrOfTab(int mask, int tabIndex, AttrKind* kind);

AttrState GetAttr(const CFieldAttrDesc& desc, AttrKind kind);
// Through the element's setter: a locked value stays (RC_FLAG_LOCKED).
ResultCode SetAttr(CFieldAttrDesc& desc, AttrKind kind, AttrState value);

// The caption of a member, or false when the current table has no
// descriptor for it.
using MemberCaptionFn = std::function<bool(uint16_t memberId, std::string* caption)>;

struct AttrListItem {
    int element = 0;        // index in the attribute list
    std::string caption;
    bool checked = false;
    bool enabled = true;    // false for a locked-on member (3)
};

// Whether an element appears on the tab of kind: its value is 0, 1 or 3 and
// its member has a caption.
bool IsAttrListed(const CFieldAttrList& list, int element, AttrKind kind, const MemberCaptionFn& caption);
// The items of a tab, in the list's order.
std::vector<AttrListItem> BuildAttrItems(const CFieldAttrList& list, AttrKind kind,
                                         const MemberCaptionFn& caption);
// Writes each item's tick into its element (1 ticked, 0 not); locked values
// keep theirs.
void StoreAttrItems(CFieldAttrList& list, AttrKind kind, const std::vector<AttrListItem>& items);
// Select All (tick) / Deselect All: every changeable item.
void SetAllAttrItems(std::vector<AttrListItem>& items, bool tick);
