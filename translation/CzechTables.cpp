#include "translation/CzechTables.h"

#include "translation/CzechMenuItems.h"

namespace czech {

bool GetRecordMembers(int type, uint16_t* count, FieldDefRow** rows)
{
    (void)type;
    (void)count;
    (void)rows;
    return false;
}

bool GetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    (void)type;
    (void)flag;
    (void)count;
    (void)rows;
    (void)kind;
    (void)setId;
    return false;
}

MenuItemRow* GetMenuItems()
{
    // The export's type hands out a writable pointer; the rows are constant
    // and the program copies them.
    return const_cast<MenuItemRow*>(kMenuList.rows);
}

}  // namespace czech
