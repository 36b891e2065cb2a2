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

// The built-in "New..." list (28 rows and the end row).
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
