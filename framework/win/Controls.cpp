/*
 * Wraps the common controls and the combo box by turning each call into the matching window
 * message, with the state kept in the window itself. Most of the work is in loading a toolbar: its
 * resource is decoded into a list of command ids, the picture strip is added, and the ids become
 * buttons. CreateEx must come before LoadToolBar, because the messages need a window that knows
 * the button structure's size. Functions that read a text ask for its length first and then copy
 * it into a buffer of that size.
 */
#include "framework/win/Controls.h"

#include <cstring>
#include <vector>

namespace {
#pragma pack(push, 1)
// Packed to match the resource bytes exactly; the ids follow directly after these 8 bytes.
struct ToolBarResource {   // RT_TOOLBAR (241): what a TOOLBAR statement compiles to
    WORD version;
    WORD width;
    WORD height;
    WORD count;
    // WORD items[count];
};
#pragma pack(pop)
static_assert(sizeof(ToolBarResource) == 8, "toolbar resource header");

const WORD RT_TOOLBAR_ID = 241;
}  // namespace

BOOL CToolBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id)
{
    RECT r = {0, 0, 0, 0};
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, "", style | ctrlStyle, r, parent, id))
        return FALSE;
    // Must be sent before any button is added: the control uses the size to tell which version of
    // TBBUTTON the program was built with.
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    HINSTANCE module = AfxGetResourceHandle();
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(RT_TOOLBAR_ID));
    // Only an absent resource is counted as missing; a malformed one below just returns FALSE.
    if (!res) {
        AfxNoteMissingResource();
        return FALSE;
    }
    DWORD size = SizeofResource(module, res);
    HGLOBAL global = LoadResource(module, res);
    const BYTE* data = global ? static_cast<const BYTE*>(LockResource(global)) : nullptr;
    if (!data || size < sizeof(ToolBarResource))
        return FALSE;
    // Two layouts exist: the 16-bit one (version 1, width, height, count,
    // then WORD ids) and windres's 32-bit one (width, height, count, then
    // DWORD ids, no version).
    ToolBarResource head;
    memcpy(&head, data, sizeof head);
    std::vector<WORD> items;
    // The first WORD tells the layouts apart: in the 32-bit one it is the low half of the width,
    // such as 16. Three ids need 8 + 3 * 2 = 14 bytes here. A header that fails either test is
    // tried as the 32-bit layout.
    if (head.version == 1 && size >= sizeof head + head.count * sizeof(WORD)) {
        items.resize(head.count);
        memcpy(items.data(), data + sizeof head, head.count * sizeof(WORD));
    } else {
        DWORD wide[3];
        if (size < sizeof wide)
            return FALSE;
        memcpy(wide, data, sizeof wide);
        // The count limit is tested first, which keeps the multiplication small, and the limits
        // let all three values fit a WORD. Three ids need 12 + 3 * 4 = 24 bytes.
        if (wide[2] > 1024 || size < sizeof wide + wide[2] * sizeof(DWORD) || wide[0] > 256 || wide[1] > 256)
            return FALSE;
        head.width = static_cast<WORD>(wide[0]);
        head.height = static_cast<WORD>(wide[1]);
        head.count = static_cast<WORD>(wide[2]);
        for (DWORD i = 0; i < wide[2]; ++i) {
            // This id hides the function's parameter inside the loop; the parameter is needed
            // again below to find the bitmap.
            DWORD id;
            memcpy(&id, data + sizeof wide + i * sizeof(DWORD), sizeof id);
            items.push_back(static_cast<WORD>(id));
        }
    }

    // An id of 0 is a separator and has no picture in the strip. Ids 101, 0, 102 give two images,
    // numbered 0 and 1 in the button loop.
    int images = 0;
    for (WORD item : items)
        if (item)
            ++images;
    // The image size has to be set before any bitmap is added.
    SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(head.width, head.height));
    // The bitmap has the same resource id as the toolbar, and its standard greys are mapped to the
    // system colours. If it cannot be loaded, the buttons are still added.
    HBITMAP bitmap = CreateMappedBitmap(module, static_cast<INT_PTR>(id), 0, nullptr, 0);
    if (bitmap) {
        // A null module handle makes the second field a bitmap handle instead of a resource id.
        TBADDBITMAP add = {nullptr, reinterpret_cast<UINT_PTR>(bitmap)};
        SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(images), reinterpret_cast<LPARAM>(&add));
    }
    std::vector<TBBUTTON> buttons;
    int image = 0;
    for (WORD item : items) {
        TBBUTTON b = {};
        if (item) {
            b.iBitmap = image++;
            b.idCommand = item;
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        } else {
            b.fsStyle = TBSTYLE_SEP;
        }
        buttons.push_back(b);
    }
    SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
    AutoSize();
    return TRUE;
}

