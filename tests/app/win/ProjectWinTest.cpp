// The project and the printing through the main window on a real display:
// File/Open of a project file shows dialog 159, whose buttons, tabs and rows
// are driven with window messages; the print commands of a list table reach
// the test printer (Wine's PostScript driver writing to a file) or, without
// one, say so. Message boxes, file dialogs and the print dialog are answered
// through their hooks.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Project.h"
#include "app/win/CasmiraDlg.h"
#include "app/win/FileDialogs.h"
#include "app/win/FrameSeams.h"
#include "app/win/ProjectDlg.h"
#include "comm/Profile.h"
#include "framework/win/TabCtrl.h"
#include "records/TableFactory.h"
#include "records/win/ListPrinterWin.h"
#include "records/win/RecordUiWin.h"
#include "resources/CasmiraRes.h"
#include "resources/Project.h"
#include "tests/app/CommandTestTable.h"
#include "tests/app/win/ProjectDlgDriver.h"
#include "tests/records/ListedTableFixture.h"
#include "tests/records/TestFiles.h"
#include "tests/records/win/GuiTest.h"
#include "tests/records/win/TestPrinter.h"

namespace fs = std::filesystem;

namespace {

// Commands go to a real main window through SendMessage, so each one has finished, nested dialogs
// included, when the next check runs. A test therefore queues its file names, answers or ranges
// and sets its hooks before it sends a command, then looks at the recorded boxes, the open table
// or the output file. The base fixture owns the queues and installs the hooks that point at them;
// the derived fixtures add table classes and a record UI on top. Teardown runs base first, so the
// window and table close while those are still registered. The device stub loads successfully but
// has no current device.
class NoDevices : public IFrameDevices {
public:
    bool Load() override { return true; }
    bool GetCurrent(FrameDeviceInfo*) override { return false; }
    void Save() override {}
};

using projectdlg::Item;
using projectdlg::SelectRow;
using projectdlg::ShowTab;

bool Enabled(CDialog* d, int id) { return ::IsWindowEnabled(Item(d, id)) != FALSE; }
// Reads the control's own style bit: IsWindowVisible would also demand a visible parent, which a
// dialog still in its init hook need not be.
bool Shown(CDialog* d, int id) { return (::GetWindowLongPtrA(Item(d, id), GWL_STYLE) & WS_VISIBLE) != 0; }
void Click(CDialog* d, int id) { d->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The rows of the list, each as its four cells joined by '|'.
std::vector<std::string> Rows(CDialog* d)
{
    // The wrapper only borrows the dialog's control, so its handle is cleared again before it goes
    // out of scope.
    CListCtrl list(Item(d, IDC_PROJECT_LIST));
    std::vector<std::string> rows;
    for (int r = 0; r < list.GetItemCount(); ++r) {
        std::string row;
        for (int c = 0; c < 4; ++c) {
            std::string cell(list.GetItemText(r, c));
            // The time differs from run to run, so any filled cell becomes a fixed word; an empty
            // one stays empty and would fail the comparison.
            if (c == 2)
                cell = cell.empty() ? "" : "date";   // the file's time
            // The cell holds the full path in the temporary folder; only the file name is the same
            // on every machine, giving rows such as "0|0|date|a.plu".
            if (c == 3)
                cell = fs::path(cell).filename().string();
            row += (c ? "|" : "") + cell;
        }
        rows.push_back(row);
    }
    list.m_hWnd = nullptr;
    return rows;
}

// Shows the window and forces it and its children to paint at once, then handles the waiting
// messages, so that the bitmap has finished controls. It asserts nothing itself.
void Photograph(CDialog* d, const char* name)
{
    ::ShowWindow(d->m_hWnd, SW_SHOW);
    ::UpdateWindow(d->m_hWnd);
    ::RedrawWindow(d->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(d->m_hWnd, name);
}

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        // Every box is recorded by its text and answered from the front of m_answers. With the
        // queue empty the answer is IDOK, so an unexpected question does not block the test but
        // still shows up in m_boxes.
        m_oldBoxHook = AfxSetMessageBoxHook([this](HWND, const char* text, const char*, UINT) {
            m_boxes.push_back(text);
            if (m_answers.empty())
                return IDOK;
            int a = m_answers.front();
            m_answers.pop_front();
            return a;
        });
        // Requests are recorded in the same way; once m_files runs out, the hook returns an empty
        // path.
        m_oldFileHook = SetFileDialogHook([this](HWND, const FileDialogRequest& r) {
            m_fileRequests.push_back(r);
            if (m_files.empty())
                return std::string();
            std::string f = m_files.front();
            m_files.pop_front();
            return f;
        });
        SetFrameDevices(&m_devices);
        SetCasmiraProfile(&m_profile);
        // The folder carries the test's name, so tests do not share files, and it is emptied first
        // in case an earlier run was cut short.
        m_dir = fs::temp_directory_path() /
                ("casmira-prjwin-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override
    {
        // The window goes first and the table next, while the hooks, devices and profile are still
        // in place: closing may still ask a question, which must reach the hook and not a real
        // box.
        m_dlg.reset();
        if (IsTableOpen())
            CloseCurrentTable();
        AfxSetMessageBoxHook(m_oldBoxHook);
        SetFileDialogHook(m_oldFileHook);
        CDialog::SetInitHook(nullptr);
        // These globals point at members of the fixture and must be cleared before it is
        // destroyed.
        SetFrameDevices(nullptr);
        SetCasmiraProfile(nullptr);
        fs::remove_all(m_dir);
    }
    // The reference stays valid until TearDown or another Open, since m_dlg owns the window.
    CCasmiraDlg& Open()
    {
        m_dlg = std::make_unique<CCasmiraDlg>();
        EXPECT_TRUE(m_dlg->Create());
        return *m_dlg;
    }
    // Needs Open first. A zero high word marks the command as coming from a menu.
    void Command(UINT id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    std::unique_ptr<CCasmiraDlg> m_dlg;
    std::vector<std::string> m_boxes;
    std::deque<int> m_answers;
    std::deque<std::string> m_files;
    std::vector<FileDialogRequest> m_fileRequests;
    MessageBoxHook m_oldBoxHook;
    FileDialogHook m_oldFileHook;
    NoDevices m_devices;
    CMemoryProfile m_profile;
    fs::path m_dir;
};

// ---- the project ----

class ProjectWinTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        InstallRecordUiWin();   // the column captions
        RegisterProjectClass(MakeProject);
        for (int type : commandtest::kModuleTypes)
            ASSERT_TRUE(RegisterTableClass(type, commandtest::MakeCommandTable));
    }
    // The base closes the window and the table before their classes and captions are taken away.
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        for (int type : commandtest::kModuleTypes)
            RegisterTableClass(type, nullptr);
        RegisterProjectClass(nullptr);
        SetRecordUi(nullptr);
    }
    // Saves a real table of the given type with one record, so the project has a genuine file to
    // recognise, and returns its full path.
    std::string WriteFile(int type, const std::string& name)
    {
        commandtest::CCommandTable t(type);
        t.Add(1, "one", 100);
        std::string path = (m_dir / name).string();
        EXPECT_EQ(t.SaveFileAs(path, 0), RC_OK);
        return path;
    }
};

TEST_F(ProjectWinTest, AProjectKeepsItsFilesOnTheirTabsAndOpensTheChosenOne)
{
    CCasmiraDlg& main = Open();
    const std::string prj = (m_dir / "shop.prj").string();
    // The length is given because the data contains zero bytes; without it the string would end
    // after the first two.
    testfiles::WriteAll(prj, std::string("\x70\x01\0\0\xda\0\0\0\0\0\0\0\0\0\0\0", 16));
    const std::string plu = WriteFile(TT_PLU, "a.plu"), dpt = WriteFile(TT_DEPT, "b.dpt");
    const std::string plr = WriteFile(TT_PLU_REPORT, "c.plr"), gone = WriteFile(TT_DEPT, "gone.dpt");
    const std::string tax = WriteFile(TT_TAX, "t.tax");

    // File/Open of the project: the dialog, empty, its buttons as offered.
    int shown = 0;
    CDialog::SetInitHook([&](CDialog* d) {
        // The hook is called for other dialogs too, so each use picks out the project dialog by
        // its template.
        if (d->GetTemplateId() != IDD_PROJECT)
            return;
        ++shown;
        EXPECT_EQ(d->GetWindowText(), "Project - [shop.prj]");
        EXPECT_TRUE(Rows(d).empty());
        EXPECT_FALSE(Enabled(d, IDC_PROJECT_OPEN));
        EXPECT_FALSE(Enabled(d, IDC_PROJECT_REMOVE));
        EXPECT_TRUE(Enabled(d, IDC_PROJECT_ADD));
        EXPECT_FALSE(Shown(d, IDC_PROJECT_SETTINGS));
        EXPECT_FALSE(Shown(d, IDOK));
        CTabCtrl tabs(Item(d, IDC_PROJECT_TAB));
        EXPECT_EQ(tabs.GetItemText(0), "Prg data");
        EXPECT_EQ(tabs.GetItemText(1), "Reports");
        tabs.m_hWnd = nullptr;
        // Add: four files and one whose path is too long.
        m_files = {plr, plu, dpt, gone, "C:\\" + std::string(198, 'x')};
        for (int i = 0; i < 5; ++i)
            Click(d, IDC_PROJECT_ADD);
        // Five clicks give three rows: c.plr belongs to the other tab, and the 201-character path
        // is refused with the one box checked below.
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0|0|date|a.plu", "1|0|date|b.dpt", "1|0|date|gone.dpt"}));
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0], "Bad attribute value!\r\nName");
        // A row's tooltip: a line per column, caption and value.
        char tip[1024] = "";
        NMLVGETINFOTIPA info = {};
        // The notification is sent as the list would send it to its parent; the handler writes its
        // text into tip through pszText.
        info.hdr = {Item(d, IDC_PROJECT_LIST), IDC_PROJECT_LIST, static_cast<UINT>(LVN_GETINFOTIPA)};
        info.pszText = tip;
        info.cchTextMax = sizeof tip;
        info.iItem = 1;
        d->SendMessage(WM_NOTIFY, IDC_PROJECT_LIST, reinterpret_cast<LPARAM>(&info));
        const std::string text = tip;
        // rfind from position 0 tests for a prefix. It stops before the time, which varies.
        EXPECT_EQ(text.rfind("Type: 1\nValidity: 0\nDate_Time: ", 0), 0u) << text;
        EXPECT_NE(text.find("\nName: " + dpt + "\n"), std::string::npos) << text;
        Photograph(d, "project-dialog.bmp");
        Click(d, IDCANCEL);
    });
    m_files = {prj};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(shown, 1);
    ASSERT_NE(main.m_pProject, nullptr);
    EXPECT_FALSE(IsTableOpen());

    // Close with Yes saves it under its name; then a file vanishes.
    m_answers = {IDYES};
    m_files = {prj};
    Command(ID_PROJECT_CLOSE);
    EXPECT_EQ(main.m_pProject, nullptr);
    // Four files were accepted, so the size is 40 + 4 * 224 = 936 bytes; the refused path left no
    // entry.
    EXPECT_EQ(fs::file_size(prj), 40u + 4u * 224u);
    fs::remove(gone);

    // Reopened: the rows on their tabs, the vanished file with validity 1;
    // row 1 of "Reports" opens the report.
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_PROJECT)
            return;
        ++shown;
        // Only the second cell of gone.dpt changes from 0 to 1; the row stays and its time cell is
        // still filled although the file no longer exists.
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"0|0|date|a.plu", "1|0|date|b.dpt", "1|1|date|gone.dpt"}));
        ShowTab(d, 1);
        EXPECT_EQ(Rows(d), (std::vector<std::string>{"100|0|date|c.plr"}));
        // Changing the tab leaves no row selected, so Open stays disabled until SelectRow.
        EXPECT_FALSE(Enabled(d, IDC_PROJECT_OPEN));
        SelectRow(d, 0);
        EXPECT_TRUE(Enabled(d, IDC_PROJECT_OPEN));
        EXPECT_TRUE(Enabled(d, IDC_PROJECT_REMOVE));
        Click(d, IDC_PROJECT_REMOVE);   // does nothing
        Click(d, IDC_PROJECT_OPEN);
    });
    // The boxes from adding and closing are dropped, so the check below covers only the reopening.
    m_boxes.clear();
    m_files = {prj};
    Command(ID_FILE_OPEN);
    EXPECT_EQ(shown, 2);
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetPathName(), plr);
    EXPECT_TRUE(m_boxes.empty());

    // A service set opened from the project is refused outside service mode.
    static_cast<CProject*>(main.m_pProject)->AddFile(tax);
    CDialog::SetInitHook([&](CDialog* d) {
        if (d->GetTemplateId() != IDD_PROJECT)
            return;
        ShowTab(d, TT_TAX >= kFirstReportType ? 1 : 0);
        std::vector<std::string> rows = Rows(d);
        // The row is looked up by name, so the test does not depend on where the added file lands
        // in the list.
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].find("t.tax") != std::string::npos)
                SelectRow(d, static_cast<int>(r));
        Click(d, IDC_PROJECT_OPEN);
    });
    // Refused before the open report is asked about: it stays open.
    m_boxes.clear();
    Command(ID_PROJECT_SHOW);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Bad file ID!"});
    ASSERT_TRUE(IsTableOpen());
    EXPECT_EQ(GetCurrentTable()->GetPathName(), plr);

    // Exit: the report's save question and the project's, answered No.
    m_answers = {IDNO, IDNO};
    main.OnAppExit();
    EXPECT_EQ(main.m_pProject, nullptr);
}

