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
#include "resources/Devices.h"
#include "resources/NewTable.h"
#include "resources/Plu.h"
#include "resources/RecordList.h"
#include "resources/SharedDialogs.h"
#include "tables/Plu/PluTable.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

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

// A file of the user's, written as it is.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<uint32_t> Keys(const std::map<uint32_t, std::string>& plus)
{
    std::vector<uint32_t> keys;
    for (const auto& p : plus)
        keys.push_back(p.first);
    return keys;
}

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

using e2e::CFileDialogTyper;

struct NewPlu {
    const char* name;
    const char* price;
};

class PluE2e : public e2e::ProgramTest {
protected:
    PluE2e() : ProgramTest("casmira-plu-e2e", "CASMIRA_PLU_DUMP") {}
    void InstallTestServices() override
    {
        SetEcrProgressFactory(&MakePressingProgress);
        CPressingProgress::CancelAt() = -1;
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        SetEcrProgressFactory(nullptr);
    }

    // The modal dialogs the commands open: the "New..." dialog takes its
    // first row (PLUs), the range dialog the range the test set; the PLU
    // dialog is remembered.
    void OnDialog(CDialog* d) override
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
        case IDD_ECR_SETTINGS:
            // OK, after choosing the model in its list again when asked to.
            ++m_settingsShown;
            if (m_chooseModel)
                d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SETTINGS_MODEL, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(GetDlgItem(d->m_hWnd, IDC_SETTINGS_MODEL)));
            guitest::Click(*d, IDOK);
            break;
        default:
            break;
        }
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

    std::string m_first, m_last;
    CDialog* m_pluDlg = nullptr;
    bool m_chooseModel = false;
    int m_settingsShown = 0;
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

// A price and a stock wider than the dialog's fields are valid members:
// paging through them in the dialog, closing it and saving keeps every
// byte of the file.
TEST_F(PluRoad, BrowsingKeepsValuesWiderThanTheFields)
{
    CreatePlus({{"WIDE", "1"}, {"NARROW", "2"}, {"THIRD", "3"}});
    ASSERT_NE(nullptr, Plu(2));
    Plu(2)->SetPrice1(100000000000);   // 10,000,000.0000
    Plu(2)->SetStock(-10000000000);    // -1,000,000.000
    m_file = Path("wide.plu");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    auto read = [](const std::string& path) {
        std::ifstream f(path, std::ios::binary);
        std::stringstream bytes;
        bytes << f.rdbuf();
        return bytes.str();
    };
    const std::string saved = read(m_file);
    ASSERT_FALSE(saved.empty());
    Command(ID_FILE_CLOSE);

    m_pluDlg = nullptr;
    Command(ID_FILE_OPEN);
    Command(ID_RECORD_EDIT);
    ASSERT_NE(nullptr, m_pluDlg);
    guitest::Click(*m_pluDlg, IDC_NAV_FIRST);
    guitest::Click(*m_pluDlg, IDC_NAV_NEXT);
    // The fields cannot show the values: they stay empty.
    EXPECT_EQ("2", guitest::Text(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_ID)));
    EXPECT_EQ("", guitest::Text(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_PRICE1)));
    EXPECT_EQ("", guitest::Text(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_STOCK)));
    for (int button : {IDC_NAV_NEXT, IDC_NAV_PREVIOUS, IDC_NAV_FIRST, IDC_NAV_LAST, IDC_NAV_PREVIOUS})
        guitest::Click(*m_pluDlg, button);
    EXPECT_EQ("2", guitest::Text(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_ID)));
    guitest::Click(*m_pluDlg, IDOK);
    ASSERT_NE(nullptr, Plu(2));
    EXPECT_EQ(100000000000, Plu(2)->GetPrice1());
    EXPECT_EQ(-10000000000, Plu(2)->GetStock());
    Command(ID_FILE_SAVE);
    EXPECT_TRUE(read(m_file) == saved);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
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

