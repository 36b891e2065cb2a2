// Table types and the table factory.
//
// Every kind of table is named by a TableType number. The type table below
// gives for each type its class name, the second constructor argument, the
// default path and extension, the maximum record count, whether it is a
// read-only sale report and, for list tables, the initial size of the
// "Records" window.
//
// The factory makes the one current table of the program. Each table module
// registers the creator of its class explicitly (RegisterTableClass), from a
// registration function that the program calls at start-up; a type whose
// class is not registered answers as unknown, like a type outside the table.
// The project (type 218) is made by CreateProject only.
#pragma once

#include <cstdint>

#include "records/EditedTable.h"

struct TableTypeInfo {
    int type;
    const char* className;
    int ctorArg;          // second constructor argument: report flag / text form; -1 none
    const char* path;     // default path ("" when the table has no file)
    const char* extension;
    int maxRecords;       // -1: no limit
    bool report;          // read-only sale report
    int listCx, listCy;   // "Records" window size; 0 for tables without one
};

// The entry of a type, or null for a number that is no table type.
const TableTypeInfo* FindTableTypeInfo(int type);
// The whole table, ended by an entry of type -1.
const TableTypeInfo* GetTableTypeInfos();
// Types 0-15 and 100-109 are list tables.
bool IsListTableType(int type);

// Makes a table of the type; `info` is the type's entry. Returns null when
// the table cannot be made.
using TableCreator = CEditedTable* (*)(int type, const TableTypeInfo& info);

// Registers (or, with null, withdraws) the class of a type. False for a
// number that is no table type, and for 218 (see RegisterProjectClass).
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