// ---- printing ----

class PrintWinTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SetRecordUi(&m_ui);
        listtest::CurrentEcr() = &m_ecr;
        SetCurrentEcrProvider(&listtest::CurrentFake);
        // Every new PLU table starts with keys 1 to 150. Its path is just a name here; it comes
        // back as the title of the print job.
        ASSERT_TRUE(RegisterTableClass(TT_PLU, [](int, const TableTypeInfo&) -> CEditedTable* {
            auto* t = new listtest::TestTable(TT_PLU);
            t->SetPathName("C:\\shop\\prices.plu");
            for (uint32_t k = 1; k <= 150; ++k)
                t->Add(k, "plum", k * 1000);
            return t;
        }));
        m_oldPrinter = SetListPrinter(PrintListOnPrinter);
    }
    // The base runs first because the open table still uses the fake register and the UI while it
    // closes.
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        SetListPrinter(m_oldPrinter);
        SetPrintDialogHook(nullptr);
        RegisterTableClass(TT_PLU, nullptr);
        SetCurrentEcrProvider(nullptr);
        listtest::CurrentEcr() = nullptr;
        SetRecordUi(nullptr);
    }
    listtest::FakeUi m_ui;
    listtest::FakeEcr m_ecr;
    ListPrinter m_oldPrinter = nullptr;
};

