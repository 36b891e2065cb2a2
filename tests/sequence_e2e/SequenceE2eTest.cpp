// Random sequences of what a user can do with the program's windows: the
// main window's menu commands, the Records window (its keys, rows, column
// headings and close box), the record dialogs (their buttons, fields, close
// box and Escape) and the answers to every question, file dialog and modal
// dialog that stands (Yes, No, Cancel, Escape, the close box), including
// actions on the program's other windows while a question stands.
//
// Message boxes are the system's own, answered from a thread timer while
// their loop runs; the program's modal dialogs are answered the same way
// from their own loop; the file dialogs are answered by the file-dialog
// hook, which stands in for the system's dialog: its owner disabled and the
// messages of the other windows dispatched while it "stands". An action
// goes only where real input could: the window and control visible and
// enabled, up to the top-level window. Anything else is skipped and counted.
//
// After every step: the main window lives, the record dialog shows a record
// of the table (or none), the Records window lists the table's keys, keys
// are unique, and no record left but through a Yes to the remove or replace
// question or a load. At the end the table is saved, opened again and must
// hold the same keys.
//
// CASMIRA_SEQ_SEED (default 1) and CASMIRA_SEQ_STEPS (default 300) choose
// the run; CASMIRA_SEQ_TRACE=1 prints every step as it goes (a run that
// dies without a word, on a stack overflow, still leaves them). Without it
// a failing run prints its seed and every step taken at its end.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "app/win/FileDialogs.h"
#include "params/TextLogo/TextLogoSet.h"
#include "records/EditedTable.h"
#include "records/TableFactory.h"
#include "records/win/RecordDlg.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/SharedDialogs.h"
#include "tables/Dept/DeptTable.h"
#include "tables/Plu/PluTable.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

unsigned long EnvNumber(const char* name, unsigned long fallback)
{
    const char* v = std::getenv(name);
    if (!v || !*v)
        return fallback;
    char* end = nullptr;
    const unsigned long n = std::strtoul(v, &end, 10);
    return end && *end == 0 ? n : fallback;
}

// Real input reaches a window only when it and every window above it up to
// its top-level window are visible and enabled.
bool Reachable(HWND w)
{
    if (!w || !IsWindow(w) || !IsWindowVisible(w))
        return false;
    for (HWND h = w; h; h = (GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD) ? GetParent(h) : nullptr)
        if (!IsWindowEnabled(h))
            return false;
    return true;
}

std::string ClassOf(HWND w)
{
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    return cls;
}

BOOL CALLBACK CollectWindow(HWND w, LPARAM out)
{
    reinterpret_cast<std::vector<HWND>*>(out)->push_back(w);
    return TRUE;
}

