/*
 * Turns a mask of attribute kinds into tabs, and a field attribute list into tick-list items and
 * back. The table fixes the order of the tabs, and the same filtered order translates a tab index
 * into its kind. Items remember their position in the attribute list, so BuildAttrItems can leave
 * elements out and StoreAttrItems still finds the right ones, as long as the list keeps its order
 * in between.
 */
#include "records/AttrTabs.h"

const std::vector<AttrTabInfo>& GetAttrTabTable()
{
    static const std::vector<AttrTabInfo> table = {
        {0x1, 114, AttrKind::Transmit},   {0x2, 113, AttrKind::Receive},
        {0x8, 110, AttrKind::Display},    {0x10, 111, AttrKind::Print},
        {0x40, 119, AttrKind::MassChange}, {0x80, 120, AttrKind::Export},
        {0x100, 121, AttrKind::Import},
    };
    return table;
}

std::vector<AttrTabInfo> GetAttrTabs(int mask)
{
    std::vector<AttrTabInfo> tabs;
    // Tabs follow the table's order. Mask 0x9 gives Transmit and Display; bits without a row, such
    // as 0x4, add nothing.
    for (const AttrTabInfo& t : GetAttrTabTable())
        if (mask & t.bit)
            tabs.push_back(t);
    return tabs;
}

bool GetAttrOfTab(int mask, int tabIndex, AttrKind* kind)
{
    // Positions count only the tabs in the mask: with 0x9, index 1 is Display, not Receive. The
    // mask must be the one the tabs were built from.
    std::vector<AttrTabInfo> tabs = GetAttrTabs(mask);
    if (tabIndex < 0 || tabIndex >= static_cast<int>(tabs.size()))
        return false;
    if (kind)
        *kind = tabs[static_cast<size_t>(tabIndex)].kind;
    return true;
}

AttrState GetAttr(const CFieldAttrDesc& d, AttrKind kind)
{
    switch (kind) {
    case AttrKind::Transmit: return d.GetTransmit();
    case AttrKind::Receive: return d.GetReceive();
    case AttrKind::Display: return d.GetDisplay();
    case AttrKind::Print: return d.GetPrint();
    case AttrKind::MassChange: return d.GetMassChange();
    case AttrKind::Export: return d.GetExport();
    case AttrKind::Import: return d.GetImport();
    }
    // A kind outside the enumeration reads as locked off, a state that IsAttrListed does not list.
    return ATTR_LOCKED_OFF;
}

ResultCode SetAttr(CFieldAttrDesc& d, AttrKind kind, AttrState v)
{
    switch (kind) {
    case AttrKind::Transmit: return d.SetTransmit(v);
    case AttrKind::Receive: return d.SetReceive(v);
    case AttrKind::Display: return d.SetDisplay(v);
    case AttrKind::Print: return d.SetPrint(v);
    case AttrKind::MassChange: return d.SetMassChange(v);
    case AttrKind::Export: return d.SetExport(v);
    case AttrKind::Import: return d.SetImport(v);
    }
    return RC_FLAG_LOCKED;
}

bool IsAttrListed(const CFieldAttrList& list, int element, AttrKind kind, const MemberCaptionFn& caption)
{
    const CFieldAttrDesc* d = list.GetAt(element);
    if (!d)
        return false;
    // Off, on and locked on are listed; every other state keeps the element out.
    AttrState v = GetAttr(*d, kind);
    if (v != ATTR_OFF && v != ATTR_ON && v != ATTR_LOCKED_ON)
        return false;
    std::string text;
    // With a caption function, its false result hides the element; without one, the state alone
    // decides and the caption stays empty.
    return caption ? caption(d->GetMemberId(), &text) : true;
}

std::vector<AttrListItem> BuildAttrItems(const CFieldAttrList& list, AttrKind kind,
                                         const MemberCaptionFn& caption)
{
    std::vector<AttrListItem> items;
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!IsAttrListed(list, i, kind, caption))
            continue;
        const CFieldAttrDesc* d = list.GetAt(i);
        AttrListItem item;
        item.element = i;
        if (caption)
            caption(d->GetMemberId(), &item.caption);
        AttrState v = GetAttr(*d, kind);
        // Locked on gives a ticked item that cannot be changed, off an unticked one and on a
        // ticked one, both changeable.
        item.checked = v != ATTR_OFF;
        item.enabled = v != ATTR_LOCKED_ON;
        items.push_back(std::move(item));
    }
    return items;
}

void StoreAttrItems(CFieldAttrList& list, AttrKind kind, const std::vector<AttrListItem>& items)
{
    // Disabled items are written too, as on. An element no longer in the list is passed over, and
    // the result of SetAttr is ignored, so a refusal does not stop the rest.
    for (const AttrListItem& item : items)
        if (CFieldAttrDesc* d = list.GetAt(item.element))
            SetAttr(*d, kind, item.checked ? ATTR_ON : ATTR_OFF);
}

void SetAllAttrItems(std::vector<AttrListItem>& items, bool tick)
{
    // Disabled items keep their tick, so clearing all leaves the locked ones on.
    for (AttrListItem& item : items)
        if (item.enabled)
            item.checked = tick;
}