TEST_F(PrintWinTest, ThePrintCommandsReachThePrinterOrSayThereIsNone)
{
    const char* printer = "Casmira Test Printer (app)";
    const std::string unixOut = std::string(CASMIRA_PRINT_DIR_UNIX) + "/app.ps";
    // Wine maps drive Z: to the Unix root, so the printer writes and the test reads the same file
    // under two names.
    const std::string out = "Z:" + unixOut;
    ASSERT_TRUE(testprinter::EnsureTestPrinter(printer, CASMIRA_TEST_PPD, unixOut));
    Open();
    ASSERT_EQ(CreateTable(TT_PLU), 0);
    auto* table = static_cast<listtest::TestTable*>(GetCurrentTable());
    table->SetFieldAttrList(&m_ecr.attrs);
    table->ShowEditor();

    int dialogs = 0;
    SetPrintDialogHook([&](HWND) {
        ++dialogs;
        return PrintDialogAnswer{PrintDialogAnswer::Printer, CreateDCA("WINSPOOL", printer, nullptr, nullptr)};
    });
    // At 600 dpi on A4 less quarter-inch margins a page holds 62 records.
    const struct { std::pair<int, int> range; size_t pages; } cases[] = {
        {{1, 150}, 3}, {{1, 62}, 1}, {{1, 63}, 2}, {{200, 300}, 1},
    };
    // With 62 records to a page, 150 fill 62 + 62 + 26, so three pages; 62 fit on one and 63 need
    // a second. The range 200 to 300 matches no key and still prints one page.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range.first);
        // Without this a command that printed nothing would pass on the previous job's output.
        DeleteFileA(out.c_str());
        m_ui.ranges = {c.range};
        Command(ID_RECORD_PRINT_RANGE);
        std::string ps = testprinter::ReadFileText(out);
        EXPECT_EQ(testprinter::DscLines(ps, "%%Page:").size(), c.pages);
        EXPECT_EQ(testprinter::DscLines(ps, "%%Title:"), std::vector<std::string>{"%%Title: C:\\shop\\prices.plu"});
    }
    // The range question's Cancel asks no printer.
    const int before = dialogs;
    // A pair of -1 is how the fake UI reports Cancel.
    m_ui.ranges = {{-1, -1}};
    Command(ID_RECORD_PRINT_RANGE);
    EXPECT_EQ(dialogs, before);

    // In the full list these keys fall on pages 1, 2 and 3, so a single page shows that only the
    // selected records are laid out.
    table->SelectKeys({5, 70, 140});
    DeleteFileA(out.c_str());
    Command(ID_RECORD_PRINT_SELECTED);
    EXPECT_EQ(testprinter::DscLines(testprinter::ReadFileText(out), "%%Page:").size(), 1u);
    EXPECT_TRUE(m_boxes.empty());

    // Cancel in the print dialog: nothing written, nothing said.
    SetPrintDialogHook([](HWND) { return PrintDialogAnswer{PrintDialogAnswer::Cancel, nullptr}; });
    DeleteFileA(out.c_str());
    Command(ID_RECORD_PRINT_SELECTED);
    // The file was deleted just before, so its absence shows that no job was written.
    EXPECT_EQ(GetFileAttributesA(out.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(m_boxes.empty());

    // No printer: said.
    SetPrintDialogHook([](HWND) { return PrintDialogAnswer{PrintDialogAnswer::NoPrinter, nullptr}; });
    Command(ID_RECORD_PRINT_SELECTED);
    // No box had appeared up to here, so comparing the whole list also shows that the message
    // comes exactly once.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Printer error!"});
}

}  // namespace
