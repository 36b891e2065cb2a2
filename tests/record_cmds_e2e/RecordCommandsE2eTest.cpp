// The record commands as the user meets them: Insert (the menu and the
// key) on the parameter sets and logos, which hold their one record, and
// "Really remove record(s)?" before Record > Delete > Range, shown as the
// system's own message box and answered with Escape, the close box, No or
// Yes. The program's services, main window, tables, dialogs and files are
// all real; the register is the table roads' simulator, which these tests
// do not need to talk to.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "params/GraphLogo/GraphLogoTable.h"
#include "params/TextLogo/TextLogoSet.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/SharedDialogs.h"
#include "tables/Dept/DeptTable.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// How the user ends the real question box.
enum class Reply { Escape, CloseBox, No, Yes };

const char* Name(Reply r)
{
    switch (r) {
    case Reply::Escape: return "Escape";
    case Reply::CloseBox: return "the close box";
    case Reply::No: return "No";
    case Reply::Yes: return "Yes";
    }
    return "";
}

// The system's message box of this thread: a dialog with Yes and No.
BOOL CALLBACK FindQuestion(HWND w, LPARAM out)
{
    char cls[16] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (std::string(cls) == "#32770" && IsWindowVisible(w) && GetDlgItem(w, IDYES) && GetDlgItem(w, IDNO)) {
        *reinterpret_cast<HWND*>(out) = w;
        return FALSE;
    }
    return TRUE;
}

// While it lives, a thread timer answers the question box that shows as the
// user would: the Escape key, the close box, or a click on No or Yes.
class CQuestionAnswerer {
public:
    explicit CQuestionAnswerer(Reply reply)
    {
        Current() = reply;
        Done() = false;
        m_timer = SetTimer(nullptr, 0, 50, &Tick);
    }
    ~CQuestionAnswerer() { KillTimer(nullptr, m_timer); }

private:
    static Reply& Current()
    {
        static Reply reply;
        return reply;
    }
    static bool& Done()
    {
        static bool done;
        return done;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        HWND box = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindQuestion, reinterpret_cast<LPARAM>(&box));
        if (!box || Done())
            return;
        Done() = true;
        switch (Current()) {
        case Reply::Escape: {
            HWND focus = GetFocus();
            HWND target = focus && (focus == box || IsChild(box, focus)) ? focus : box;
            PostMessageA(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
            PostMessageA(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
            break;
        }
        case Reply::CloseBox:
            PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
            break;
        case Reply::No:
        case Reply::Yes: {
            const int id = Current() == Reply::No ? IDNO : IDYES;
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, id)));
            break;
        }
        }
    }
    UINT_PTR m_timer;
};

class RecordCommands : public e2e::ParamTableRoadTest {
protected:
    RecordCommands() : ParamTableRoadTest("casmira-record-cmds-e2e", "CASMIRA_RECORD_CMDS_DUMP") {}

    // "Really remove record(s)?" comes as the system's box, answered by
    // m_reply; every other box as the program's tests answer it.
    void SetUp() override
    {
        ParamTableRoadTest::SetUp();
        m_programBoxes = AfxSetMessageBoxHook([this](HWND owner, const char* text, const char* caption, UINT type) {
            if (std::string(text) != "\"Really remove record(s)?\"")
                return m_programBoxes(owner, text, caption, type);
            m_removeQuestions.push_back(type);
            CQuestionAnswerer answerer(m_reply);
            const int result = MessageBoxA(owner, text, caption, type);
            m_results.push_back(result);
            return result;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(m_programBoxes);
        ParamTableRoadTest::TearDown();
    }
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_RANGE)
            ++m_ranges;
        ParamTableRoadTest::OnDialog(d);
    }

    // A data file of `type` made by the table itself (no dialog shown),
    // `change` applied to its new table first.
    std::string MakeFile(int type, const char* name, const std::function<void(CEditedTable&)>& change)
    {
        const std::string path = Path(name);
        DeleteFileA(path.c_str());
        EXPECT_EQ(0, CreateTable(static_cast<uint32_t>(type)));
        CEditedTable* table = Table();
        if (!table)
            return path;
        change(*table);
        EXPECT_EQ(RC_OK, table->SaveFileAs(path, 0));
        CloseCurrentTable();
        m_dlg->UpdateMenu();
        return path;
    }
    // File > Open of a file; a table of `type` comes up.
    void OpenFile(const std::string& path, int type)
    {
        m_file = path;
        Command(ID_FILE_OPEN);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(type, static_cast<int>(Table()->GetType()));
    }
    // File > Save As `name`: the file's bytes.
    std::string SaveAs(const char* name)
    {
        m_file = Path(name);
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE_AS);
        return e2e::ReadAll(m_file);
    }
    // Record/Insert as the menu shows it when the user opens it: absent
    // (the single-record tables' menu has no Record menu) or grayed.
    bool InsertOffered()
    {
        m_dlg->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), reinterpret_cast<LPARAM>(m_dlg->GetMenu()));
        const UINT state = GetMenuState(m_dlg->GetMenu(), ID_RECORD_INSERT, MF_BYCOMMAND);
        return state != static_cast<UINT>(-1) && !(state & MF_GRAYED);
    }
    void PressInsert()
    {
        m_dlg->SendMessage(WM_KEYDOWN, VK_INSERT, 0x01520001);
        m_dlg->SendMessage(WM_KEYUP, VK_INSERT, 0xC1520001);
    }

    MessageBoxHook m_programBoxes;
    Reply m_reply = Reply::Escape;
    std::vector<UINT> m_removeQuestions;   // the boxes' types
    std::vector<int> m_results;            // what the system's box returned
    int m_ranges = 0;                      // range dialogs shown
};

