#include "records/Translation.h"

#include "records/Language.h"

namespace {

PFN_ImportGetRecordMembers g_getRecordMembers = nullptr;
PFN_ImportGetEcrAttributes g_getEcrAttributes = nullptr;
PFN_ImportGetMenuItems g_getMenuItems = nullptr;

constexpr int kBuiltInRows = 30;

const MenuItemDefRow kBuiltIn[] = {
    {MENU_KIND_DATA, 3000, 0, {1, 1, 1, 1, 1}},     // PLUs
    {MENU_KIND_DATA, 3001, 1, {1, 1, 1, 1, 1}},     // DPTs
    {MENU_KIND_DATA, 3002, 2, {1, 1, 1, 1, 1}},     // Surcharge/Discount
    {MENU_KIND_DATA, 3003, 3, {1, 1, 1, 1, 1}},     // Payments
    {MENU_KIND_DATA, 3004, 4, {1, 1, 1, 1, 1}},     // Cashiers
    {MENU_KIND_DATA, 3005, 5, {1, 1, 1, 1, 1}},     // Customers
    {MENU_KIND_DATA, 3006, 6, {1, 1, 1, 1, 1}},     // DPT Groups
    {MENU_KIND_DATA, 3007, 7, {1, 1, 1, 1, 1}},     // Link PLUs
    {MENU_KIND_DATA, 3008, 8, {1, 1, 1, 1, 1}},     // Promotions
    {MENU_KIND_DATA, 3009, 9, {1, 1, 1, 1, 1}},     // Sale Units
    {MENU_KIND_DATA, 3010, 10, {1, 1, 1, 1, 1}},    // Description Texts
    {MENU_KIND_DATA, 3011, 11, {1, 1, 1, 1, 1}},    // Link Texts
    {MENU_KIND_DATA, 3012, 12, {1, 1, 1, 1, 1}},    // Direct Keys
    {MENU_KIND_DATA, 3013, 13, {1, 1, 1, 1, 1}},    // Additional Texts
    {MENU_KIND_DATA, 3014, 14, {1, 1, 1, 1, 1}},    // Customer Texts
    {MENU_KIND_DATA, 3015, 15, {1, 1, 1, 1, 1}},    // Happy Hours
    {MENU_KIND_DATA, 3019, 152, {1, 1, 1, 1, 1}},   // Text logo
    {MENU_KIND_DATA, 3020, 153, {1, 1, 1, 1, 1}},   // Graphical logo
    {MENU_KIND_DATA, 3017, 150, {1, 1, 1, 1, 1}},   // Program mode parameters
    {MENU_KIND_SERVICE, 3016, 151, {1, 1, 1, 1, 1}},  // Tax levels
    {MENU_KIND_SERVICE, 3022, 157, {1, 1, 1, 1, 1}},  // Identification numbers
    {MENU_KIND_SERVICE, 3023, 158, {1, 1, 1, 1, 1}},  // Texts
    {MENU_KIND_SERVICE, 3021, 156, {1, 1, 1, 1, 1}},  // Fiscal core flags
    {MENU_KIND_SERVICE, 3025, 160, {1, 1, 1, 1, 1}},  // Service mode parameters
    {MENU_KIND_SERVICE, 3027, 154, {1, 1, 1, 1, 1}},  // External devices
    {MENU_KIND_SERVICE, 3024, 159, {1, 1, 1, 1, 1}},  // Memory range
    {MENU_KIND_SERVICE, 3028, 220, {1, 1, 1, 1, 1}},  // Master currency settings
    {MENU_KIND_SERVICE, 3029, 221, {1, 1, 1, 1, 0}},  // Re-registration: not with language 4
};

}  // namespace

void BindTranslationExports(PFN_ImportGetRecordMembers getRecordMembers, PFN_ImportGetEcrAttributes getEcrAttributes,
                            PFN_ImportGetMenuItems getMenuItems)
{
    g_getRecordMembers = getRecordMembers;
    g_getEcrAttributes = getEcrAttributes;
    g_getMenuItems = getMenuItems;
}

bool IsMenuItemsExportBound() { return g_getMenuItems != nullptr; }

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
    *count = static_cast<int>(sizeof kBuiltIn / sizeof kBuiltIn[0]);
    return kBuiltIn;
}

MenuItemList GetMenuItems()
{
    if (g_getMenuItems) {
        const MenuItemRow* rows = g_getMenuItems();
        if (rows) {
            int n = 0;
            while (n < kMaxModuleMenuRows && rows[n].kind != MENU_KIND_END)
                ++n;
            bool ended = n < kMaxModuleMenuRows;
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
    for (const MenuItemDefRow& def : kBuiltIn) {
        if (!def.available[language])
            continue;
        if (used == kBuiltInRows - 1)
            return nullptr;   // the end row would not fit
        list[static_cast<size_t>(used++)] = MenuItemRow{def.kind, def.captionId, def.type, 0};
    }
    for (int i = used; i < kBuiltInRows; ++i)
        list[static_cast<size_t>(i)] = MenuItemRow{MENU_KIND_END, 0, 0, 0};
    return list;
}
