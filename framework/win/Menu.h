// CMenu: a menu handle. A CMenu that loaded or created its menu owns it and
// destroys it with itself unless Detach()ed (e.g. once a window has it as
// its menu bar); views (FromHandle, GetSubMenu) own nothing.
#pragma once

#include <windows.h>

#include "framework/CString.h"

class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    CMenu(CMenu&& other) noexcept : m_hMenu(other.m_hMenu), m_owned(other.m_owned) { other.m_hMenu = nullptr; other.m_owned = false; }

    static CMenu FromHandle(HMENU menu);      // a view
    HMENU m_hMenu = nullptr;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    BOOL LoadMenu(UINT id);                   // from the resource module
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();
    BOOL Attach(HMENU menu);                  // takes ownership
    HMENU Detach();

    int GetMenuItemCount() const;
    UINT GetMenuItemID(int pos) const;        // 0xFFFFFFFF for a popup, 0 for a separator
    CMenu GetSubMenu(int pos) const;          // a view
    CString GetMenuString(UINT item, UINT flags) const;   // MF_BYCOMMAND / MF_BYPOSITION
    UINT GetMenuState(UINT item, UINT flags) const;       // 0xFFFFFFFF when there is none
    UINT EnableMenuItem(UINT item, UINT flags);           // previous state or 0xFFFFFFFF
    UINT CheckMenuItem(UINT item, UINT flags);
    BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
    BOOL AppendMenu(UINT flags, UINT_PTR idOrPopup = 0, const char* text = nullptr);
    BOOL RemoveMenu(UINT item, UINT flags);
    BOOL DeleteMenu(UINT item, UINT flags);
    // Whether an item with this command exists anywhere in the menu tree.
    bool HasCommand(UINT id) const;

private:
    bool m_owned = false;
};
