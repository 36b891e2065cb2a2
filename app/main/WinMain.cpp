// The program's entry and its one application object.
#include "app/win/CasmiraApp.h"
#include "app/win/FrameSeams.h"
#include "comm/win/EcrFrameDevices.h"
#include "records/win/RecordListDlg.h"
#include "records/win/RecordUiWin.h"

CCasmiraApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The register devices and serial ports behind the main window, on portavo.dll.
    SetFrameDevices(InstallEcrDevices());
    // The "Records" window of the list tables; closed logs open in Notepad.
    InstallRecordListWindows();
    // The record core asks the user and reports progress through these dialogs.
    InstallRecordUiWin();
    return AfxWinMain(instance);
}
