/*
 * Finds, creates and holds the program's single current table, using type rows and creators that
 * live in the type table. CreateTable fills the current pointer and the open flag together, and
 * CloseCurrentTable clears both and deletes the object. Projects take a separate path: their
 * creator is kept here, and CreateProject hands the new object to the caller without touching the
 * current table.
 */
#include "records/TableFactory.h"

#include <new>

namespace {

TableCreator g_projectCreator = nullptr;
CEditedTable* g_pCurrentTable = nullptr;
uint8_t g_bTableOpen = 0;

} // namespace

const TableTypeInfo* FindTableTypeInfo(int type)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    return desc ? &desc->table : nullptr;
}

bool IsListTableType(int type)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    return desc && desc->table.listCx != 0;
}

bool IsDataFileType(int type)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    if (!desc || desc->projectOnly || !GetTableCreator(type))
        return false;
    // TT_SET_CLOCK has extension "sdt" but neither a list width nor an editor template, so it
    // fails; TT_TAX passes with "tax" and template 234.
    const bool hasFile = desc->table.extension && desc->table.extension[0] != '\0';
    const bool hasWindow = desc->table.listCx != 0 || desc->editorTemplate != 0;
    return hasFile && hasWindow;
}

bool RegisterTableClass(int type, TableCreator creator)
{
    return SetTableCreator(type, creator);
}

void RegisterProjectClass(TableCreator creator)
{
    g_projectCreator = creator;
}

bool IsTableClassRegistered(int type)
{
    return GetTableCreator(type) != nullptr;
}

int CreateTable(uint32_t type)
{
    if (type > 0x7FFFFFFFu)
        return 1;
    const TableTypeDesc* desc = FindTableTypeDesc(static_cast<int>(type));
    TableCreator creator = GetTableCreator(static_cast<int>(type));
    if (!desc || desc->projectOnly || !creator)
        return 1;
    CEditedTable* table = nullptr;
    try {
        table = creator(static_cast<int>(type), desc->table);
    } catch (const std::bad_alloc&) {
        table = nullptr;
    }
    if (!table)
        return RC_NO_MEMORY;
    // The globals change only after the creator succeeded, so each failure return leaves them as
    // they were.
    g_pCurrentTable = table;
    g_bTableOpen = 1;
    return 0;
}

int CreateProject(int type, CEditedTable** out)
{
    if (!out)
        return 1;
    *out = nullptr;
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    if (!desc || !desc->projectOnly || !g_projectCreator)
        return 1;
    try {
        *out = g_projectCreator(type, desc->table);
    } catch (const std::bad_alloc&) {
        *out = nullptr;
    }
    return *out ? 0 : RC_NO_MEMORY;
}

CEditedTable* GetCurrentTable()
{
    return g_pCurrentTable;
}

uint8_t IsTableOpen()
{
    return g_bTableOpen;
}

void CloseCurrentTable()
{
    CEditedTable* t = g_pCurrentTable;
    // Cleared before the delete, so code run by the destructor finds no current table.
    g_pCurrentTable = nullptr;
    g_bTableOpen = 0;
    delete t;
}

void CloseTable(CEditedTable* table)
{
    CloseCurrentTable();
}

void ShowCurrentTable()
{
    if (g_pCurrentTable)
        g_pCurrentTable->ShowEditor();
}
