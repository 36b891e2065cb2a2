/*
 * Fills the About box from the version resource of the program's own file. OnInitDialog finds that
 * file's path, asks GetVersionString for two keys and puts the formatted results into the dialog;
 * where a value is not found, the text from the dialog's template is used instead.
 * GetVersionString has a separate code for each failing step and leaves the caller's string alone
 * on failure.
 */
#include "app/win/AboutDlg.h"

#include <vector>

#include "app/AppText.h"
#include "records/Language.h"
#include "resources/CasmiraRes.h"

int GetVersionString(const char* file, const char* key, CString* value)
{
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(file, &handle);
    if (size == 0)
        return VERSION_NO_RESOURCE;
    std::vector<char> data(size);
    if (!GetFileVersionInfoA(file, 0, size, data.data()))
        return VERSION_READ_FAILED;
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) ||
        length < sizeof(Translation) || !translations)
        return VERSION_NO_TRANSLATION;
    CString path;
    // Language 0x0409 with code page 0x04b0 and the key FileVersion gives
    // \StringFileInfo\040904b0\FileVersion.
    path.Format("\\StringFileInfo\\%04x%04x\\%s", translations[0].language, translations[0].codePage, key);
    char* text = nullptr;
    // On success text points into data, so it is valid only while data lives.
    if (!VerQueryValueA(data.data(), path, reinterpret_cast<void**>(&text), &length) || !text)
        return VERSION_NO_KEY;
    // The length counts characters and may include the NUL; stay inside it.
    *value = CString(text, static_cast<int>(length));
    return VERSION_FOUND;
}

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The program's own file, from its module (not from the command line).
    CString program = AfxGetApp() ? AfxGetApp()->m_strModulePath : CString();
    if (program.IsEmpty()) {
        char buf[MAX_PATH];
        DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
        // A path that fills the whole buffer has been cut off, so it counts as no path.
        program = CString(buf, n < sizeof buf ? static_cast<int>(n) : 0);
    }
    CString version;
    if (GetVersionString(program, "FileVersion", &version) != VERSION_FOUND)
        version = GetDlgItemText(IDC_VERSION);
    SetDlgItemText(IDC_VERSION, AboutVersionText(version, g_nLanguage));

    CString copyright;
    if (GetVersionString(program, "LegalCopyright", &copyright) == VERSION_FOUND)
        SetDlgItemText(IDC_LEGAL, LegalLineText(copyright, GetDlgItemText(IDC_LEGAL)));
    return TRUE;
}
