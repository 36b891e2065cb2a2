// The PLU road as the user walks it: the program's services, its main
// window and its register device over portavo.dll, the PLU dialog, the
// Records window, the range dialog and the progress window, all real; the
// register is the simulator behind COM<CASMIRA_E2E_PORT>, whose contents
// the tests read back from its dump file (CASMIRA_PLU_DUMP). Message boxes
// and file dialogs are answered through the framework's hooks.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "app/win/FileDialogs.h"
#include "app/win/FrameSeams.h"
#include "app/win/Services.h"
#include "comm/EcrDevice.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "comm/win/EcrWin.h"
#include "comm/win/ProgressDlg.h"
#include "records/LogFile.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/Plu.h"
#include "resources/RecordList.h"
#include "resources/SharedDialogs.h"
#include "tables/Plu/PluTable.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

int Port()
{
    const char* p = std::getenv("CASMIRA_E2E_PORT");
    return p ? std::atoi(p) : 0;
}

std::string DumpPath()
{
    const char* p = std::getenv("CASMIRA_PLU_DUMP");
    return p ? p : "";
}

// The register's PLU set as the simulator wrote it: key -> the record line.
std::map<uint32_t, std::string> RegisterPlus()
{
    std::map<uint32_t, std::string> plus;
    std::ifstream f(DumpPath());
    std::string line;
    bool inPlus = false;
    while (std::getline(f, line)) {
        if (line.rfind("set ", 0) == 0)
            inPlus = line == "set 0";
        else if (inPlus && line.rfind("record 0=", 0) == 0)
            plus[static_cast<uint32_t>(std::stoul(line.substr(9)))] = line;
        else if (line.rfind("record", 0) != 0 && line.rfind("field", 0) != 0)
            inPlus = false;
    }
    return plus;
}

std::vector<uint32_t> Keys(const std::map<uint32_t, std::string>& plus)
{
    std::vector<uint32_t> keys;
    for (const auto& p : plus)
        keys.push_back(p.first);
    return keys;
}

// Only this suite's port is looked at: opening the ports of suites running
// beside this one could refuse their own opening for a moment.
class COwnPortProbe : public IPortProbe {
public:
    bool IsPortPresent(uint32_t n) override { return n == static_cast<uint32_t>(Port()) && m_real.IsPortPresent(n); }

private:
    CComPortProbe m_real;
};

// The real progress window over the main window; when the record at the
// table position CancelAt() has gone it presses its own Cancel button
// (-1: never).
class CPressingProgress : public CProgressWindow {
public:
    CPressingProgress() : CProgressWindow(nullptr, OverMainWindow) {}
    static int& CancelAt()
    {
        static int at = 0;
        return at;
    }
    int SetPos(int pos) override
    {
        int r = CProgressWindow::SetPos(pos);
        if (CancelAt() >= 0 && pos >= CancelAt() && Dialog().GetSafeHwnd()) {
            HWND cancel = GetDlgItem(Dialog().m_hWnd, IDCANCEL);
            SendMessageA(Dialog().m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
            CancelAt() = -1;
        }
        return r;
    }
};

std::unique_ptr<IEcrProgress> MakePressingProgress()
{
    return std::make_unique<CPressingProgress>();
}

// The record core's file chooser is the system's own file dialog: a thread
// timer types the path into it and presses its default button.
class CFileDialogTyper {
public:
    explicit CFileDialogTyper(const std::string& path)
    {
        Path() = path;
        m_timer = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~CFileDialogTyper() { KillTimer(nullptr, m_timer); }

private:
    static std::string& Path()
    {
        static std::string path;
        return path;
    }
    static BOOL CALLBACK FillIn(HWND w, LPARAM)
    {
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(w))
            return TRUE;
        HWND name = GetDlgItem(w, 1148);   // the file name box
        if (!name)
            name = GetDlgItem(w, 1152);
        if (!name)
            return TRUE;
        SetWindowTextA(name, Path().c_str());
        PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), &FillIn, 0); }
    UINT_PTR m_timer;
};

struct NewPlu {
    const char* name;
    const char* price;
};

