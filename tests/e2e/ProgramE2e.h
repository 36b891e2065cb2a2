// The program under test in the main window's end-to-end tests: its own
// services, a profile with one register on the COM port the harness serves
// (CASMIRA_E2E_PORT), its main window, and the framework's hooks answering
// for the user: message boxes (questions "Save changes?" No, others Yes or
// OK), file dialogs (m_file), transfer logs (read instead of opened) and
// the dialogs that initialise (OnDialog). The register is a simulator that
// writes its contents to a dump file after each Disconnect.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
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
#include "records/LogFile.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/RecordList.h"
#include "tests/records/win/GuiTest.h"

namespace e2e {

inline int ServedPort()
{
    const char* p = std::getenv("CASMIRA_E2E_PORT");
    return p ? std::atoi(p) : 0;
}

// A file's whole contents (empty when there is none).
inline std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

// The text of a list view's cell.
using guitest::ListCell;

// The texts of a list view's rows (their first column), top to bottom.
inline std::vector<std::string> ListTexts(HWND list)
{
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i)
        rows.push_back(ListCell(list, i, 0));
    return rows;
}

// Only this suite's port is looked at: opening the ports of suites running
// beside this one could refuse their own opening for a moment.
class COwnPortProbe : public IPortProbe {
public:
    bool IsPortPresent(uint32_t n) override
    {
        return n == static_cast<uint32_t>(ServedPort()) && m_real.IsPortPresent(n);
    }

private:
    CComPortProbe m_real;
};

// The system's own file dialog (the CSV export's, the record core's file
// chooser, the main window's save dialog) answered with a path: a thread
// timer types the name into it and presses its default button while it
// runs. With answerYes, the question the dialog then asks (whether to
// replace the file) is answered Yes.
class CFileDialogTyper {
public:
    explicit CFileDialogTyper(const std::string& path, bool answerYes = false)
    {
        Path() = path;
        AnswerYes() = answerYes;
        YesPressed() = 0;
        m_timer = SetTimer(nullptr, 0, 100, &Tick);
    }
    ~CFileDialogTyper() { KillTimer(nullptr, m_timer); }
    // How many questions were answered Yes.
    int YesCount() const { return YesPressed(); }

private:
    static std::string& Path()
    {
        static std::string path;
        return path;
    }
    static bool& AnswerYes()
    {
        static bool yes = false;
        return yes;
    }
    static int& YesPressed()
    {
        static int count = 0;
        return count;
    }
    static BOOL CALLBACK FillIn(HWND w, LPARAM)
    {
        char cls[16] = "";
        GetClassNameA(w, cls, sizeof cls);
        if (std::string(cls) != "#32770" || !IsWindowVisible(w) || !IsWindowEnabled(w))
            return TRUE;
        HWND name = GetDlgItem(w, 1148);   // the file name box
        if (!name)
            name = GetDlgItem(w, 1152);
        HWND yes = name ? nullptr : GetDlgItem(w, IDYES);
        if (yes && AnswerYes()) {
            ++YesPressed();
            PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), reinterpret_cast<LPARAM>(yes));
            return FALSE;
        }
        if (!name)
            return TRUE;
        SetWindowTextA(name, Path().c_str());
        PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(w, IDOK)));
        return FALSE;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) { EnumThreadWindows(GetCurrentThreadId(), &FillIn, 0); }
    UINT_PTR m_timer;
};

class ProgramTest : public ::testing::Test {
protected:
    // folder: the name of the test's folder under the temporary one (the
    // port is added); dumpVariable: the environment variable naming the
    // simulator's dump file.
    ProgramTest(const char* folder, const char* dumpVariable) : m_folder(folder), m_dumpVariable(dumpVariable) {}

