// The Czech module's "New..." list, derived from the program's built-in list
// when the module is compiled: the same rows in the same order, except that
// the electronic-journal flags (155) stand where the built-in list has the
// re-registration set (221), just before the master currency (220). The
// module's list is used unfiltered, so it carries no per-language flags.
#pragma once

#include "records/TableTypes.h"
#include "records/Translation.h"

namespace czech {

constexpr uint32_t kJournalFlagsCaption = 3018;   // "Electronic Journal Flags"

// The module's rows before the end row.
constexpr int CountMenuRows()
{
    int n = 0;
    for (const MenuItemDefRow& def : kBuiltInMenuItems) {
        if (def.type == TT_ID_REREGISTER)
            continue;
        if (def.type == TT_MASTER_CURRENCY)
            ++n;
        ++n;
    }
    return n;
}
constexpr int kMenuRows = CountMenuRows();

struct MenuList {
    MenuItemRow rows[kMenuRows + 1];   // and the end row
};

constexpr MenuList MakeMenuList()
{
    MenuList list{};
    int n = 0;
    for (const MenuItemDefRow& def : kBuiltInMenuItems) {
        if (def.type == TT_ID_REREGISTER)
            continue;
        if (def.type == TT_MASTER_CURRENCY)
            list.rows[n++] = MenuItemRow{MENU_KIND_SERVICE, kJournalFlagsCaption, TT_JOURNAL_PARAM, 0};
        list.rows[n++] = MenuItemRow{def.kind, def.captionId, def.type, 0};
    }
    list.rows[n] = MenuItemRow{MENU_KIND_END, 0, 0, 0};
    return list;
}

inline constexpr MenuList kMenuList = MakeMenuList();
static_assert(kMenuRows == 28, "the Czech New list has 28 rows");

}  // namespace czech
