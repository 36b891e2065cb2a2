/*
 * Runs the main window: it turns window messages into commands, shows the menu, toolbar and status
 * bar that fit the current table, and puts messages and questions to the user. WindowProc receives
 * the messages, and OnCommand hands the ids it does not treat itself to m_commands. Which items
 * and buttons are available is decided by the rules of app/FrameState.h; UpdateMenu, UpdateToolBar
 * and OnMenuSelect apply them to a table state read anew each time. While a question stands,
 * commands, the About item and the close box do nothing.
 */
#include "app/win/CasmiraDlg.h"

#include "app/win/AboutDlg.h"
#include "app/win/CasmiraApp.h"
#include "app/win/FileDialogs.h"
#include "app/win/NewDlg.h"
#include "app/win/ProjectDlg.h"
#include "app/win/ServicePasswordDlg.h"
#include "framework/win/ModalScope.h"
#include "comm/EcrDevice.h"
#include "records/ErrorText.h"
#include "records/Language.h"
#include "records/win/RecordAttrDlg.h"
#include "records/win/SharedDialogs.h"
#include "resources/CasmiraRes.h"
#include "resources/Project.h"

namespace {

const UINT kHhDisplayTopic = 0;   // HH_DISPLAY_TOPIC of the HTML Help control
using HtmlHelpFn = HWND(WINAPI*)(HWND, LPCSTR, UINT, DWORD_PTR);

// The HTML Help control, loaded from the system folder by full path.
HtmlHelpFn HtmlHelpEntry()
{
    // Looked up once, on the first call. A failure is kept too, so later calls return null without
    // trying again.
    static HtmlHelpFn entry = [] {
        char dir[MAX_PATH];
        UINT n = GetSystemDirectoryA(dir, sizeof dir);
        if (n == 0 || n >= sizeof dir)
            return HtmlHelpFn(nullptr);
        CString path = CString(dir) + "\\hhctrl.ocx";
        HMODULE module = LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
        if (!module)
            return HtmlHelpFn(nullptr);
        return reinterpret_cast<HtmlHelpFn>(reinterpret_cast<void*>(GetProcAddress(module, "HtmlHelpA")));
    }();
    return entry;
}

}  // namespace

CCasmiraDlg::CCasmiraDlg(CWnd* parent) : CDialog(IDD_CASMIRA_DIALOG, parent)
{
    m_hIcon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    if (!m_hIcon)
        AfxNoteMissingResource();
}

CCasmiraDlg::~CCasmiraDlg()
{
    // The window destroys its menu bar itself.
    if (m_hWnd && ::IsWindow(m_hWnd) && ::GetMenu(m_hWnd) == m_menu.m_hMenu)
        m_menu.Detach();
}