// File > Settings puts another register device in place while the PLU file
// stays open: the table's transfers go on with its own member list and set.
TEST_F(PluRoad, TransmitAndDeleteARangeAfterTheSettingsDialog)
{
    const struct {
        const char* what;
        bool chooseModel;
    } cases[] = {{"OK without a change", false}, {"the model chosen again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClearRegister();
        Command(ID_FILE_CLOSE);
        CreatePlus(kFour);
        m_file = Path("settings.plu");
        DeleteFileA(m_file.c_str());
        Command(ID_FILE_SAVE);
        Command(ID_FILE_CLOSE);
        Command(ID_FILE_OPEN);
        ASSERT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());

        m_chooseModel = c.chooseModel;
        m_settingsShown = 0;
        CEcrDevice* before = GetCurrentEcr();
        Command(ID_FILE_SETTINGS);
        EXPECT_EQ(1, m_settingsShown);
        EXPECT_NE(before, GetCurrentEcr()) << "another device object is in place";

        m_logs.clear();
        Range("1", "4");
        ASSERT_TRUE(EcrCommand(ID_RECORD_TRANSMIT_RANGE));
        EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), Keys(RegisterPlus()));
        EXPECT_TRUE(m_logs.empty()) << m_logs[0];

        Range("2", "3");
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_RANGE));
        EXPECT_EQ((std::vector<uint32_t>{1, 4}), Keys(RegisterPlus()));
        EXPECT_TRUE(m_logs.empty()) << m_logs[0];
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Range("", "");
        Command(ID_FILE_CLOSE);
    }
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
// A PLU table is not written onto a file whose read-only attribute is set:
// File > Save As onto such a file, answered Yes to "replace?", and File >
// Save of a table whose own file was made read-only after it was saved
// both say "Cannot write file!"; the files keep their bytes, the table its
// records and its name, and nothing is left beside the files.
TEST_F(PluRoad, ReadOnlyFilesAreNotReplacedBySaveAsOrSave)
{
    CreatePlus({{"APPLES", "1.5"}, {"PEARS", "2.25"}});
    const std::string own = Path("own.plu"), locked = Path("locked.plu");
    for (const std::string& p : {own, locked}) {
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(p.c_str());
    }
    m_file = locked;
    Command(ID_FILE_SAVE);
    const std::string lockedBytes = e2e::ReadAll(locked);
    ASSERT_FALSE(lockedBytes.empty());
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    m_file = own;
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(own, Table()->GetPathName());
    Command(ID_RECORD_INSERT);
    ASSERT_NE(nullptr, m_pluDlg);
    SetWindowTextA(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_NAME), "PLUMS");
    guitest::Retype(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_PRICE1), "3");
    guitest::Click(*m_pluDlg, IDOK);
    ASSERT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());
    m_boxes.clear();

    // Save As through the system's dialog onto the read-only file.
    SetFileDialogHook(nullptr);
    {
        CFileDialogTyper typer(locked, true);
        Command(ID_FILE_SAVE_AS);
        EXPECT_GE(typer.YesCount(), 1) << "the dialog asked whether to replace the file";
    }
    SetFileDialogHook([this](HWND, const FileDialogRequest&) { return m_file; });
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot write file!")) << m_boxes[0];
    EXPECT_TRUE(lockedBytes == e2e::ReadAll(locked));
    EXPECT_EQ(own, Table()->GetPathName());
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());

    // Save onto the table's own file, made read-only after it was saved.
    const std::string ownBytes = e2e::ReadAll(own);
    ASSERT_TRUE(SetFileAttributesA(own.c_str(), FILE_ATTRIBUTE_READONLY));
    m_boxes.clear();
    Command(ID_FILE_SAVE);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot write file!")) << m_boxes[0];
    EXPECT_TRUE(ownBytes == e2e::ReadAll(own));
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3}), TableKeys());

    for (const std::string& p : {own, locked}) {
        EXPECT_NE(0u, GetFileAttributesA(p.c_str()) & FILE_ATTRIBUTE_READONLY) << p;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((p + ".bak~").c_str())) << p;
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((p + ".tmp~").c_str())) << p;
        SetFileAttributesA(p.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// File > Export > Range onto a CSV file whose read-only attribute is set,
// answered Yes to "replace?" in the system's dialog: refused with a message,
// the file keeps its bytes and nothing is left beside it.
TEST_F(PluRoad, ExportRangeOntoAReadOnlyCsvIsRefused)
{
    CreatePlus(kFour);
    const std::string locked = Path("locked.csv");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    WriteBytes(locked, "the user's own CSV\r\n");
    ASSERT_TRUE(SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY));
    m_boxes.clear();
    {
        CFileDialogTyper typer(locked, true);
        Command(ID_FILE_EXPORT_RANGE);   // the range dialog's defaults: every record
        EXPECT_GE(typer.YesCount(), 1) << "the dialog asked whether to replace the file";
    }
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot create file!")) << m_boxes[0];
    EXPECT_EQ("the user's own CSV\r\n", e2e::ReadAll(locked));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((locked + ".tmp~").c_str()));
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(locked.c_str());
}

