// What the Norva-900RK (protocol 4) keeps for each table type: the set kind
// and the set or function id, the register attribute rows its member list is
// built from, the editor window and the request dialog. The facts come from
// the type table and the parts from each table module's registration
// (records/TableTypes.h); this file holds the choice among them.
#pragma once

#include <cstdint>

#include "records/TableTypes.h"

struct EcrAttrRow;
class IRecordEditor;
class CRecord;
class CFieldAttrList;

// The built-in choice for a table type.
struct EcrTypeChoice {
    int kind;        // EcrSetKind
    int id;          // set or function id (not used for parameters)
    int rowType;     // the type whose rows are used (0-4 for 100-104, 5 for 106)
    int report;      // report mode of the member list
    int rows;        // number of rows the register model expects (for checks)
};

// The built-in choice for a type in a device mode and for a list kind;
// false for a type the model does not keep.
bool GetEcrTypeChoice(int type, int mode, bool resultList, EcrTypeChoice* choice);

// Rows of one list: for kinds 0 and 1 resultList is false; a function type
// has its argument rows (false) and result rows (true).
void RegisterEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow* rows, int count);
bool FindEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow** rows, int* count);

// The translation module's answer for a type's rows; same arguments as the
// module's export. By default the program's binding of the export answers;
// null restores that default.
using EcrAttrImport = bool (*)(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind,
                               int* setId);
EcrAttrImport SetEcrAttrImport(EcrAttrImport import);
EcrAttrImport GetEcrAttrImport();

// Rebuilds list from what the model keeps for a type, in a device mode and
// for a list kind (the translation module answers first), and sets kind and
// id as the model keeps them. False, with list, kind and id untouched, for a
// type the model does not keep.
bool BuildEcrMemberList(CFieldAttrList& list, int type, int mode, bool resultList, int* kind,
                        int* id);

// Editors (EcrEditorFactory: records/TableTypes.h).
void RegisterEcrEditor(int type, EcrEditorFactory factory);
int GetEcrEditorTemplate(int type);                 // 0 when the type has no editor
IRecordEditor* CreateEcrEditor(int type, void* parentWindow);

// Request dialogs of the register functions, run modally on the record
// (EcrRequestDialog: records/TableTypes.h).
void RegisterEcrRequestDialog(int type, EcrRequestDialog dialog);
int RunEcrRequestDialog(int type, CRecord* record);
