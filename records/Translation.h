// The translation module's table exports and the "New..." list.
//
// A translation module may export three tables that replace built-in ones:
// the financial report's member rows, a register model's attribute rows and
// the "New..." list. The program binds them once at start-up (unbound: null)
// and calls them only through the wrappers below, which answer false when
// the export is not bound, so that the caller keeps its built-in table.
// Portable: the Windows start-up looks the addresses up and binds them here.
#pragma once

#include <cstdint>
#include <memory>

#include "records/FieldDesc.h"

// The first two exports use the Win32 standard calling convention.
#if defined(_WIN32) && defined(__i386__)
#define CASMIRA_STDCALL __attribute__((stdcall))
#else
#define CASMIRA_STDCALL
#endif

#pragma pack(push, 1)
// One row of the "New..." list.
struct MenuItemRow {
    uint32_t kind;        // MENU_KIND_DATA, MENU_KIND_SERVICE or MENU_KIND_END
    uint32_t captionId;   // string id of the caption
    uint16_t type;        // TableType
    uint16_t reserved;    // 0
};
#pragma pack(pop)
static_assert(sizeof(MenuItemRow) == 12, "MenuItemRow is 12 bytes");

enum : uint32_t { MENU_KIND_DATA = 0, MENU_KIND_SERVICE = 1, MENU_KIND_END = 2 };

// The built-in list's row: availability per language number 0..4.
struct MenuItemDefRow {
    uint32_t kind;
    uint32_t captionId;
    uint16_t type;
    uint8_t available[5];
};

using PFN_ImportGetRecordMembers = bool(CASMIRA_STDCALL*)(int type, uint16_t* count, FieldDefRow** rows);
using PFN_ImportGetEcrAttributes = bool(CASMIRA_STDCALL*)(int type, int flag, uint16_t* count, EcrAttrRow** rows,
                                                          int* kind, int* setId);
using PFN_ImportGetMenuItems = MenuItemRow* (*)();

// Binds the three addresses (each may be null). Returns whether any module
// was given, as the start-up expects: BindTranslationExports(nullptr...)
// after a failed load leaves all three unbound.
void BindTranslationExports(PFN_ImportGetRecordMembers getRecordMembers, PFN_ImportGetEcrAttributes getEcrAttributes,
                            PFN_ImportGetMenuItems getMenuItems);
bool IsMenuItemsExportBound();

bool CallImportGetRecordMembers(int type, uint16_t* count, FieldDefRow** rows);
bool CallImportGetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId);

// The built-in "New..." list (28 rows; the end row is added when the list is
// made). A constant here so that a translation module can derive its own
// list from it when it is compiled.
inline constexpr MenuItemDefRow kBuiltInMenuItems[] = {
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

// The same rows and their number.
const MenuItemDefRow* GetBuiltInMenuItems(int* count);

// The "New..." list: the module's list when its export is bound (copied up to
// and including its end row), otherwise the built-in rows available for
// g_nLanguage in 30 rows, padded with end rows. Null when the built-in rows
// would need the 30th row. The caller owns the array.
using MenuItemList = std::unique_ptr<MenuItemRow[]>;
MenuItemList GetMenuItems();

// A module's list is read up to its end row, but never further than this
// many rows: a list without an end row is cut and ended here.
constexpr int kMaxModuleMenuRows = 256;
