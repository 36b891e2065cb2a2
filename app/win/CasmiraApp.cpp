/*
 * Starts the program: sets the interface language by the translation modules found beside it, then
 * runs the main window as a modal dialog. The language number, the resource module and the bound
 * exports are global state that the windows use later, so they are set before the first window is
 * made. InitInstance keeps this order and returns FALSE once the dialog has closed, which ends the
 * program.
 */
#include "app/win/CasmiraApp.h"

#include "app/AppText.h"
#include "app/win/CasmiraDlg.h"
#include "records/Language.h"
#include "records/Translation.h"

HMODULE g_hTranslationModule = nullptr;
const char kCzechModuleName[] = "quintaro_czf.dll";
const char kRomanianModuleName[] = "quintaro_ro.dll";

namespace {

HMODULE LoadBesideProgram(const CString& folder, const char* name)
{
    // Only an absolute folder: a relative or empty one would make the
    // loader search the current directory and PATH.
    bool absolute = folder.GetLength() >= 3 &&
                    ((folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/')) ||
                     (folder[0] == '\\' && folder[1] == '\\'));
    if (!absolute)
        return nullptr;
    CString path = folder;
    if (path[path.GetLength() - 1] != '\\' && path[path.GetLength() - 1] != '/')
        path += '\\';
    path += name;
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        return nullptr;
    return LoadLibraryExA(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

bool LoadTranslationExports(HMODULE module)
{
    if (!module) {
        BindTranslationExports(nullptr, nullptr, nullptr);
        return false;
    }
    // An export the module lacks is bound as null, and the result is still true.
    BindTranslationExports(
        reinterpret_cast<PFN_ImportGetRecordMembers>(reinterpret_cast<void*>(GetProcAddress(module, "ImportGetRecordMembers"))),
        reinterpret_cast<PFN_ImportGetEcrAttributes>(reinterpret_cast<void*>(GetProcAddress(module, "ImportGetEcrAttributesRK4"))),
        reinterpret_cast<PFN_ImportGetMenuItems>(reinterpret_cast<void*>(GetProcAddress(module, "ImportGetMenuItems"))));
    return true;
}

void LoadTranslationModules(const CString& programFolder)
{
    g_nLanguage = 0;
    g_hTranslationModule = LoadBesideProgram(programFolder, kRomanianModuleName);
    if (g_hTranslationModule) {
        AfxSetResourceHandle(g_hTranslationModule);
        g_nLanguage = 4;
    }
    // The later attempt wins: with both modules present the language ends as 2. With the Romanian
    // one alone it stays 4, and g_hTranslationModule is null again, so the exports are unbound.
    g_hTranslationModule = LoadBesideProgram(programFolder, kCzechModuleName);
    if (g_hTranslationModule) {
        AfxSetResourceHandle(g_hTranslationModule);
        g_nLanguage = 2;
    }
    LoadTranslationExports(g_hTranslationModule);
}

CCasmiraApp::CCasmiraApp() : CWinApp("Casmira") {}

BOOL CCasmiraApp::InitInstance()
{
    EnableControlContainer();
    LoadTranslationModules(PathFolder(m_strModulePath));
    m_strHtmlHelpPath = MakeHtmlHelpPath(m_strHelpFilePath);
    m_strHelpFilePath = m_strHtmlHelpPath;

    // Made after the modules are loaded, because its constructor takes the icon from the current
    // resource module.
    CCasmiraDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
