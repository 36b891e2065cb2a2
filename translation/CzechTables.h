// What the Czech module's three exports answer, in portable form: the DLL's
// exported functions (translation/dll/) only forward here, and the native
// tests call these directly.
//
// The tables are constant data, valid for the whole run; the callers only
// read them.
#pragma once

#include <cstdint>

#include "records/FieldDesc.h"
#include "records/Translation.h"

namespace czech {

// Member rows of a table type. No type is replaced yet: false, and the
// outputs are left untouched, so the program keeps its own rows.
bool GetRecordMembers(int type, uint16_t* count, FieldDefRow** rows);

// Register attribute rows of a table type (flag: the report flag). No type
// is replaced yet: false, outputs untouched.
bool GetEcrAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId);

// The module's "New..." list: 28 rows and the end row.
MenuItemRow* GetMenuItems();

}  // namespace czech