// Save As onto x.plu, new and then over the file: the user's own files named
// x.plu.bak~ and x.plu.tmp~ beside it stay as they were, and no other file
// is left there.
TEST_F(PluRoad, SaveAsLeavesTheUsersFilesBesideTheTarget)
{
    CreatePlus(kFour);
    const std::string dir = Path("beside");
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string target = dir + "\\x.plu";
    DeleteFileA(target.c_str());
    WriteBytes(target + ".bak~", "the user's bak");
    WriteBytes(target + ".tmp~", "the user's tmp");
    m_boxes.clear();
    m_file = target;
    Command(ID_FILE_SAVE_AS);
    ASSERT_EQ(target, Table()->GetPathName());
    const std::string first = e2e::ReadAll(target);
    ASSERT_FALSE(first.empty());
    Command(ID_RECORD_INSERT);
    ASSERT_NE(nullptr, m_pluDlg);
    SetWindowTextA(GetDlgItem(m_pluDlg->m_hWnd, IDC_PLU_NAME), "PLUMS");
    guitest::Click(*m_pluDlg, IDOK);
    Command(ID_FILE_SAVE_AS);   // over the file it wrote
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    EXPECT_NE(first, e2e::ReadAll(target));
    EXPECT_EQ("the user's bak", e2e::ReadAll(target + ".bak~"));
    EXPECT_EQ("the user's tmp", e2e::ReadAll(target + ".tmp~"));
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    } while (FindNextFileA(h, &found));
    FindClose(h);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{"x.plu", "x.plu.bak~", "x.plu.tmp~"}), names);
    for (const char* n : {"x.plu", "x.plu.bak~", "x.plu.tmp~"})
        DeleteFileA((dir + "\\" + n).c_str());
    RemoveDirectoryA(dir.c_str());
}