class PluE2e : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        char dir[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, dir);
        m_dir = std::string(dir) + "casmira-plu-e2e-" + std::to_string(Port());
        CreateDirectoryA(m_dir.c_str(), nullptr);
        m_ini = m_dir + "\\casmira.ini";
        DeleteFileA(m_ini.c_str());
        std::string port = std::to_string(Port());
        WritePrivateProfileStringA("Ecr device", "Count", "1", m_ini.c_str());
        WritePrivateProfileStringA("Ecr device", "ECR1", ("102;2;" + port + ";Till").c_str(), m_ini.c_str());
        WritePrivateProfileStringA("Serial Port", "Count", "1", m_ini.c_str());
        WritePrivateProfileStringA("Serial Port", "PORT1", (port + ";9600;0;").c_str(), m_ini.c_str());
        m_oldIni = g_testApp.m_strProfileName;
        g_testApp.m_strProfileName = m_ini.c_str();

        InstallCasmiraServices();
        SetPortProbe(&m_probe);
        SetEcrProgressFactory(&MakePressingProgress);
        CPressingProgress::CancelAt() = -1;

        m_oldBoxes = AfxSetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
            UINT buttons = type & MB_TYPEMASK;
            (buttons == MB_OK ? m_boxes : m_questions).push_back(text ? text : "");
            // Tables are saved only by File > Save: "Save changes?" is No.
            if (buttons == MB_YESNOCANCEL)
                return IDNO;
            if (buttons == MB_YESNO)
                return IDYES;
            return IDOK;
        });
        // A closed transfer log is read here instead of opening in Notepad.
        m_oldLauncher = SetLogLauncher([this](const std::string& file) {
            std::ifstream f(file);
            std::stringstream text;
            text << f.rdbuf();
            m_logs.push_back(text.str());
        });
        m_oldFiles = SetFileDialogHook([this](HWND, const FileDialogRequest&) { return m_file; });
        m_oldInit = CDialog::SetInitHook([this](CDialog* d) { OnDialog(d); });

        m_dlg = std::make_unique<CCasmiraDlg>();
        ASSERT_TRUE(m_dlg->Create());
        ASSERT_NE(nullptr, GetCurrentEcr());
    }
    void TearDown() override
    {
        if (IsTableOpen())
            Command(ID_FILE_CLOSE);
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        CDialog::SetInitHook(std::move(m_oldInit));
        SetFileDialogHook(m_oldFiles);
        SetLogLauncher(m_oldLauncher);
        AfxSetMessageBoxHook(m_oldBoxes);
        GetEcrDeviceList().Clear();
        GetSerialPortList().Clear();
        SetFrameDevices(nullptr);
        SetEcrProgressFactory(nullptr);
        SetPortProbe(nullptr);
        SetCasmiraProfile(nullptr);
        g_testApp.m_strProfileName = m_oldIni;
    }

    // The modal dialogs the commands open: the "New..." dialog takes its
    // first row (PLUs), the range dialog the range the test set; the PLU
    // dialog is remembered.
    void OnDialog(CDialog* d)
    {
        switch (d->GetTemplateId()) {
        case IDD_NEW_TABLE: {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            LVITEMA item = {};
            item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            item.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
            guitest::Click(*d, IDOK);
            break;
        }
        case IDD_RANGE:
            if (!m_first.empty()) {
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_FIRST_ID), m_first);
                guitest::Retype(GetDlgItem(d->m_hWnd, IDC_LAST_ID), m_last);
            }
            guitest::Click(*d, IDOK);
            break;
        case IDD_PLU:
            m_pluDlg = d;
            break;
        default:
            break;
        }
    }

    void Command(UINT id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // A command that talks to the register: the simulator writes its
    // contents after the Disconnect, just after answering it, so the test
    // waits (a few seconds at most) for the new dump before reading it.
    void EcrCommand(UINT id)
    {
        std::string dump = DumpPath();
        DeleteFileA(dump.c_str());
        Command(id);
        for (int i = 0; i < 250 && GetFileAttributesA(dump.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(20);
    }
    void Range(const char* first, const char* last)
    {
        m_first = first;
        m_last = last;
    }
    CPluTable* Table() { return IsTableOpen() ? dynamic_cast<CPluTable*>(GetCurrentTable()) : nullptr; }
    CPluRecord* Plu(uint32_t key)
    {
        return Table() ? static_cast<CPluRecord*>(Table()->PeekByKey(key)) : nullptr;
    }
    std::vector<uint32_t> TableKeys()
    {
        std::vector<uint32_t> keys;
        CEditedTable* table = IsTableOpen() ? GetCurrentTable() : nullptr;
        for (int i = 0; table && i < table->GetRecordCount(); ++i)
            keys.push_back(table->GetAt(i)->GetKey());
        return keys;
    }
    // The Records window of the current table.
    static BOOL CALLBACK FindRecords(HWND w, LPARAM out)
    {
        if (GetDlgItem(w, IDC_RECORD_LIST) && IsWindowVisible(w)) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        }
        return TRUE;
    }
    HWND RecordsWindow()
    {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindRecords, reinterpret_cast<LPARAM>(&found));
        return found;
    }
    // Selects the rows (by position) in the Records window, then moves the
    // keyboard away as a click on the menu would: the selection becomes
    // the marks.
    void SelectRows(const std::vector<int>& rows)
    {
        HWND list = GetDlgItem(RecordsWindow(), IDC_RECORD_LIST);
        ASSERT_NE(nullptr, list);
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        item.state = LVIS_SELECTED;
        for (int row : rows)
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        NMHDR hdr = {list, static_cast<UINT_PTR>(IDC_RECORD_LIST), static_cast<UINT>(NM_KILLFOCUS)};
        SendMessageA(GetParent(list), WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&hdr));
    }

    // File > New: a PLU table, and the PLUs typed into dialog 214 one by one
    // (Record > Insert, the fields, OK).
    void CreatePlus(const std::vector<NewPlu>& plus)
    {
        m_pluDlg = nullptr;   // made with the table's first record
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Table());
        for (const NewPlu& p : plus) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_pluDlg);
            SetWindowTextA(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_NAME), p.name);
            guitest::Retype(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_PRICE1), p.price);
            guitest::Click(*m_pluDlg, IDOK);
        }
    }
    // The register emptied through Record > Delete all in ECR.
    void ClearRegister()
    {
        if (!Table())
            Command(ID_FILE_NEW);
        EcrCommand(ID_RECORD_ECRDEL_ALL);
        EXPECT_TRUE(RegisterPlus().empty());
    }
    std::string Path(const char* name) { return m_dir + "\\" + name; }

    std::string m_dir, m_ini;
    CString m_oldIni;
    COwnPortProbe m_probe;
    MessageBoxHook m_oldBoxes;
    FileDialogHook m_oldFiles;
    LogLauncher m_oldLauncher;
    std::vector<std::string> m_logs;   // the transfer logs shown
    CDialog::InitHook m_oldInit;
    std::unique_ptr<CCasmiraDlg> m_dlg;
    std::vector<std::string> m_boxes;       // the messages
    std::vector<std::string> m_questions;
    std::string m_file;
    std::string m_first, m_last;
    CDialog* m_pluDlg = nullptr;
};

