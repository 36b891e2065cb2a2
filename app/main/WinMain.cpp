// The program's entry and its one application object.
#include "app/win/CasmiraApp.h"
#include "app/win/Services.h"

CCasmiraApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    InstallCasmiraServices();
    return AfxWinMain(instance);
}