// Save As to a path of 255 to 259 characters, which the system's dialog
// takes: its temporary name would pass the path limit, so the save is
// refused before anything is written ("Cannot write file!"), the table
// keeps its name and no file is left in the folder.
TEST_F(PluRoad, SaveAsToAPathTooLongForItsTemporaryFileIsRefused)
{
    CreatePlus(kFour);
    const std::string own = Table()->GetPathName();
    std::string dir = Path("long");
    dir += "\\" + std::string(200 - dir.size() - 1, 'd');
    ASSERT_EQ(200u, dir.size());
    ASSERT_TRUE(CreateDirectoryA(Path("long").c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    ASSERT_TRUE(CreateDirectoryA(dir.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    for (size_t length : {255u, 257u, 259u}) {
        SCOPED_TRACE(length);
        const std::string target = dir + "\\" + std::string(length - dir.size() - 5, 'n') + ".plu";
        ASSERT_EQ(length, target.size());
        DeleteFileA(target.c_str());   // left by an earlier run
        m_boxes.clear();
        m_file = target;
        Command(ID_FILE_SAVE_AS);
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot write file!")) << m_boxes[0];
        EXPECT_EQ(own, Table()->GetPathName());
        WIN32_FIND_DATAA found;
        HANDLE h = FindFirstFileA((dir + "\\*.*~").c_str(), &found);
        EXPECT_EQ(INVALID_HANDLE_VALUE, h) << found.cFileName;
        if (h != INVALID_HANDLE_VALUE)
            FindClose(h);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(target.c_str()));
    }
    RemoveDirectoryA(dir.c_str());
    RemoveDirectoryA(Path("long").c_str());
}

// A PLU file whose member descriptions all carry type 9 (no such type) is
// refused with "Cannot read file!" before the open table is asked about:
// the table that was open stays as it was.
TEST_F(PluRoad, FileOfUnknownMemberTypesIsRefusedAndTheOpenTableStays)
{
    CreatePlus(kFour);
    m_file = Path("typed.plu");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    std::string bytes = e2e::ReadAll(m_file);
    ASSERT_GT(bytes.size(), 16u);
    const size_t count = static_cast<uint8_t>(bytes[8]) | static_cast<uint8_t>(bytes[9]) << 8;
    ASSERT_GT(bytes.size(), 16 + 6 * count);
    for (size_t i = 0; i < count; ++i) {
        bytes[12 + 6 * i + 2] = 9;
        bytes[12 + 6 * i + 3] = 0;
    }
    const std::string nine = Path("nine.plu");
    {
        std::ofstream out(nine, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    CPluTable* open = Table();
    m_questions.clear();
    m_boxes.clear();
    m_file = nine;
    Command(ID_FILE_OPEN);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_NE(std::string::npos, m_boxes[0].find("Cannot read file!")) << m_boxes[0];
    EXPECT_TRUE(m_questions.empty()) << m_questions[0];
    EXPECT_EQ(open, Table());
    EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
    EXPECT_EQ(Path("typed.plu"), Table()->GetPathName());
}

// A PLU file whose header names a type with nothing to open (a register
// function's request, a number no table serves) is refused with "Bad file
// ID!" before the open table is asked about: that table stays open, and a
// save afterwards writes the table's own file, never the refused one.
TEST_F(PluRoad, FileOfARequestTypeIsABadFileIdAndStaysAsItWas)
{
    CreatePlus(kFour);
    m_file = Path("typed.plu");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    const std::string typed = e2e::ReadAll(m_file);
    ASSERT_GT(typed.size(), 16u);
    CPluTable* open = Table();
    for (uint32_t type : {201u, 211u, 216u, 217u, 219u, 300u}) {
        SCOPED_TRACE(type);
        std::string bytes = typed;
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = static_cast<char>(type >> (8 * i));
        const std::string prices = Path("prices.plu");
        {
            std::ofstream out(prices, std::ios::binary | std::ios::trunc);
            out << bytes;
        }
        m_questions.clear();
        m_boxes.clear();
        m_file = prices;
        Command(ID_FILE_OPEN);
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_NE(std::string::npos, m_boxes[0].find("Bad file ID!")) << m_boxes[0];
        EXPECT_TRUE(m_questions.empty()) << m_questions[0];
        ASSERT_EQ(open, Table());
        EXPECT_EQ((std::vector<uint32_t>{1, 2, 3, 4}), TableKeys());
        EXPECT_NE(nullptr, RecordsWindow());
        Command(ID_FILE_SAVE);
        EXPECT_TRUE(e2e::ReadAll(prices) == bytes);
        EXPECT_TRUE(e2e::ReadAll(Path("typed.plu")) == typed);
    }
}

// A PLU file whose records all carry key 0, which no PLU has: the table
// opens without them, and one message says how many were left out and why.
TEST_F(PluRoad, RecordsWithAKeyOutsideTheTableAreLeftOutWithAMessage)
{
    CreatePlus({{"ONE", "1"}, {"TWO", "2"}, {"THREE", "3"}});
    m_file = Path("zero.plu");
    DeleteFileA(m_file.c_str());
    Command(ID_FILE_SAVE);
    Command(ID_FILE_CLOSE);
    std::string bytes = e2e::ReadAll(m_file);
    ASSERT_GT(bytes.size(), 16u);
    auto u16 = [&bytes](size_t at) {
        return static_cast<size_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
    };
    // The key's place in a record, from the member descriptions.
    const size_t count = u16(8);
    size_t recordSize = 0, keyAt = 0, keyLength = 0;
    for (size_t i = 0; i < count; ++i) {
        if (u16(12 + 6 * i) == PLU_ID) {
            keyAt = recordSize;
            keyLength = u16(12 + 6 * i + 4);
        }
        recordSize += u16(12 + 6 * i + 4);
    }
    ASSERT_EQ(4u, keyLength);
    const size_t first = 16 + 6 * count;
    ASSERT_EQ(first + 3 * recordSize, bytes.size());
    for (size_t r = 0; r < 3; ++r)
        for (size_t b = 0; b < keyLength; ++b)
            bytes[first + r * recordSize + keyAt + b] = 0;
    {
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    m_boxes.clear();
    Command(ID_FILE_OPEN);
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(m_file, Table()->GetPathName());
    EXPECT_TRUE(TableKeys().empty());
    EXPECT_NE(nullptr, RecordsWindow());
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ("3 record(s) of the file were left out: their record number is outside the table's range.",
              m_boxes[0]);
}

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
