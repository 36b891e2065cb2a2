// The table factory: it makes the one current table of the program.
//
// Every kind of table is named by a TableType number; the type table
// (records/TableTypes.h) gives each type's class, file defaults, maximum
// record count, report flag and "Records" window size. Each table module
// registers the creator of its class with its other parts in one call
// (RegisterTableModule), from a registration function that the program
// calls at start-up; a type whose class is not registered answers as
// unknown, like a type outside the table. The project is made by
// CreateProject only.
#pragma once

#include <cstdint>

#include "records/EditedTable.h"
#include "records/TableTypes.h"

// The table entry of a type, or null for a number that is no table type.
const TableTypeInfo* FindTableTypeInfo(int type);
// List tables: the types with a "Records" window.
bool IsListTableType(int type);
// Types a data file opens as a table: a registered class with a file of its
// own (an extension in its type row) and a window to show it in (the
// "Records" window or an editor). A register function's request lacks
// the window (and mostly the file), a project opens as the project, and a
// number that is no table type names nothing: a file that names any of
// these is no data file.
bool IsDataFileType(int type);

// Registers (or, with null, withdraws) the class of a type. False for a
// number that is no table type, and for the project (see
// RegisterProjectClass).
bool RegisterTableClass(int type, TableCreator creator);
void RegisterProjectClass(TableCreator creator);
bool IsTableClassRegistered(int type);

// Makes the table of the type the current table and sets the open flag.
// 0 done; 1 unknown or unregistered type (nothing changes); 10000 when the
// table could not be made (nothing changes). The caller closes any current
// table first.
int CreateTable(uint32_t type);
// Type 218: a new project in *out, result 0; any other type: null, 1.
int CreateProject(int type, CEditedTable** out);
CEditedTable* GetCurrentTable();
uint8_t IsTableOpen();
void CloseCurrentTable();
void CloseTable(CEditedTable* table);
void ShowCurrentTable();