std::vector<HWND> Children(HWND parent)
{
    std::vector<HWND> found;
    EnumChildWindows(parent, &CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<HWND> ThreadWindows()
{
    std::vector<HWND> found;
    EnumThreadWindows(GetCurrentThreadId(), &CollectWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

bool IsPushButton(HWND w)
{
    if (ClassOf(w) != "Button")
        return false;
    const LONG_PTR kind = GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
}

bool IsCheckButton(HWND w)
{
    if (ClassOf(w) != "Button")
        return false;
    const LONG_PTR kind = GetWindowLongPtrA(w, GWL_STYLE) & BS_TYPEMASK;
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
           kind == BS_AUTORADIOBUTTON || kind == BS_3STATE || kind == BS_AUTO3STATE;
}

// Something that stands and waits for the user: a message box, one of the
// program's modal dialogs, or a file dialog.
struct Standing {
    enum Kind { Box, Dialog, Files } kind;
    int id = 0;               // which entry
    HWND wnd = nullptr;       // the box or dialog once found
    HWND owner = nullptr;
    UINT type = 0;            // a box's MB_ type
    std::string what;         // for the step log
    bool busy = false;        // its tick is acting
    bool acted = false;       // the actions on other windows were tried
    int answers = 0;          // answers given
    int ticks = 0;            // ticks since the last answer
};

class SequenceRun;
SequenceRun* g_run = nullptr;

class SequenceRun : public e2e::ParamTableRoadTest {
protected:
    SequenceRun() : ParamTableRoadTest("casmira-sequence-e2e", "CASMIRA_SEQUENCE_DUMP") {}

    void SetUp() override
    {
        ParamTableRoadTest::SetUp();
        m_seed = static_cast<uint32_t>(EnvNumber("CASMIRA_SEQ_SEED", 1));
        m_steps = static_cast<int>(EnvNumber("CASMIRA_SEQ_STEPS", 300));
        m_trace = EnvNumber("CASMIRA_SEQ_TRACE", 0) != 0;
        m_rng.seed(m_seed);
        m_removeText = AfxLoadString(IDS_ASK_REMOVE_RECORDS).str();
        m_saveText = AfxLoadString(IDS_ASK_SAVE_FILE).str();
        const size_t cut = m_saveText.find("%s");
        if (cut != std::string::npos)
            m_saveText = m_saveText.substr(0, cut);
        m_scripted = true;
        MakeFiles();
        m_scripted = false;
        g_run = this;
        m_oldBoxes = AfxSetMessageBoxHook(
            [this](HWND owner, const char* text, const char* caption, UINT type) { return OnBox(owner, text, caption, type); });
        m_oldFiles = SetFileDialogHook([this](HWND owner, const FileDialogRequest& r) { return OnFiles(owner, r); });
        m_oldCrash = SetUnhandledExceptionFilter(&OnCrash);
        m_timer = SetTimer(nullptr, 0, 10, &Tick);
    }
    void TearDown() override
    {
        m_scripted = true;
        KillTimer(nullptr, m_timer);
        ParamTableRoadTest::TearDown();
        SetUnhandledExceptionFilter(m_oldCrash);
        SetFileDialogHook(m_oldFiles);
        AfxSetMessageBoxHook(m_oldBoxes);
        g_run = nullptr;
    }

    // ---- the files the run starts from ----

    void MakeFile(int type, const char* name, const std::function<void(CEditedTable&)>& fill)
    {
        const std::string path = Path(name);
        DeleteFileA(path.c_str());
        ASSERT_EQ(0, CreateTable(static_cast<uint32_t>(type))) << name;
        CEditedTable* table = GetCurrentTable();
        fill(*table);
        EXPECT_EQ(RC_OK, table->SaveFileAs(path, 0)) << name;
        CloseCurrentTable();
        m_dlg->UpdateMenu();
        m_openable.push_back(path);
    }
    static void AddRecords(CEditedTable& t, const std::vector<uint32_t>& keys,
                           const std::function<void(CRecord*, uint32_t)>& fill)
    {
        for (uint32_t key : keys) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, t.CreateRecords(1, &r));
            ASSERT_EQ(RC_OK, r->SetKey(key));
            fill(r, key);
            ASSERT_TRUE(t.InsertSorted(r, 0));
        }
    }
    void MakeFiles()
    {
        MakeFile(TT_DEPT, "shop.dpt", [](CEditedTable& t) {
            AddRecords(t, {1, 2, 3, 5, 8, 13}, [](CRecord* r, uint32_t key) {
                r->AsMemberRecord()->SetText(DPT_TEXT, "DEPT " + std::to_string(key));
            });
        });
        MakeFile(TT_PLU, "goods.plu", [](CEditedTable& t) {
            AddRecords(t, {10, 11, 20, 64, 100}, [](CRecord* r, uint32_t key) {
                r->AsMemberRecord()->SetText(PLU_TEXT, "ITEM " + std::to_string(key));
                r->AsMemberRecord()->SetNumber(PLU_PRICE1, key * 1000);
            });
        });
        MakeFile(TT_PROG_MODE, "flags.pmp", [](CEditedTable& t) {
            t.GetAt(0)->AsMemberRecord()->SetText(12, "MY SHOP");   // the shop's name
        });
        MakeFile(TT_TEXT_LOGO, "text.lgo", [](CEditedTable& t) {
            t.GetAt(0)->AsMemberRecord()->SetText(TLG_TOP_LINE1, "WELCOME");
        });
        MakeFile(TT_DEPT_REPORT, "sales.dpr", [](CEditedTable& t) {
            AddRecords(t, {1, 2, 4}, [](CRecord*, uint32_t) {});
        });
    }

    // ---- the step log ----

    void Log(const std::string& line)
    {
        std::string text = std::string(2 * m_standing.size(), ' ') + line;
        if (m_trace) {
            std::printf("%s\n", text.c_str());
            std::fflush(stdout);
        }
        m_log.push_back(std::move(text));
    }
    void Skip(const std::string& what)
    {
        ++m_skipped;
        Log("skipped: " + what);
    }
    std::string Replay() const
    {
        std::string text = "replay: CASMIRA_SEQ_SEED=" + std::to_string(m_seed) +
                           " CASMIRA_SEQ_STEPS=" + std::to_string(m_steps) + "\n";
        for (const std::string& line : m_log)
            text += line + "\n";
        return text;
    }
    static LONG WINAPI OnCrash(EXCEPTION_POINTERS* e)
    {
        if (g_run) {
            // With the trace on, the steps are above already.
            std::fprintf(stderr, "\nexception 0x%08lx in the sequence run, seed %u\n%s",
                         static_cast<unsigned long>(e->ExceptionRecord->ExceptionCode), g_run->m_seed,
                         g_run->m_trace ? "" : g_run->Replay().c_str());
            std::fflush(stderr);
        }
        return EXCEPTION_EXECUTE_HANDLER;
    }

    int Pick(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool Chance(int percent) { return Pick(100) < percent; }
    template <class T>
    const T& OneOf(const std::vector<T>& v) { return v[static_cast<size_t>(Pick(static_cast<int>(v.size())))]; }

    // ---- the program's windows ----

    HWND Main() const { return m_dlg ? m_dlg->m_hWnd : nullptr; }
    CEditedTable* Current() const { return IsTableOpen() ? GetCurrentTable() : nullptr; }
    HWND RecordsWnd() const
    {
        CEditedTable* t = Current();
        HWND w = t ? static_cast<HWND>(t->GetTableWindow()) : nullptr;
        return w && w != Main() && IsWindow(w) ? w : nullptr;
    }
    CRecordDlg* EditorDlg() const
    {
        CEditedTable* t = Current();
        auto* dlg = t ? dynamic_cast<CRecordDlg*>(t->GetEditor()) : nullptr;
        return dlg && dlg->m_hWnd && IsWindow(dlg->m_hWnd) ? dlg : nullptr;
    }
    std::vector<uint32_t> Keys() const
    {
        std::vector<uint32_t> keys;
        CEditedTable* t = Current();
        for (int i = 0; t && i < t->GetRecordCount(); ++i)
            keys.push_back(t->GetAt(i)->GetKey());
        return keys;
    }

    // The messages of the thread, as the program's own loop takes them
    // (framework: its pre-translation first) or as a system dialog does.
    void Pump(bool framework = true)
    {
        MSG msg;
        for (int i = 0; i < 2000 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            if (framework && AfxPreTranslateMessage(&msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    // ---- the actions ----

    struct MenuItem {
        UINT id;
        const char* name;
    };
    // The menu as the user opens it, then one of the commands it offers.
    bool RandomMenuCommand()
    {
        static const std::vector<MenuItem> items = {
            {ID_FILE_NEW, "File > New"},
            {ID_FILE_OPEN, "File > Open"},
            {ID_FILE_SAVE, "File > Save"},
            {ID_FILE_SAVE_AS, "File > Save As"},
            {ID_FILE_CLOSE, "File > Close"},
            {ID_RECORD_INSERT, "Record > Insert"},
            {ID_RECORD_DELETE_SELECTED, "Record > Delete > Selected"},
            {ID_RECORD_DELETE_RANGE, "Record > Delete > Range"},
            {ID_RECORD_EDIT, "Record > Edit"},
            {ID_RECORD_RECALCULATE, "Record > Recalculate prices"},
            {ID_RECORD_ATTRIBUTES, "Record > Attributes"},
        };
        HWND main = Main();
        if (!Reachable(main)) {
            Skip("menu (main window disabled)");
            return false;
        }
        m_dlg->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(GetMenu(main)));
        std::vector<MenuItem> offered;
        for (const MenuItem& item : items) {
            const UINT state = GetMenuState(GetMenu(main), item.id, MF_BYCOMMAND);
            if (state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED)))
                offered.push_back(item);
        }
        if (offered.empty()) {
            Skip("menu (nothing offered)");
            return false;
        }
        const MenuItem& item = OneOf(offered);
        Log(std::string("menu ") + item.name);
        if (item.id == ID_FILE_NEW || item.id == ID_FILE_OPEN)
            m_reload = true;
        SendMessageA(main, WM_COMMAND, MAKEWPARAM(item.id, 0), 0);
        return true;
    }

    // A key pressed in a window: posted, as the keyboard gives it.
    void PostKey(HWND w, UINT vk)
    {
        PostMessageA(w, WM_KEYDOWN, vk, 1);
        PostMessageA(w, WM_KEYUP, vk, static_cast<LPARAM>(0xC0000001u));
    }

    // A click (code NM_CLICK or NM_DBLCLK) on a row of a list view, or on
    // its empty space (row -1): the row alone selected, then what the list
    // tells its dialog.
    static void ClickRow(HWND list, int row, UINT code)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        if (row >= 0) {
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        }
        NMITEMACTIVATE n = {};
        n.hdr.hwndFrom = list;
        n.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
        n.hdr.code = code;
        n.iItem = row;
        SendMessageA(GetParent(list), WM_NOTIFY, n.hdr.idFrom, reinterpret_cast<LPARAM>(&n));
    }

    bool RecordsAction()
    {
        HWND records = RecordsWnd();
        HWND list = records ? GetDlgItem(records, IDC_RECORD_LIST) : nullptr;
        if (!records || !IsWindowVisible(records)) {
            Skip("Records window (none shown)");
            return false;
        }
        if (!Reachable(list)) {
            Skip("Records window (disabled)");
            return false;
        }
        const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        switch (Pick(8)) {
        case 0:
            Log("Records: Insert key");
            SetFocus(list);
            PostKey(list, VK_INSERT);
            break;
        case 1:
            Log("Records: Delete key");
            SetFocus(list);
            PostKey(list, VK_DELETE);
            break;
        case 2:
            Log("Records: Return key");
            SetFocus(list);
            PostKey(list, VK_RETURN);
            break;
        case 3:
            Log("Records: close box");
            PostMessageA(records, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case 4:
        case 5: {
            const int row = rows > 0 && Chance(85) ? Pick(rows) : -1;
            const bool twice = Pick(2) == 0;
            Log(std::string("Records: ") + (twice ? "double click" : "click") + " on row " + std::to_string(row));
            SetFocus(list);
            ClickRow(list, row, twice ? NM_DBLCLK : NM_CLICK);
            break;
        }
        case 6: {
            HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
            const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
            if (columns <= 0) {
                Skip("Records: heading (none)");
                return false;
            }
            const int c = Pick(columns);
            Log("Records: click on heading " + std::to_string(c));
            NMLISTVIEW n = {};
            n.hdr.hwndFrom = list;
            n.hdr.idFrom = IDC_RECORD_LIST;
            n.hdr.code = LVN_COLUMNCLICK;
            n.iItem = -1;
            n.iSubItem = c;
            SendMessageA(records, WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&n));
            break;
        }
        default:
            Log("Records: Escape key");
            SetFocus(list);
            PostKey(list, VK_ESCAPE);
            break;
        }
        return true;
    }

    // What is typed into a field.
    std::string RandomText()
    {
        const std::vector<uint32_t> keys = Keys();
        if (!keys.empty() && Chance(25))
            return std::to_string(OneOf(keys));   // a key the table holds
        switch (Pick(9)) {
        case 0: return "";
        case 1: return std::to_string(Pick(10));
        case 2: return std::to_string(Pick(1000));
        case 3: return std::string(static_cast<size_t>(21 + Pick(20)), 'W');
        case 4: return "abc";
        case 5: return "-5";
        case 6: return "99999999999";
        case 7: return "25:99";
        default: return std::to_string(keys.empty() ? 1 : keys.back() + 1);   // a key after the last
        }
    }

    // A random action on a dialog: a button, a field, a tab, the close box
    // or a key.
    bool DialogAction(HWND dlg, const std::string& name)
    {
        if (!dlg || !IsWindowVisible(dlg)) {
            Skip(name + " (not shown)");
            return false;
        }
        if (!Reachable(dlg)) {
            Skip(name + " (disabled)");
            return false;
        }
        std::vector<HWND> buttons, checks, edits, tabs;
        for (HWND c : Children(dlg)) {
            if (!Reachable(c))
                continue;
            if (IsPushButton(c))
                buttons.push_back(c);
            else if (IsCheckButton(c))
                checks.push_back(c);
            else if (ClassOf(c) == "Edit")
                edits.push_back(c);
            else if (ClassOf(c) == WC_TABCONTROLA)
                tabs.push_back(c);
        }
        switch (Pick(10)) {
        case 0:
        case 1:
        case 2: {
            if (buttons.empty())
                break;
            HWND b = OneOf(buttons);
            const int id = GetDlgCtrlID(b);
            Log(name + ": button " + std::to_string(id) + " \"" + guitest::Text(b) + "\"");
            SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
            return true;
        }
        case 3:
        case 4:
        case 5: {
            if (edits.empty())
                break;
            HWND e = OneOf(edits);
            const std::string text = RandomText();
            Log(name + ": field " + std::to_string(GetDlgCtrlID(e)) + " typed \"" + text + "\"");
            guitest::Retype(e, text);
            return true;
        }
        case 6: {
            if (checks.empty())
                break;
            HWND c = OneOf(checks);
            Log(name + ": check " + std::to_string(GetDlgCtrlID(c)));
            SendMessageA(c, BM_CLICK, 0, 0);
            return true;
        }
        case 7: {
            if (tabs.empty())
                break;
            HWND t = OneOf(tabs);
            const int count = static_cast<int>(SendMessageA(t, TCM_GETITEMCOUNT, 0, 0));
            if (count <= 0)
                break;
            const int page = Pick(count);
            Log(name + ": tab " + std::to_string(page));
            e2e::ClickTab(t, page);
            return true;
        }
        case 8:
            Log(name + ": close box");
            PostMessageA(dlg, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        default:
            break;
        }
        Log(name + ": Escape key");
        HWND focus = GetFocus();
        PostKey(focus && IsChild(dlg, focus) ? focus : dlg, VK_ESCAPE);
        return true;
    }
    bool EditorAction()
    {
        CRecordDlg* dlg = EditorDlg();
        if (!dlg) {
            Skip("record dialog (none)");
            return false;
        }
        return DialogAction(dlg->m_hWnd, "record dialog");
    }

    // One action of the user on any window of the program.
    void AnyAction()
    {
        // Among the windows on the screen: the main window's menu, the
        // Records window, the record dialog.
        HWND records = RecordsWnd();
        CRecordDlg* editor = EditorDlg();
        const int menuWeight = 3;
        const int recordsWeight = records && IsWindowVisible(records) ? 3 : 0;
        const int editorWeight = editor && IsWindowVisible(editor->m_hWnd) ? 4 : 0;
        const int kind = Pick(menuWeight + recordsWeight + editorWeight);
        if (kind < menuWeight)
            RandomMenuCommand();
        else if (kind < menuWeight + recordsWeight)
            RecordsAction();
        else
            EditorAction();
    }
    // While a question stands: sometimes the user tries the other windows.
    void ActionsAside()
    {
        if (m_standing.size() > 2)
            return;
        const int n = Chance(50) ? 0 : 1 + Pick(2);
        for (int i = 0; i < n; ++i)
            AnyAction();
    }

    // ---- the answers ----

    int OnBox(HWND owner, const char* text, const char* caption, UINT type)
    {
        const std::string t = text ? text : "";
        const UINT buttons = type & MB_TYPEMASK;
        if (t.rfind(m_saveText, 0) == 0)
            m_reload = true;
        if (m_scripted)
            return buttons == MB_OK ? IDOK : IDNO;
        Standing s;
        s.kind = Standing::Box;
        s.owner = owner;
        s.type = type;
        s.what = "box \"" + t + "\"";
        Log(s.what);
        const int id = Push(s);
        const int result = MessageBoxA(owner, text, caption, type);
        Pop(id);
        Log("box answered " + std::to_string(result));
        if (result == IDYES && t == m_removeText)
            m_reload = true;   // the records it removes are not known here
        return result;
    }

    std::string OnFiles(HWND owner, const FileDialogRequest& r)
    {
        if (m_scripted)
            return m_file;
        Standing s;
        s.kind = Standing::Files;
        s.owner = owner;
        s.what = r.save ? "save dialog" : "open dialog";
        Log(s.what);
        const int id = Push(s);
        // The system's dialog disables its owner and runs its own loop.
        const bool wasEnabled = owner && IsWindowEnabled(owner);
        if (wasEnabled)
            EnableWindow(owner, FALSE);
        ActionsAside();
        Pump(false);
        if (wasEnabled)
            EnableWindow(owner, TRUE);
        std::string path;
        const int choice = Pick(10);
        if (choice < 2) {
            path = "";
        } else if (r.save) {
            if (choice < 3 && !m_saved.empty())
                path = OneOf(m_saved);   // over a file saved before (its replace question answered Yes)
            else
                path = Path(("saved" + std::to_string(++m_saveCount) + "." + r.extension).c_str());
        } else {
            std::vector<std::string> files = m_openable;
            files.insert(files.end(), m_saved.begin(), m_saved.end());
            path = OneOf(files);
        }
        Pop(id);
        Log(std::string("file dialog answered \"") + path + "\"");
        if (r.save && !path.empty() &&
            std::find(m_saved.begin(), m_saved.end(), path) == m_saved.end())
            m_saved.push_back(path);
        return path;
    }

    void OnDialog(CDialog* d) override
    {
        if (!d->IsModal())
            return;   // the record dialogs and the Records window
        if (m_scripted) {
            guitest::Click(*d, d->GetTemplateId() == IDD_RANGE ? IDOK : IDCANCEL);
            return;
        }
        Standing s;
        s.kind = Standing::Dialog;
        s.wnd = d->m_hWnd;
        s.what = "dialog " + std::to_string(d->GetTemplateId()) + " \"" + guitest::Text(d->m_hWnd) + "\"";
        Log(s.what);
        Push(s);
    }

    int Push(Standing s)
    {
        s.id = ++m_standingIds;
        m_standing.push_back(s);
        return s.id;
    }
    // An entry ends, with the dialogs above it that ended before.
    void Pop(int id)
    {
        for (size_t i = 0; i < m_standing.size(); ++i) {
            if (m_standing[i].id == id) {
                m_standing.erase(m_standing.begin() + static_cast<long>(i), m_standing.end());
                return;
            }
        }
    }

    // The system's message box of this thread not yet taken by another
    // entry.
    HWND FindBox()
    {
        for (HWND w : ThreadWindows()) {
            if (ClassOf(w) != "#32770" || !IsWindowVisible(w) || CWnd::FromHandlePermanent(w))
                continue;
            bool taken = false;
            for (const Standing& s : m_standing)
                taken = taken || s.wnd == w;
            if (!taken)
                return w;
        }
        return nullptr;
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (g_run)
            g_run->OnTick();
    }
    void OnTick()
    {
        // Dialogs that ended leave the top.
        while (!m_standing.empty() && m_standing.back().kind == Standing::Dialog &&
               (!IsWindow(m_standing.back().wnd) ||
                (m_standing.back().answers > 0 && !IsWindowVisible(m_standing.back().wnd))))
            m_standing.pop_back();
        if (m_standing.empty())
            return;
        const size_t at = m_standing.size() - 1;
        Standing& top = m_standing[at];
        if (top.busy || top.kind == Standing::Files)
            return;
        if (top.kind == Standing::Box && !top.wnd)
            top.wnd = FindBox();
        if (!top.wnd || !IsWindowVisible(top.wnd))
            return;
        if (top.answers > 0 && ++top.ticks < 20)
            return;   // the answer is on its way
        top.busy = true;
        if (!top.acted) {
            top.acted = true;
            ActionsAside();
        }
        // The actions may have ended it, or stacked another above it.
        if (at < m_standing.size() && m_standing[at].wnd && IsWindow(m_standing[at].wnd)) {
            Standing& s = m_standing[at];
            Answer(s);
            s.ticks = 0;
            ++s.answers;
        }
        if (at < m_standing.size())
            m_standing[at].busy = false;
    }

    void Answer(const Standing& s)
    {
        HWND w = s.wnd;
        std::vector<HWND> buttons;
        for (HWND c : Children(w))
            if (IsPushButton(c) && Reachable(c))
                buttons.push_back(c);
        if (s.kind == Standing::Dialog && s.answers < 3)
            FillDialog(w);
        // After a few answers that did not end it, the way out.
        const int choice = s.answers >= 4 ? 2 : Pick(6);
        if (choice < 3 && !buttons.empty() && s.answers < 4) {
            HWND b = OneOf(buttons);
            const int id = GetDlgCtrlID(b);
            Log("answer: button " + std::to_string(id) + " \"" + guitest::Text(b) + "\"");
            auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(w));
            if (d && d->GetTemplateId() == IDD_REPLACE_RECORD && (id == IDOK || id == IDC_REPLACE_YES_TO_ALL))
                ++m_replaced;   // the record of that key goes
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b));
        } else if (choice < 5) {
            Log("answer: Escape key");
            HWND focus = GetFocus();
            PostKey(focus && (focus == w || IsChild(w, focus)) ? focus : w, VK_ESCAPE);
        } else {
            Log("answer: close box");
            PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
    }

    // The fields of a modal dialog before its answer: the New dialog's row,
    // the range's record ids, the conversion rate.
    void FillDialog(HWND w)
    {
        auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(w));
        if (!d)
            return;
        const UINT id = d->GetTemplateId();
        if (id == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(w, IDC_NEW_LIST);
            // Any table the list offers.
            const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            const int at = count > 0 ? Pick(count) : -1;
            Log("New: row " + std::to_string(at) + " \"" + (at >= 0 ? guitest::ListCell(list, at, 0) : "") + "\"");
            if (at >= 0)
                ClickRow(list, at, NM_CLICK);
        } else if (id == IDD_RANGE) {
            if (Chance(30))
                return;   // its defaults: every record
            const std::string first = RandomText(), last = RandomText();
            Log("Range: \"" + first + "\" to \"" + last + "\"");
            guitest::Retype(GetDlgItem(w, IDC_FIRST_ID), first);
            guitest::Retype(GetDlgItem(w, IDC_LAST_ID), last);
        } else if (id == IDD_CONVERSION_RATE) {
            static const std::vector<std::string> rates = {"2", "0", "abc", "1.5", "", "10000"};
            const std::string& rate = OneOf(rates);
            Log("Rate: \"" + rate + "\"");
            guitest::Retype(GetDlgItem(w, IDC_RATE), rate);
        }
    }

    // ---- the checks ----

    // Fails with the replay when the program is not as it must be.
    void Check(const char* when)
    {
        const std::string at = std::string(" (") + when + ")";
        if (!Main() || !IsWindow(Main())) {
            ADD_FAILURE() << "the main window is gone" << at;
            m_failed = true;
            return;
        }
        CEditedTable* t = Current();
        const std::vector<uint32_t> keys = Keys();
        for (size_t i = 1; i < keys.size(); ++i) {
            if (keys[i - 1] >= keys[i]) {
                ADD_FAILURE() << "keys not unique and ascending: " << keys[i - 1] << " then " << keys[i] << at;
                m_failed = true;
            }
        }
        if (CRecordDlg* dlg = EditorDlg()) {
            CRecord* shown = dlg->GetCurrentRecord();
            bool held = !shown;
            for (int i = 0; t && shown && i < t->GetRecordCount(); ++i)
                held = held || t->GetAt(i) == shown;
            if (!held && IsWindowVisible(dlg->m_hWnd)) {
                ADD_FAILURE() << "the record dialog shows a record the table does not hold" << at;
                m_failed = true;
            }
        }
        if (!t) {
            // No table: no window of a table stays on the screen.
            for (HWND w : ThreadWindows()) {
                if (w == Main() || !IsWindowVisible(w) || !CWnd::FromHandlePermanent(w))
                    continue;
                if (auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(w)); d && d->IsModal())
                    continue;
                ADD_FAILURE() << "a window of a closed table is still shown: \"" << guitest::Text(w) << "\"" << at;
                m_failed = true;
            }
        }
        if (HWND records = RecordsWnd(); records && IsWindowVisible(records)) {
            HWND list = GetDlgItem(records, IDC_RECORD_LIST);
            std::set<uint32_t> rows;
            const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            for (int i = 0; i < count; ++i)
                rows.insert(static_cast<uint32_t>(std::strtoul(guitest::ListCell(list, i, 0).c_str(), nullptr, 10)));
            const std::set<uint32_t> held(keys.begin(), keys.end());
            if (rows != held || count != static_cast<int>(keys.size())) {
                ADD_FAILURE() << "the Records window lists " << count << " rows, the table holds " << keys.size()
                              << " records" << at;
                m_failed = true;
            }
        }
        // Records leave only through a Yes to the remove or replace question
        // or a load.
        const int now = static_cast<int>(keys.size());
        if (t != m_table || m_reload) {
            m_table = t;
            m_reload = false;
        } else if (now + m_replaced < m_count) {
            ADD_FAILURE() << "records were lost: " << m_count << " before, " << now << " now, " << m_replaced
                          << " replaced" << at;
            m_failed = true;
        }
        m_count = now;
        m_replaced = 0;
    }

    // One step at the top: an action, its messages, the checks.
    void Step(int n)
    {
        m_standing.clear();   // nothing stands between the steps
        Log("step " + std::to_string(n) + ":");
        AnyAction();
        Pump();
        Check(("step " + std::to_string(n)).c_str());
    }

    // The end: what was typed is dropped, the table saved, closed and
    // opened again; it holds the same keys.
    void SaveAndReopen()
    {
        m_scripted = true;
        Pump();
        if (CRecordDlg* dlg = EditorDlg(); dlg && IsWindowVisible(dlg->m_hWnd))
            guitest::Click(*dlg, IDCANCEL);
        Pump();
        CEditedTable* t = Current();
        if (!t || t->IsReport() || !RecordsWnd())
            return;
        const std::vector<uint32_t> keys = Keys();
        const int type = static_cast<int>(t->GetType());
        m_file = Path(("final." + t->GetDefaultExt()).c_str());
        DeleteFileA(m_file.c_str());
        Log("end: Save As " + m_file);
        Command(ID_FILE_SAVE_AS);
        Pump();
        ASSERT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str())) << "the table was not saved";
        Command(ID_FILE_CLOSE);
        Pump();
        ASSERT_EQ(nullptr, Current());
        Command(ID_FILE_OPEN);
        Pump();
        ASSERT_NE(nullptr, Current()) << "the saved file does not open";
        EXPECT_EQ(type, static_cast<int>(Current()->GetType()));
        EXPECT_EQ(keys, Keys()) << "the saved file holds other records than the table";
    }

    void Run()
    {
        Log("seed " + std::to_string(m_seed) + ", " + std::to_string(m_steps) + " steps");
        // The run starts on the department file.
        m_scripted = true;
        m_file = Path("shop.dpt");
        // The main window on the screen, as the program shows it.
        m_dlg->ShowWindow(SW_SHOW);
        Command(ID_FILE_OPEN);
        m_scripted = false;
        Pump();
        Check("start");
        for (int n = 1; n <= m_steps && !m_failed && !HasFatalFailure(); ++n)
            Step(n);
        if (!m_failed)
            SaveAndReopen();
        std::printf("sequence run: seed %u, %d steps, %d skipped\n", m_seed, m_steps, m_skipped);
        if (HasFailure() && !m_trace)
            std::printf("%s", Replay().c_str());
    }

    uint32_t m_seed = 1;
    int m_steps = 0;
    bool m_trace = false;
    std::mt19937 m_rng;
    std::vector<std::string> m_log;
    int m_skipped = 0;
    bool m_failed = false;
    bool m_scripted = false;
    std::vector<Standing> m_standing;
    int m_standingIds = 0;
    std::vector<std::string> m_openable;   // the files made at the start
    std::vector<std::string> m_saved;      // the files the run saved
    int m_saveCount = 0;
    std::string m_removeText, m_saveText;
    // The model: the table and its record count after the last step.
    CEditedTable* m_table = nullptr;
    int m_count = 0;
    int m_replaced = 0;   // Yes to the replace question since
    bool m_reload = false;
    UINT_PTR m_timer = 0;
    MessageBoxHook m_oldBoxes;
    FileDialogHook m_oldFiles;
    LPTOP_LEVEL_EXCEPTION_FILTER m_oldCrash = nullptr;
};

TEST_F(SequenceRun, RandomStepsKeepTheProgramAndItsRecords)
{
    Run();
}

}  // namespace
