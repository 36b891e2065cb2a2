/*
 * Forwards translation queries to three bound function pointers and builds the menu list.
 * BindTranslationExports replaces all three at once, and a null one counts as unbound. The menu
 * has a fallback: without a module list, the built-in rows available in the current language are
 * used.
 */
#include "records/Translation.h"

#include "records/Language.h"

namespace {

PFN_ImportGetRecordMembers g_getRecordMembers = nullptr;
PFN_ImportGetEcrAttributes g_getEcrAttributes = nullptr;
PFN_ImportGetMenuItems g_getMenuItems = nullptr;

constexpr int kBuiltInRows = 30;


}  // namespace

void BindTranslationExports(PFN_ImportGetRecordMembers getRecordMembers, PFN_ImportGetEcrAttributes getEcrAttributes,
                            PFN_ImportGetMenuItems getMenuItems)
{
    g_getRecordMembers = getRecordMembers;
    g_getEcrAttributes = getEcrAttributes;
    g_getMenuItems = getMenuItems;
}

bool IsMenuItemsExportBound() { return g_getMenuItems != nullptr; }

// When unbound, returns false and leaves the outputs unwritten.
bool CallImportGetRecordMembers(int type, uint16_t* count, FieldDefRow** rows)
{
    return g_getRecordMembers ? g_getRecordMembers(type, count, rows) : false;
}

bool CallImportGetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    return g_getEcrAttributes ? g_getEcrAttributes(type, flag, count, rows, kind, setId) : false;
}

const MenuItemDefRow* GetBuiltInMenuItems(int* count)
{
    *count = static_cast<int>(sizeof kBuiltInMenuItems / sizeof kBuiltInMenuItems[0]);
    return kBuiltInMenuItems;
}

MenuItemList GetMenuItems()
{
    if (g_getMenuItems) {
        const MenuItemRow* rows = g_getMenuItems();
        if (rows) {
            int n = 0;
            // The limit is tested first, so no row at or past kMaxModuleMenuRows is read.
            while (n < kMaxModuleMenuRows && rows[n].kind != MENU_KIND_END)
                ++n;
            bool ended = n < kMaxModuleMenuRows;
            // One extra element holds the end row: the module's own, or a made one if the limit
            // cut the list.
            MenuItemList list(new MenuItemRow[static_cast<size_t>(n) + 1]);
            for (int i = 0; i < n; ++i)
                list[static_cast<size_t>(i)] = rows[i];
            if (ended)
                list[static_cast<size_t>(n)] = rows[n];
            else
                list[static_cast<size_t>(n)] = MenuItemRow{MENU_KIND_END, 0, 0, 0};
            return list;
        }
        // A module that answers no list: the built-in one serves.
    }

    // Language numbers outside 0..4 read the flags of language 0.
    int language = (g_nLanguage >= 0 && g_nLanguage <= 4) ? g_nLanguage : 0;
    MenuItemList list(new MenuItemRow[kBuiltInRows]);
    int used = 0;
    for (const MenuItemDefRow& def : kBuiltInMenuItems) {
        if (!def.available[language])
            continue;
        // One element is reserved for the end row: 29 items fit, and a 30th available one gives
        // null.
        if (used == kBuiltInRows - 1)
            return nullptr;   // the end row would not fit
        list[static_cast<size_t>(used++)] = MenuItemRow{def.kind, def.captionId, def.type, 0};
    }
    // Fills all remaining elements, since new alone need not initialise them.
    for (int i = used; i < kBuiltInRows; ++i)
        list[static_cast<size_t>(i)] = MenuItemRow{MENU_KIND_END, 0, 0, 0};
    return list;
}