BOOL CCasmiraDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    CString about = AfxLoadString(IDS_ABOUTBOX);
    if (!about.IsEmpty()) {
        CMenu sys = CMenu::FromHandle(GetSystemMenu(FALSE));
        if (sys.m_hMenu) {
            int count = sys.GetMenuItemCount();
            // Both inserts use the same position, so the separator ends up above the About item.
            // With 7 items pos is 5, and the order becomes separator, About, then the old last two
            // items.
            UINT pos = count >= 2 ? static_cast<UINT>(count - 2) : 0;
            sys.InsertMenu(pos, MF_BYPOSITION | MF_STRING, IDM_ABOUTBOX, about);
            sys.InsertMenu(pos, MF_BYPOSITION | MF_SEPARATOR);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The serial ports and register devices (their own parts plug in here).
    if (!GetFrameDevices().Load())
        return TRUE;

    m_pProject = nullptr;
    UpdateMenu();
    UpdateToolBar();
    CreateStatusBar();
    // The register character table follows g_nLanguage (read where used).
    PlaceWindow();
    return TRUE;
}

void CCasmiraDlg::PlaceWindow()
{
    RECT window, work;
    GetWindowRect(&window);
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        return;
    int width = window.right - window.left;
    // Centred across the work area: for 0 to 1920 and a window 800 wide, x is (1920 - 800) / 2 =
    // 560. The top edge is one pixel below that of the work area.
    int x = work.left + ((work.right - work.left) - width) / 2;
    int y = work.top + 1;
    SetWindowPos(HWND_TOP, x, y, 0, 0, SWP_NOSIZE);
}

BOOL CCasmiraDlg::LoadMenuFromResource(CMenu& menu, UINT id)
{
    return menu.LoadMenu(id);
}

void CCasmiraDlg::ApplyItemStates(HMENU bar, const std::vector<MenuItemChange>& changes)
{
    CMenu menu = CMenu::FromHandle(bar);
    for (const MenuItemChange& c : changes) {
        UINT flags = c.state == ItemState::Enabled ? MF_ENABLED : MF_GRAYED;
        switch (c.place) {
        case ItemPlace::Command:
            if (c.state == ItemState::Removed)
                menu.RemoveMenu(c.idOrPos, MF_BYCOMMAND);
            else
                menu.EnableMenuItem(c.idOrPos, MF_BYCOMMAND | flags);
            break;
        // Here Removed only grays the item, so the positions used by later changes do not shift. A
        // position past the end of the popup is skipped.
        case ItemPlace::FilePosition:
        case ItemPlace::RecordPosition: {
            CMenu popup = menu.GetSubMenu(c.place == ItemPlace::FilePosition ? 0 : 1);
            if (popup.m_hMenu && static_cast<int>(c.idOrPos) < popup.GetMenuItemCount())
                popup.EnableMenuItem(c.idOrPos, MF_BYPOSITION | flags);
            break;
        }
        }
    }
}

void CCasmiraDlg::UpdateMenu()
{
    HMENU old = GetMenu();
    // The old bar comes off the window before it is destroyed; otherwise the window would be left
    // with a dead menu handle.
    SetMenu(nullptr);
    if (old == m_menu.m_hMenu)
        m_menu.DestroyMenu();
    else if (old)
        ::DestroyMenu(old);

    FrameTableState table = GetFrameTable().GetState();
    CMenu menu;
    // If the resource cannot be loaded, the window stays without a menu.
    if (LoadMenuFromResource(menu, static_cast<UINT>(SelectMenuId(table, m_nServiceMode != 0)))) {
        ApplyItemStates(menu.m_hMenu, FileItemStates(table.open, m_nServiceMode != 0));
        // The handle moves from the local menu to m_menu, where the next rebuild finds it and
        // destroys it.
        m_menu.Attach(menu.Detach());
        SetMenu(m_menu.m_hMenu);
    }
    DrawMenuBar();
    LayoutBars();
}

void CCasmiraDlg::UpdateToolBar()
{
    // Created on the first call; later calls go straight to the buttons.
    if (!m_toolBar.m_hWnd) {
        if (!m_toolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CCS_TOP | TBSTYLE_TOOLTIPS) ||
            !m_toolBar.LoadToolBar(IDR_TOOLBAR))
            return;
    }
    ToolBarState state = SelectToolBarState(GetFrameTable().GetState());
    m_toolBar.EnableButton(ID_TOOL_SAVE, state.saveEnabled);
    // Leave keeps the two buttons as the last Hide or Show put them.
    if (state.receiveTransmit != ButtonShow::Leave) {
        BOOL hide = state.receiveTransmit == ButtonShow::Hide;
        m_toolBar.HideButton(ID_TOOL_RECEIVE, hide);
        m_toolBar.HideButton(ID_TOOL_TRANSMIT, hide);
    }
    LayoutBars();
}

void CCasmiraDlg::CreateStatusBar()
{
    if (!m_statusBar.m_hWnd) {
        RECT r = {0, 0, 0, 0};
        if (!m_statusBar.Create(WS_VISIBLE | CCS_BOTTOM, r, this, IDC_STATUSBAR))
            return;
        LayoutBars();
    }
    m_statusBar.UpdatePanes();
}

