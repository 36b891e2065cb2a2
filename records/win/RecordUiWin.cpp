/*
 * Answers the record core's questions with modal Windows dialogs and passes its status text and
 * progress on to the main window as messages. The main window is looked up anew on each call;
 * without one, status, progress and enabling do nothing. InstallRecordUiWin has to run before the
 * core can reach these methods through the seam.
 */
#include "records/win/RecordUiWin.h"

#include <windows.h>
#include <commdlg.h>

#include <vector>

#include "framework/win/Afx.h"
#include "framework/win/ModalScope.h"
#include "records/win/SharedDialogs.h"
#include "resources/SharedIds.h"

namespace {

HWND MainHwnd()
{
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

} // namespace

int CRecordUiWin::AskReplaceRecord(bool several, const CRecord*, const CRecord*)
{
    CReplaceRecordDlg dlg(several, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

std::string CRecordUiWin::AskFileName(const std::string& extension, bool forWriting,
                                      const std::string& initialName)
{
    // The filter "text|*.ext||" with NULs in place of the bars.
    std::string filter = BuildFileFilter(extension);
    for (char& c : filter)
        if (c == '|')
            c = '\0';
    // One more NUL ends the list even if the text lacks its last bar. It also makes an empty
    // filter one character long, which the size test below turns into no filter at all.
    filter.push_back('\0');
    std::vector<char> file(MAX_PATH * 4, '\0');
    // At most 1039 characters go into the 1040 zeroed bytes, so the name stays terminated.
    initialName.copy(file.data(), file.size() - 1);

    OPENFILENAMEA ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = MainHwnd();
    ofn.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(file.size());
    ofn.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (forWriting)
        ofn.Flags |= OFN_OVERWRITEPROMPT;
    else
        ofn.Flags |= OFN_FILEMUSTEXIST;
    CModalScope scope;
    BOOL ok = forWriting ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
    // Cancel and a failed dialog both come back as an empty name.
    return ok ? std::string(file.data()) : std::string();
}

int CRecordUiWin::AskRange(int& first, int& last)
{
    CRangeDlg dlg(AfxGetMainWnd());
    return dlg.AskRange(first, last);
}

bool CRecordUiWin::AskConversionRate(int64_t& rate)
{
    // The :: picks the free function; without it this method would call itself endlessly.
    return ::AskConversionRate(rate);
}

void CRecordUiWin::StatusText(unsigned stringId)
{
    if (HWND main = MainHwnd())
        ::SendMessageA(main, WM_CASMIRA_STATUSTEXT, stringId, 0);
}

void CRecordUiWin::Progress(int percent)
{
    if (HWND main = MainHwnd())
        ::SendMessageA(main, WM_CASMIRA_PROGRESS, static_cast<WPARAM>(percent), 0);
}

std::string CRecordUiWin::LoadString(unsigned stringId)
{
    return AfxLoadString(stringId).GetString();
}

void CRecordUiWin::EnableMainWindow(bool enable)
{
    // Under a question that still stands, its end gives the window back.
    if (enable && AfxQuestionStands())
        return;
    if (HWND main = MainHwnd())
        ::EnableWindow(main, enable ? TRUE : FALSE);
}

void* CRecordUiWin::GetMainWindow()
{
    return MainHwnd();
}

void InstallRecordUiWin()
{
    // Static, so the pointer handed over stays good after this call returns.
    static CRecordUiWin ui;
    SetRecordUi(&ui);
}