std::vector<uint8_t> Pattern()
{
    std::vector<uint8_t> lines(kLogoLinesBytes);
    uint32_t seed = 36;
    for (uint8_t& b : lines) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(seed >> 16);
    }
    return lines;
}

// ---- Insert on the one-record tables ----

// A parameter set or logo holds its one record: Record/Insert is offered
// nowhere, and neither the Insert key nor the command replaces the record
// with defaults. Saved as another file, it is the file it was opened from,
// byte for byte.
TEST_F(RecordCommands, InsertNeverReplacesTheRecordOfASetOrLogo)
{
    const std::vector<uint8_t> logo = Pattern();
    const struct {
        const char* name;
        int type;
        bool service;
        std::function<void(CEditedTable&)> change;
    } cases[] = {
        {"flags.pmp", TT_PROG_MODE, false,
         [](CEditedTable& t) {
             t.GetAt(0)->AsMemberRecord()->SetText(12, "MY SHOP");   // the shop's name
             t.GetAt(0)->AsMemberRecord()->SetNumber(4, 1);
         }},
        {"text.lgo", TT_TEXT_LOGO, false,
         [](CEditedTable& t) {
             t.GetAt(0)->AsMemberRecord()->SetText(TLG_TOP_LINE1, "WELCOME");
             t.GetAt(0)->AsMemberRecord()->SetNumber(TLG_TOP_PRINTED, 1);
         }},
        {"logo.bmp", TT_GRAPHIC_LOGO, false,
         [&logo](CEditedTable& t) { ASSERT_TRUE(SetLogoLines(t.GetAt(0), logo.data())); }},
        {"service.smp", TT_SERVICE_MODE, true,
         [](CEditedTable& t) {
             t.GetAt(0)->AsMemberRecord()->SetNumber(19, 123);   // the direct key step
             t.GetAt(0)->AsMemberRecord()->SetNumber(5, 3);
             t.GetAt(0)->AsMemberRecord()->SetNumber(1, 0);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.service && m_dlg->m_nServiceMode == 0) {
            Command(ID_FILE_SERVICE_MODE);
            ASSERT_EQ(1, m_dlg->m_nServiceMode);
        }
        const std::string path = MakeFile(c.type, c.name, c.change);
        const std::string made = e2e::ReadAll(path);
        ASSERT_FALSE(made.empty());
        // The file is not what a record of defaults would write.
        const std::string defaults = std::string("defaults-") + c.name;
        EXPECT_NE(made, e2e::ReadAll(MakeFile(c.type, defaults.c_str(), [](CEditedTable&) {})));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path, c.type));
        CRecord* record = Table()->GetAt(0);
        EXPECT_FALSE(InsertOffered());

        PressInsert();
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, Table());
        ASSERT_EQ(1, Table()->GetRecordCount());
        ASSERT_EQ(record, Table()->GetAt(0));
        EXPECT_EQ(made, SaveAs((std::string("after-") + c.name).c_str()));
        Command(ID_FILE_CLOSE);
        ExpectNoErrors();
    }
}

// ---- the question before Record > Delete > Range ----

// Escape, the close box and No at "Really remove record(s)?" stop the
// command: no Range dialog follows and Save As writes every record. Only
// Yes goes on to the Range dialog, whose OK removes them all.
TEST_F(RecordCommands, OnlyYesAtTheRemoveQuestionDeletes)
{
    const std::string path = MakeFile(TT_DEPT, "shop.dpt", [](CEditedTable& t) {
        const char* const names[] = {"FRUIT", "BAKERY"};
        for (uint32_t key = 1; key <= 2; ++key) {
            CRecord* r = nullptr;
            ASSERT_EQ(1, t.CreateRecords(1, &r));
            ASSERT_EQ(RC_OK, r->SetKey(key));
            r->AsMemberRecord()->SetText(DPT_TEXT, names[key - 1]);
            ASSERT_TRUE(t.InsertSorted(r, 0));
        }
    });
    const std::string made = e2e::ReadAll(path);
    ASSERT_FALSE(made.empty());
    for (Reply reply : {Reply::Escape, Reply::CloseBox, Reply::No, Reply::Yes}) {
        SCOPED_TRACE(Name(reply));
        ASSERT_NO_FATAL_FAILURE(OpenFile(path, TT_DEPT));
        ASSERT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
        m_reply = reply;
        m_ranges = 0;
        m_removeQuestions.clear();
        m_results.clear();
        Command(ID_RECORD_DELETE_RANGE);
        ASSERT_EQ(1u, m_removeQuestions.size());
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), m_removeQuestions[0]);
        ASSERT_EQ(1u, m_results.size());
        if (reply == Reply::Yes) {
            EXPECT_EQ(IDYES, m_results[0]);
            EXPECT_EQ(1, m_ranges);
            EXPECT_TRUE(TableKeys().empty());
        } else {
            // Escape and the close box end a Yes/No box with IDCANCEL here.
            EXPECT_EQ(reply == Reply::No ? IDNO : IDCANCEL, m_results[0]);
            EXPECT_EQ(0, m_ranges);
            EXPECT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
            EXPECT_EQ(made, SaveAs("kept.dpt"));
        }
        Command(ID_FILE_CLOSE);
        ExpectNoErrors();
    }
}

}  // namespace