void CCasmiraDlg::LayoutBars()
{
    if (m_toolBar.m_hWnd)
        m_toolBar.AutoSize();
    // On WM_SIZE a status bar works out its size and place from its parent, so zeros are enough. A
    // bar not yet created is skipped.
    if (m_statusBar.m_hWnd)
        m_statusBar.SendMessage(WM_SIZE, 0, 0);
}

void CCasmiraDlg::ShowError(ResultCode code)
{
    if (code == RC_CANCELLED)
        return;
    CString text;
    CString caption;
    UINT type = MB_OK;
    if (code == RC_OK) {
        text = AfxLoadString(IDS_OPERATION_OK);
        type |= MB_ICONINFORMATION;
    } else if (code == RC_PORT_NOT_FOUND) {
        // Shows the text of RC_CANNOT_CREATE_COMM and, when there is a current device, a second
        // line with its port: for port 3 the "%d" becomes "3".
        text = AfxLoadString(RC_CANNOT_CREATE_COMM);
        FrameDeviceInfo device;
        if (GetFrameDevices().GetCurrent(&device)) {
            // The port line is a translated text: only its "%d" is filled.
            CString port = AfxLoadString(IDS_COMM_PORT);
            port.Replace("%d", FormatString("%lu", device.comPort));
            text += "\r\n";
            text += port;
        }
        caption = AfxLoadString(IDS_ERROR_CAPTION);
        type |= MB_ICONERROR;
    } else {
        text = GetErrorText(static_cast<uint32_t>(code));
        caption = AfxLoadString(IDS_ERROR_CAPTION);
        type |= MB_ICONERROR;
    }
    MessageBox(text, caption, type);
}

void CCasmiraDlg::ShowErrorDetail(ResultCode code, const std::string& detail)
{
    MessageBox(GetErrorText(static_cast<uint32_t>(code), CString(detail.c_str())), AfxLoadString(IDS_ERROR_CAPTION),
               MB_OK | MB_ICONERROR);
}

void CCasmiraDlg::ShowNotice(const std::string& text)
{
    MessageBox(CString(text.c_str()), "Quintaro", MB_OK | MB_ICONWARNING);
}

bool CCasmiraDlg::ShowProjectDialog(CProject& project)
{
    CProjectDlg dlg(project, this);
    return dlg.DoModal() == IDOK;
}

void CCasmiraDlg::BeginModalOp() { m_modalOps.Begin(); }

void CCasmiraDlg::EndModalOp() { m_modalOps.End(); }

// Both arguments are ignored, and the help file is opened without a particular topic. Each failure
// ends the call without a message.
void CCasmiraDlg::WinHelp(DWORD_PTR, UINT)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CString path = app->m_strHelpFilePath;
    // Opened just to learn whether the file can be read; the handle is closed again before the
    // viewer starts.
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(file);
    HtmlHelpFn htmlHelp = HtmlHelpEntry();
    if (!htmlHelp)
        return;
    HWND viewer = htmlHelp(m_hWnd, path, kHhDisplayTopic, 0);
    if (viewer) {
        WINDOWPLACEMENT placement = {};
        placement.length = sizeof placement;
        if (GetWindowPlacement(viewer, &placement)) {
            placement.showCmd = SW_SHOWMAXIMIZED;
            SetWindowPlacement(viewer, &placement);
        }
    }
}

void CCasmiraDlg::OnAppAbout()
{
    CAboutDlg about(this);
    about.DoModal();
}

bool CCasmiraDlg::OnAppExit()
{
    return m_commands.OnAppExit();
}

void CCasmiraDlg::EndProgram()
{
    // Ends the DoModal call in CCasmiraApp::InitInstance, and with it the program.
    EndDialog(IDCANCEL);
}