    void SetUp() override
    {
        guitest::InitControls();
        char dir[MAX_PATH] = "";
        GetTempPathA(MAX_PATH, dir);
        const std::string port = std::to_string(ServedPort());
        m_dir = std::string(dir) + m_folder + "-" + port;
        CreateDirectoryA(m_dir.c_str(), nullptr);
        m_ini = m_dir + "\\casmira.ini";
        DeleteFileA(m_ini.c_str());
        WritePrivateProfileStringA("Ecr device", "Count", "1", m_ini.c_str());
        WritePrivateProfileStringA("Ecr device", "ECR1", ("102;2;" + port + ";Till").c_str(), m_ini.c_str());
        WritePrivateProfileStringA("Serial Port", "Count", "1", m_ini.c_str());
        WritePrivateProfileStringA("Serial Port", "PORT1", (port + ";9600;0;").c_str(), m_ini.c_str());
        m_oldIni = AfxGetApp()->m_strProfileName;
        AfxGetApp()->m_strProfileName = m_ini.c_str();

        InstallCasmiraServices();
        SetPortProbe(&m_probe);
        InstallTestServices();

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
        StartProgram();
    }
    void TearDown() override
    {
        StopProgram();
        CDialog::SetInitHook(std::move(m_oldInit));
        SetFileDialogHook(m_oldFiles);
        SetLogLauncher(m_oldLauncher);
        AfxSetMessageBoxHook(m_oldBoxes);
        SetFrameDevices(nullptr);
        SetPortProbe(nullptr);
        SetCasmiraProfile(nullptr);
        AfxGetApp()->m_strProfileName = m_oldIni;
    }

    // The main window as the program starts it; closed again with its
    // table (not saved), the devices it read from the profile forgotten.
    void StartProgram()
    {
        m_dlg = std::make_unique<CCasmiraDlg>();
        ASSERT_TRUE(m_dlg->Create());
        ASSERT_NE(nullptr, GetCurrentEcr());
    }
    void StopProgram()
    {
        if (IsTableOpen())
            Command(ID_FILE_CLOSE);
        if (m_dlg && m_dlg->GetSafeHwnd())
            m_dlg->DestroyWindow();
        m_dlg.reset();
        GetEcrDeviceList().Clear();
        GetSerialPortList().Clear();
    }

    // The test's own services in place of the program's, installed before
    // the main window starts (its register devices take them then).
    virtual void InstallTestServices() {}
    // Every dialog that initialises while the test runs.
    virtual void OnDialog(CDialog*) {}

    void Command(UINT id) { m_dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    std::string DumpPath() const
    {
        const char* p = std::getenv(m_dumpVariable);
        return p ? p : "";
    }
    // A command that talks to the register: the simulator writes its
    // contents after the Disconnect, just after answering it, so the test
    // waits (a few seconds at most) for the new dump before reading it.
    // False when none came: the command did not reach the register.
    bool EcrCommand(UINT id)
    {
        std::string dump = DumpPath();
        DeleteFileA(dump.c_str());
        Command(id);
        for (int i = 0; i < 250 && GetFileAttributesA(dump.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(20);
        return GetFileAttributesA(dump.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    std::string Path(const char* name) const { return m_dir + "\\" + name; }
    // The visible window of this thread showing a record list.
    static HWND RecordsWindow()
    {
        HWND found = nullptr;
        EnumThreadWindows(GetCurrentThreadId(), &FindRecords, reinterpret_cast<LPARAM>(&found));
        return found;
    }

    std::unique_ptr<CCasmiraDlg> m_dlg;
    std::vector<std::string> m_boxes;       // the messages
    std::vector<std::string> m_questions;
    std::vector<std::string> m_logs;        // the transfer logs shown
    std::string m_file;                     // the file dialogs' answer

private:
    static BOOL CALLBACK FindRecords(HWND w, LPARAM out)
    {
        if (GetDlgItem(w, IDC_RECORD_LIST) && IsWindowVisible(w)) {
            *reinterpret_cast<HWND*>(out) = w;
            return FALSE;
        }
        return TRUE;
    }

    const char* m_folder;
    const char* m_dumpVariable;
    std::string m_dir, m_ini;
    CString m_oldIni;
    COwnPortProbe m_probe;
    MessageBoxHook m_oldBoxes;
    FileDialogHook m_oldFiles;
    LogLauncher m_oldLauncher;
    CDialog::InitHook m_oldInit;
};

}  // namespace e2e
