// A stand-in translation module: a string table and the "New..." list
// export, enough for the start-up tests to tell whether it was loaded.
#include <windows.h>

#include <cstdint>

namespace {
#pragma pack(push, 1)
struct Row {
    uint32_t kind;
    uint32_t captionId;
    uint16_t type;
    uint16_t reserved;
};
#pragma pack(pop)

Row g_rows[] = {
    {0, 3000, 0, 0},
    {0, 3001, 1, 0},
    {1, 3018, 155, 0},
    {2, 0, 0, 0},
};
}  // namespace

extern "C" __declspec(dllexport) Row* ImportGetMenuItems()
{
    return g_rows;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
