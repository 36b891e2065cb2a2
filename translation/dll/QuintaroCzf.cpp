// quintaro_czf.dll: the Czech user interface as resources (QuintaroCzf.rc)
// and three exports that hand the program its replacement tables. The
// exports' names and ordinals come from the generated .def
// (translation/CMakeLists.txt); their types are those the program binds
// (records/Translation.h).
#include <windows.h>

#include "records/Translation.h"
#include "translation/CzechTables.h"

extern "C" {

bool CASMIRA_STDCALL ImportGetRecordMembers(int type, uint16_t* count, FieldDefRow** rows)
{
    return czech::GetRecordMembers(type, count, rows);
}

bool CASMIRA_STDCALL ImportGetEcrAttributesRK4(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind,
                                               int* setId)
{
    return czech::GetEcrAttributes(type, flag, count, rows, kind, setId);
}

MenuItemRow* ImportGetMenuItems()
{
    return czech::GetMenuItems();
}

}  // extern "C"

// The exports have exactly the types the program calls them through.
namespace {
[[maybe_unused]] constexpr PFN_ImportGetRecordMembers kMembers = &ImportGetRecordMembers;
[[maybe_unused]] constexpr PFN_ImportGetEcrAttributes kAttributes = &ImportGetEcrAttributesRK4;
[[maybe_unused]] constexpr PFN_ImportGetMenuItems kMenuItems = &ImportGetMenuItems;
}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