const std::vector<NewPlu> kFour = {{"APPLES", "1.5"}, {"PEARS", "2.25"}, {"PLUMS", "3"}, {"CHERRIES", "12.5"}};

class PluRoad : public PluE2e {};
class PluSilent : public PluE2e {};
class PluCancel : public PluE2e {};
class PluReport : public PluE2e {};

TEST_F(PluRoad, PlusTypedInTheDialogAreSavedAndOpenedByContent)
{
    CreatePlus(kFour);
    ASSERT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
    m_file = Path("typed.plu");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(m_file.c_str()));
    Command(ID_FILE_CLOSE);
    EXPECT_EQ(nullptr, Table());

    // File > Open: the type is read from the file itself.
    Command(ID_FILE_OPEN);
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
    const struct {
        uint32_t key;
        const char* name;
        int64_t price;
    } cases[] = {{1, "APPLES", 15000}, {2, "PEARS", 22500}, {3, "PLUMS", 30000}, {4, "CHERRIES", 125000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_NE(nullptr, Plu(c.key));
        EXPECT_EQ(c.name, Plu(c.key)->GetText());
        EXPECT_EQ(c.price, Plu(c.key)->GetPrice1());
    }
    // The autosize row lies below the list, not under it.
    RECT list, head;
    GetWindowRect(GetDlgItem(RecordsWindow(), IDC_RECORD_LIST), &list);
    GetWindowRect(GetDlgItem(RecordsWindow(), IDC_AUTOSIZE_HEAD), &head);
    EXPECT_GE(head.top, list.bottom);
    guitest::Pump();
    SetWindowPos(RecordsWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    guitest::Pump();
    guitest::SaveWindowBitmap(RecordsWindow(), "plu-records.bmp");
}

TEST_F(PluRoad, TransmitAllARangeAndTheMarkedRecords)
{
    ClearRegister();
    Command(ID_FILE_CLOSE);
    CreatePlus(kFour);

    // All: the range dialog's defaults are the table's first and last keys.
    EcrCommand(ID_TOOL_TRANSMIT);
    auto plus = RegisterPlus();
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), Keys(plus));
    EXPECT_NE(std::string::npos, plus[4].find("2=\"CHERRIES\" 3=125000")) << plus[4];

    ClearRegister();
    Range("2", "3");
    EcrCommand(ID_RECORD_TRANSMIT_RANGE);
    EXPECT_EQ((std::vector<uint32_t>{2, 3}), Keys(RegisterPlus()));

    ClearRegister();
    SelectRows({0, 3});
    EcrCommand(ID_RECORD_TRANSMIT_SELECTED);
    EXPECT_EQ((std::vector<uint32_t>{1, 4}), Keys(RegisterPlus()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    // Each clearing asked before removing.
    EXPECT_EQ(3, std::count(m_questions.begin(), m_questions.end(), "\"Really remove record(s)?\""));
}

TEST_F(PluRoad, ReceiveAllAndARangeThenDeleteARangeInTheRegister)
{
    ClearRegister();
    Command(ID_FILE_CLOSE);
    CreatePlus(kFour);
    EcrCommand(ID_TOOL_TRANSMIT);
    Command(ID_FILE_CLOSE);

    // Receive > PLUs: a new table with every PLU of the register.
    EcrCommand(ID_RECV_PLU);
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
    ASSERT_NE(nullptr, Plu(2));
    EXPECT_EQ("PEARS", Plu(2)->GetText());
    EXPECT_EQ(22500, Plu(2)->GetPrice1());
    Command(ID_FILE_CLOSE);

    Range("3", "4");
    EcrCommand(ID_RECV_PLU);
    EXPECT_EQ((std::vector<uint32_t>{3, 4}), TableKeys());
    Command(ID_FILE_CLOSE);

    // Delete in ECR, a range of the table received.
    Range("", "");
    EcrCommand(ID_RECV_PLU);
    Range("2", "3");
    EcrCommand(ID_RECORD_ECRDEL_RANGE);
    EXPECT_EQ((std::vector<uint32_t>{1, 4}), Keys(RegisterPlus()));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());   // the table keeps them
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

TEST_F(PluReport, SaleReportAndItsNonzeroTwin)
{
    const struct {
        UINT command;
        std::vector<uint32_t> keys;
    } cases[] = {{ID_REPORT_PLU, {500, 501, 502}}, {ID_REPORT_PLU_NONZERO, {500, 502}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EcrCommand(c.command);
        ASSERT_NE(nullptr, GetCurrentTable());
        EXPECT_EQ(TT_PLU_REPORT, static_cast<int>(GetCurrentTable()->GetType()));
        EXPECT_EQ(c.keys, TableKeys());
        // What the register counted comes with the record.
        ASSERT_NE(nullptr, Plu(502));
        EXPECT_EQ("SOLD TWO", Plu(502)->GetText());
        EXPECT_EQ(10000, Plu(502)->GetSoldQuantity());
        EXPECT_EQ(15000, Plu(502)->GetSoldValue());
        Command(ID_FILE_CLOSE);
    }
    EXPECT_EQ((std::vector<uint32_t>{500, 501, 502}), Keys(RegisterPlus()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

TEST_F(PluRoad, CsvExportThenImport)
{
    CreatePlus(kFour);
    std::string csvPath = Path("plus.csv");
    DeleteFileA(csvPath.c_str());
    {
        CFileDialogTyper typer(Path("plus.csv"));
        Command(ID_FILE_EXPORT_RANGE);   // the range dialog's defaults: every record
    }
    std::ifstream csv(csvPath);
    std::stringstream text;
    text << csv.rdbuf();
    EXPECT_NE(std::string::npos, text.str().find("CHERRIES")) << text.str();
    Command(ID_FILE_CLOSE);

    Command(ID_FILE_NEW);
    EXPECT_TRUE(TableKeys().empty());
    {
        CFileDialogTyper typer(Path("plus.csv"));
        Command(ID_FILE_IMPORT);
    }
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
    ASSERT_NE(nullptr, Plu(3));
    EXPECT_EQ("PLUMS", Plu(3)->GetText());
    EXPECT_EQ(30000, Plu(3)->GetPrice1());
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

// The register stops answering part way through a transmission (after the
// third PLU): the log shown names the record that got no answer with "Time
// out!", and it and the records after it stay marked for another try.
TEST_F(PluSilent, SilentRegisterTimesOutAndLeavesTheRestMarked)
{
    CreatePlus(kFour);
    SelectRows({0, 1, 2, 3});
    Command(ID_RECORD_TRANSMIT_SELECTED);
    ASSERT_EQ(1u, m_logs.size());
    EXPECT_NE(std::string::npos, m_logs[0].find("(ID = 4) : \"Time out!\"")) << m_logs[0];
    const struct {
        uint32_t key;
        int mark;
    } cases[] = {{1, 0}, {2, 0}, {3, 0}, {4, 1}};
    for (const auto& c : cases) {
        ASSERT_NE(nullptr, Plu(c.key));
        EXPECT_EQ(c.mark, Plu(c.key)->GetMark()) << c.key;
    }
}

// Cancel in the progress window ends the transmission after the record
// being sent.
TEST_F(PluCancel, CancelStopsAfterTheCurrentRecord)
{
    ClearRegister();
    Command(ID_FILE_CLOSE);
    CreatePlus(kFour);
    CPressingProgress::CancelAt() = 1;   // pressed while the second record goes
    EcrCommand(ID_TOOL_TRANSMIT);
    EXPECT_EQ((std::vector<uint32_t>{1, 2}), Keys(RegisterPlus()));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];   // Cancel is no error
}

}  // namespace