// The answer of a question box of the given MB_ type and result: Yes only
// for IDYES; Cancel only where the box has a Cancel button; No otherwise.
static Answer AnswerOfBox(UINT type, int result)
{
    if (result == IDYES)
        return Answer::Yes;
    // Escape and the close box end a Yes/No box with IDCANCEL under Wine, a
    // button it does not have: that is No, never a Yes.
    if ((type & MB_TYPEMASK) != MB_YESNOCANCEL)
        return Answer::No;
    // In a three-button box any other result is Cancel, including the 0 that MessageBox returns
    // when it fails.
    return result == IDNO ? Answer::No : Answer::Cancel;
}

Answer CCasmiraDlg::Ask(unsigned questionId, const std::string& path)
{
    // The texts as stored, quote marks included; only the save question
    // names the file.
    CString text = AfxLoadString(questionId);
    UINT type = MB_YESNO | MB_ICONEXCLAMATION;
    if (questionId == IDS_ASK_SAVE_FILE || questionId == IDS_ASK_SAVE_PROJECT) {
        // Replaced rather than formatted, so a percent sign in the path stays as it is.
        text.Replace("%s", path.c_str());
        // These two questions are the ones that can be answered with Cancel.
        type = MB_YESNOCANCEL | MB_ICONEXCLAMATION;
    } else if (questionId == IDS_ASK_REMOVE_RECORDS) {
        type = MB_YESNO | MB_ICONQUESTION;
    }
    return AnswerOfBox(type, MessageBox(text, "Quintaro", type));
}

std::string CCasmiraDlg::AskOpenPath(const std::string& filter)
{
    return RunFileDialog(m_hWnd, {false, filter, "", ""});
}

std::string CCasmiraDlg::AskSavePath(const std::string& extension, const std::string& name)
{
    return RunFileDialog(m_hWnd, {true, BuildFileFilter(extension), extension, name});
}

// *type is written only after OK; on false the caller's value is untouched.
bool CCasmiraDlg::ChooseNewType(bool serviceMode, int* type)
{
    CNewDlg dlg(serviceMode, this);
    if (dlg.DoModal() != IDOK)
        return false;
    *type = dlg.GetSelectedType();
    return true;
}

bool CCasmiraDlg::AskServiceCode()
{
    CServicePasswordDlg dlg(this);
    return dlg.DoModal() == IDOK;
}

// Both parts ask the table for its state anew, so call this after the table or the service mode
// has changed.
void CCasmiraDlg::Refresh()
{
    UpdateMenu();
    UpdateToolBar();
}

void CCasmiraDlg::BuildMemberList(int type)
{
    if (CEcrDevice* device = GetCurrentEcr())
        device->GetRecordMembers(type, true);
}

void CCasmiraDlg::EditSettings()
{
    EditEcrSettings();
    m_statusBar.UpdatePanes();
}

void CCasmiraDlg::EditAttributes(int mask, CFieldAttrList* list)
{
    EditRecordAttributes(mask, list);
}

void CCasmiraDlg::OnClose()
{
    // Only the close box writes the devices and ports back, and only when
    // the exit goes ahead.
    if (OnAppExit())
        GetFrameDevices().Save();
}

void CCasmiraDlg::OnMenuSelect()
{
    // There is no bar when UpdateMenu could not load one.
    HMENU bar = GetMenu();
    if (bar)
        ApplyItemStates(bar, MenuSelectStates(GetFrameTable().GetState()));
}

BOOL CCasmiraDlg::OnCommand(UINT id, UINT code)
{
    // A command never runs inside another one's question: the keys the
    // Records window hands on and commands posted before the question
    // began arrive here while the window is disabled.
    if (AfxQuestionStands())
        return TRUE;
    switch (id) {
    case ID_HELP_CONTENTS:
    case ID_HELP:   // the standard Help command (F1 in dialogs without WM_HELP)
        WinHelp(0, 0);
        return TRUE;
    case ID_APP_ABOUT:
        OnAppAbout();
        return TRUE;
    default:
        // FALSE means that neither this window nor m_commands handled the id.
        return m_commands.OnCommand(id) ? TRUE : FALSE;
    }
}

