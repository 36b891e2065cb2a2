/*
 * Wraps the Win32 menu calls around one handle and an ownership flag that decides whether the
 * handle is destroyed. The loading, creating and attaching methods first let go of the present
 * menu through DestroyMenu, then set the flag if they got a handle. The item methods work on the
 * handle whoever owns it, and a submenu comes back as a view that is valid only while its parent
 * menu lives.
 */
#include "framework/win/Menu.h"

#include "framework/win/App.h"

CMenu::~CMenu()
{
    if (m_owned && m_hMenu)
        ::DestroyMenu(m_hMenu);
}

CMenu CMenu::FromHandle(HMENU menu)
{
    // m_owned stays false, so the view's destructor leaves the menu alone.
    CMenu m;
    m.m_hMenu = menu;
    return m;
}

BOOL CMenu::LoadMenu(UINT id)
{
    // The old menu goes before the new one is loaded, so a failed load leaves this object empty.
    DestroyMenu();
    m_hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    m_owned = m_hMenu != nullptr;
    if (!m_hMenu)
        AfxNoteMissingResource();
    return m_owned;
}

BOOL CMenu::CreateMenu()
{
    DestroyMenu();
    m_hMenu = ::CreateMenu();
    m_owned = m_hMenu != nullptr;
    return m_owned;
}

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = ::CreatePopupMenu();
    m_owned = m_hMenu != nullptr;
    return m_owned;
}

// Also empties a view, but then returns FALSE, because nothing was destroyed.
BOOL CMenu::DestroyMenu()
{
    BOOL ok = FALSE;
    if (m_hMenu && m_owned)
        ok = ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    m_owned = false;
    return ok;
}

BOOL CMenu::Attach(HMENU menu)
{
    DestroyMenu();
    m_hMenu = menu;
    m_owned = menu != nullptr;
    return m_owned;
}

HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    m_owned = false;
    return h;
}

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
CMenu CMenu::GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }

CString CMenu::GetMenuString(UINT item, UINT flags) const
{
    // Holds 511 characters and the terminator; longer item text is cut.
    char buf[512];
    int n = ::GetMenuStringA(m_hMenu, item, buf, sizeof buf, flags);
    return n > 0 ? CString(buf, n) : CString();
}

UINT CMenu::GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
UINT CMenu::EnableMenuItem(UINT item, UINT flags) { return ::EnableMenuItem(m_hMenu, item, flags); }
UINT CMenu::CheckMenuItem(UINT item, UINT flags) { return ::CheckMenuItem(m_hMenu, item, flags); }

BOOL CMenu::InsertMenu(UINT pos, UINT flags, UINT_PTR idOrPopup, const char* text)
{
    return ::InsertMenuA(m_hMenu, pos, flags, idOrPopup, text);
}

// With MF_POPUP, idOrPopup is a submenu handle, which then belongs to this menu and is destroyed
// with it. A CMenu that owned the submenu must Detach() it.
BOOL CMenu::AppendMenu(UINT flags, UINT_PTR idOrPopup, const char* text)
{
    return ::AppendMenuA(m_hMenu, flags, idOrPopup, text);
}

// RemoveMenu takes a submenu out but keeps its handle alive, while DeleteMenu destroys the submenu
// too.
BOOL CMenu::RemoveMenu(UINT item, UINT flags) { return ::RemoveMenu(m_hMenu, item, flags); }
BOOL CMenu::DeleteMenu(UINT item, UINT flags) { return ::DeleteMenu(m_hMenu, item, flags); }

bool CMenu::HasCommand(UINT id) const
{
    // An invalid or null handle counts as -1 items, so the loop does not run and the answer is
    // false.
    int n = GetMenuItemCount();
    for (int i = 0; i < n; ++i) {
        HMENU sub = ::GetSubMenu(m_hMenu, i);
        if (sub) {
            if (FromHandle(sub).HasCommand(id))
                return true;
        } else if (::GetMenuItemID(m_hMenu, i) == id) {
            return true;
        }
    }
    return false;
}