int CToolBar::GetButtonCount() const { return static_cast<int>(SendMessage(TB_BUTTONCOUNT)); }

UINT CToolBar::GetItemID(int index) const
{
    TBBUTTON b = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&b)))
        return 0;
    // 0 stands for a separator as well as for an index without a button, so loops should be
    // bounded by GetButtonCount.
    return (b.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(b.idCommand);
}

int CToolBar::CommandToIndex(UINT id) const
{
    return static_cast<int>(SendMessage(TB_COMMANDTOINDEX, id));
}

BOOL CToolBar::HideButton(UINT id, BOOL hide)
{
    return static_cast<BOOL>(SendMessage(TB_HIDEBUTTON, id, MAKELPARAM(hide ? TRUE : FALSE, 0)));
}

BOOL CToolBar::IsButtonHidden(UINT id) const
{
    return SendMessage(TB_ISBUTTONHIDDEN, id) ? TRUE : FALSE;
}

BOOL CToolBar::EnableButton(UINT id, BOOL enable)
{
    return static_cast<BOOL>(SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(enable ? TRUE : FALSE, 0)));
}

BOOL CToolBar::IsButtonEnabled(UINT id) const
{
    return SendMessage(TB_ISBUTTONENABLED, id) ? TRUE : FALSE;
}

void CToolBar::AutoSize() { SendMessage(TB_AUTOSIZE); }

int CToolBar::GetHeight() const
{
    // The height is that of the whole window, borders included.
    RECT r;
    GetWindowRect(&r);
    return r.bottom - r.top;
}

BOOL CStatusBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, STATUSCLASSNAMEA, "", style | WS_CHILD, rect, parent, id);
}

BOOL CStatusBarCtrl::SetParts(int count, const int* rightEdges)
{
    // Each value is a pane's right edge in client coordinates, not its width; -1 extends the pane
    // to the end of the bar.
    return static_cast<BOOL>(SendMessage(SB_SETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
}

int CStatusBarCtrl::GetParts(int count, int* rightEdges) const
{
    // The result is the number of panes the bar has, which can be larger than the count of edges
    // asked for.
    return static_cast<int>(SendMessage(SB_GETPARTS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(rightEdges)));
}

BOOL CStatusBarCtrl::SetText(const char* text, int pane, int type)
{
    // Pane number and drawing type share one parameter, pane in the low byte: pane 2 with type
    // 0x100 is sent as 0x102.
    return static_cast<BOOL>(SendMessage(SB_SETTEXTA, static_cast<WPARAM>(pane | type), reinterpret_cast<LPARAM>(text ? text : "")));
}

CString CStatusBarCtrl::GetText(int pane) const
{
    // The low word is the length without the NUL, hence the extra byte in the buffer; the high
    // word holds the drawing type and is dropped.
    int n = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(pane)));
    CString text;
    if (n <= 0)
        return text;
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(buf.data()));
    buf[static_cast<size_t>(n)] = 0;
    return CString(buf.data());
}

BOOL CStatusBarCtrl::GetRect(int pane, RECT* rect) const
{
    return static_cast<BOOL>(SendMessage(SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(rect)));
}

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(0, PROGRESS_CLASSA, "", style | WS_CHILD, rect, parent, id);
}

void CProgressCtrl::SetRange32(int low, int high) { SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(low), high); }

void CProgressCtrl::GetRange(int& low, int& high) const
{
    // The message's own result holds one limit only, so both are taken from the structure.
    PBRANGE r = {};
    SendMessage(PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&r));
    low = r.iLow;
    high = r.iHigh;
}

// The result is the position before the change, as it is for OffsetPos.
int CProgressCtrl::SetPos(int pos) { return static_cast<int>(SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos))); }
int CProgressCtrl::GetPos() const { return static_cast<int>(SendMessage(PBM_GETPOS)); }
int CProgressCtrl::OffsetPos(int delta) { return static_cast<int>(SendMessage(PBM_DELTAPOS, static_cast<WPARAM>(delta))); }

CString CComboBox::GetLBText(int index) const
{
    // An invalid index and an item with an empty text both give "", so the result alone cannot
    // tell them apart.
    LRESULT n = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    if (n == CB_ERR || n <= 0)
        return CString();
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
    buf[static_cast<size_t>(n)] = 0;
    return CString(buf.data());
}