void CCasmiraDlg::PaintIconic()
{
    PAINTSTRUCT ps;
    // BeginPaint marks the window as painted; without it WM_PAINT would keep coming.
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT r;
    GetClientRect(&r);
    int cx = GetSystemMetrics(SM_CXICON);
    int cy = GetSystemMetrics(SM_CYICON);
    // Adding 1 rounds an odd gap up: a client width of 37 with a 32-pixel icon gives (37 - 32 + 1)
    // / 2 = 3.
    DrawIcon(dc, (r.right - r.left - cx + 1) / 2, (r.bottom - r.top - cy + 1) / 2, m_hIcon);
    EndPaint(m_hWnd, &ps);
}

LRESULT CCasmiraDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    // wParam is the position; lParam is null, which keeps the range, or points to the two ints of
    // a new range. The pointer must still be valid when the message is handled, so a sender with a
    // local array has to use SendMessage, not PostMessage. The new range is set before the
    // position that refers to it.
    case WM_CASMIRA_PROGRESS: {
        const int* range = reinterpret_cast<const int*>(lParam);
        if (range)
            m_statusBar.SetProgressRange(range[0], range[1]);
        m_statusBar.SetProgressPos(static_cast<int>(wParam));
        ::SetFocus(m_hWnd);
        return 0;
    }
    // wParam is the pane and lParam an integer, not a pointer to text.
    case WM_CASMIRA_STATUSTEXT:
        m_statusBar.SetPaneText(static_cast<UINT>(wParam), static_cast<int>(lParam));
        ::SetFocus(m_hWnd);
        return 0;
    case WM_CASMIRA_ERROR:
        // RC_OK is filtered out because ShowError would show its success box for it.
        if (static_cast<ResultCode>(wParam) != RC_OK)
            ShowError(static_cast<ResultCode>(wParam));
        return 0;
    case WM_MENUSELECT:
        OnMenuSelect();
        break;   // and the default processing
    case WM_KEYDOWN:
        if (wParam == VK_INSERT) {
            // Sent as WM_COMMAND so that the key passes the same question check in OnCommand as a
            // menu choice.
            SendMessage(WM_COMMAND, MAKEWPARAM(ID_RECORD_INSERT, 0), 0);
            return 0;
        }
        if (wParam == VK_DELETE) {
            SendMessage(WM_COMMAND, MAKEWPARAM(ID_RECORD_DELETE_SELECTED, 0), 0);
            return 0;
        }
        break;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of a system command itself, so they are masked off:
        // 0x0013 becomes 0x0010.
        if ((wParam & 0xFFF0) == IDM_ABOUTBOX) {   // ids 16 to 31
            // System commands do not pass through OnCommand, so the check is made here as well.
            if (AfxQuestionStands())
                return 0;
            CAboutDlg about(this);
            about.DoModal();
            return 0;
        }
        break;
    case WM_HELP:
        WinHelp(0, 0);
        return TRUE;
    case WM_CLOSE:
        if (!AfxQuestionStands())
            OnClose();
        // The default processing is skipped, so the close box can end the window only by way of
        // OnClose.
        return 0;
    case WM_PAINT:
        if (IsIconic()) {
            PaintIconic();
            return 0;
        }
        break;
    case WM_QUERYDRAGICON:
        return reinterpret_cast<LRESULT>(m_hIcon);
    case WM_SIZE:
        LayoutBars();
        break;
    case WM_DESTROY:
        // The window destroys its menu bar with itself.
        if (::GetMenu(m_hWnd) == m_menu.m_hMenu)
            m_menu.Detach();
        break;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}
