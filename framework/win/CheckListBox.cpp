/*
 * Adds a check box and a disabled state to each item of a list box, drawing the items itself. Both
 * states are bits in the item data kept by the list box, so they move with the item, and the item
 * data is not free for other use. Mouse and keyboard input ends in Toggle, which changes the bit,
 * repaints the item and notifies the parent. Painting works the other way: the owner passes its
 * draw message in, and the bits are read back to choose the look.
 */
#include "framework/win/CheckListBox.h"

namespace {
const int kBoxSize = 13;
const int kBoxMargin = 2;
}  // namespace

int CCheckListBox::ItemHeight() { return 16; }

int CCheckListBox::AddString(const char* text)
{
    // The index is where the list box put the item, which in a sorted list need not be the end. A
    // negative result is an error code and is passed on unchanged.
    int index = CListBox::AddString(text);
    if (index >= 0)
        SetFlags(index, 0);
    return index;
}

LPARAM CCheckListBox::GetFlags(int index) const
{
    LRESULT data = SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index));
    // LB_ERR is -1, with all bits set; returned as flags it would read as both checked and
    // disabled.
    return data == LB_ERR ? 0 : static_cast<LPARAM>(data);
}

void CCheckListBox::SetFlags(int index, LPARAM flags)
{
    SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), flags);
    RECT r;
    // Repaints just this item. No erase is needed because DrawItem fills the background itself.
    if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)) != LB_ERR)
        ::InvalidateRect(m_hWnd, &r, FALSE);
}

void CCheckListBox::SetCheck(int index, int check)
{
    if (index < 0 || index >= GetCount())
        return;
    LPARAM f = GetFlags(index);
    // Touches only its own bit: clearing the check of an item with flags 3 leaves 2, still
    // disabled.
    SetFlags(index, check ? (f | kChecked) : (f & ~kChecked));
}

int CCheckListBox::GetCheck(int index) const
{
    if (index < 0 || index >= GetCount())
        return 0;
    return (GetFlags(index) & kChecked) ? 1 : 0;
}

void CCheckListBox::Enable(int index, BOOL enable)
{
    if (index < 0 || index >= GetCount())
        return;
    LPARAM f = GetFlags(index);
    SetFlags(index, enable ? (f & ~kDisabled) : (f | kDisabled));
}

BOOL CCheckListBox::IsEnabled(int index) const
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    return (GetFlags(index) & kDisabled) ? FALSE : TRUE;
}

void CCheckListBox::Toggle(int index)
{
    // IsEnabled is also FALSE for an index outside the list, so such an index stops here.
    if (m_style != BS_AUTOCHECKBOX || !IsEnabled(index))
        return;
    // The state changes before the parent is told, so GetCheck already gives the new value in its
    // handler. SetCheck called directly sends no notification.
    SetCheck(index, !GetCheck(index));
    // Tell the owner, as a check box would.
    HWND parent = ::GetParent(m_hWnd);
    if (parent)
        ::SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CLBN_CHKCHANGE),
                       reinterpret_cast<LPARAM>(m_hWnd));
}

BOOL CCheckListBox::OnOwnerDraw(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_MEASUREITEM) {
        MEASUREITEMSTRUCT* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (!mis || mis->CtlType != ODT_LISTBOX)
            return FALSE;
        // A measure request names the control only by id, and it can arrive while the window is
        // being created, before m_hWnd is set. Until then the id cannot be compared, and a request
        // for any list box is answered.
        if (m_hWnd && mis->CtlID != static_cast<UINT>(GetDlgCtrlID()))
            return FALSE;
        mis->itemHeight = static_cast<UINT>(ItemHeight());
        return TRUE;
    }
    if (msg == WM_DRAWITEM) {
        const DRAWITEMSTRUCT* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (!dis || !m_hWnd || dis->hwndItem != m_hWnd)
            return FALSE;
        DrawItem(dis);
        return TRUE;
    }
    return FALSE;
}

void CCheckListBox::DrawItem(const DRAWITEMSTRUCT* dis)
{
    HDC dc = dis->hDC;
    RECT r = dis->rcItem;
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    ::FillRect(dc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An item id of -1 means there is no item to draw, as in an empty list; only the background is
    // painted.
    if (dis->itemID == static_cast<UINT>(-1))
        return;
    const int index = static_cast<int>(dis->itemID);
    const LPARAM flags = GetFlags(index);

    RECT box;
    box.left = r.left + kBoxMargin;
    // Centres the box: in a 16-pixel row (16 - 13) / 2 = 1 pixel stays above and 2 below.
    box.top = r.top + (r.bottom - r.top - kBoxSize) / 2;
    box.right = box.left + kBoxSize;
    box.bottom = box.top + kBoxSize;
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT;
    if (flags & kChecked)
        state |= DFCS_CHECKED;
    if (flags & kDisabled)
        state |= DFCS_INACTIVE;
    ::DrawFrameControl(dc, &box, DFC_BUTTON, state);

    char text[512] = "";
    LRESULT len = SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index));
    // LB_GETTEXT takes no buffer size, so the length is checked first. Up to 511 characters fit
    // with the NUL; a longer text is drawn empty.
    if (len != LB_ERR && len < static_cast<LRESULT>(sizeof text))
        SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    RECT tr = r;
    tr.left = box.right + 2 * kBoxMargin;
    int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // Disabled wins over selected, so a disabled item keeps grey text even on the highlight.
    COLORREF color = (flags & kDisabled) ? GetSysColor(COLOR_GRAYTEXT)
                     : selected           ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                          : GetSysColor(COLOR_WINDOWTEXT);
    // The device context is the list box's; its old colour and mode are put back after drawing.
    COLORREF oldColor = ::SetTextColor(dc, color);
    ::DrawTextA(dc, text, -1, &tr, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
    if (dis->itemState & ODS_FOCUS)
        ::DrawFocusRect(dc, &r);
}

LRESULT CCheckListBox::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        // Taken before the base class handles the click, so it names the item under the pointer at
        // the moment of the press.
        LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
        LRESULT r = CListBox::WindowProc(msg, wParam, lParam);
        // A nonzero high word means that the point lies outside the client area.
        if (HIWORD(hit) == 0) {
            int index = LOWORD(hit);
            RECT ir;
            // A single click counts only in the first 13 + 2 * 2 = 17 pixels of the row, the box
            // and its margins; on the text it merely selects. A double click toggles anywhere in
            // the row.
            if (SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&ir)) != LB_ERR
                && (msg == WM_LBUTTONDBLCLK || pt.x < ir.left + kBoxSize + 2 * kBoxMargin))
                Toggle(index);
        }
        return r;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            int index = static_cast<int>(SendMessage(LB_GETCURSEL));
            // With nothing selected, Space acts on the item that has the caret.
            if (index < 0)
                index = static_cast<int>(SendMessage(LB_GETCARETINDEX));
            if (index >= 0)
                Toggle(index);
            return 0;
        }
        break;
    case WM_CHAR:
        // The key press was already used in WM_KEYDOWN; passing the blank on would let the list
        // box search for an item starting with it.
        if (wParam == ' ')
            return 0;
        break;
    default:
        break;
    }
    return CListBox::WindowProc(msg, wParam, lParam);
}
