// The program's entry and its one application object.
#include "app/win/CasmiraApp.h"

CCasmiraApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return AfxWinMain(instance);
}
