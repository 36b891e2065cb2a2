#include "comm/EcrModel.h"

#include "comm/EcrDevice.h"
#include "records/FieldDesc.h"
#include "records/Translation.h"

#include <map>
#include <memory>
#include <tuple>

namespace {

struct TypeRow {
    int type;
    int kind;
    int id;
    int rowType;
    int report;
    int rows;          // argument or set rows
    int resultRows;    // function result rows (0 for sets and parameters)
};

// Record sets, parameters and functions as the register keeps them. Types
// 151 and 221 depend on the device mode and are chosen in GetEcrTypeChoice.
const TypeRow kTypes[] = {
    {0, 0, 0, 0, 0, 31, 0},     {1, 0, 1, 1, 0, 15, 0},     {2, 0, 2, 2, 0, 14, 0},
    {3, 0, 3, 3, 0, 35, 0},     {4, 0, 4, 4, 0, 97, 0},     {5, 0, 6, 5, 0, 13, 0},
    {6, 0, 9, 6, 0, 2, 0},      {7, 0, 10, 7, 0, 8, 0},     {8, 0, 11, 8, 0, 5, 0},
    {9, 0, 12, 9, 0, 2, 0},     {10, 0, 13, 10, 0, 2, 0},   {11, 0, 14, 11, 0, 8, 0},
    {12, 0, 15, 12, 0, 3, 0},   {13, 0, 16, 13, 0, 2, 0},   {14, 0, 17, 14, 0, 6, 0},
    {15, 0, 22, 15, 0, 11, 0},
    {100, 0, 0, 0, 1, 31, 0},   {101, 0, 1, 1, 1, 15, 0},   {102, 0, 2, 2, 1, 14, 0},
    {103, 0, 3, 3, 1, 35, 0},   {104, 0, 4, 4, 1, 97, 0},   {105, 0, 5, 105, 1, 5, 0},
    {106, 0, 6, 5, 1, 13, 0},   {107, 0, 24, 107, 1, 14, 0}, {108, 0, 25, 108, 1, 5, 0},
    {109, 0, 27, 109, 1, 6, 0},
    {150, 1, 0, 150, 0, 18, 0}, {152, 1, 0, 152, 0, 16, 0}, {153, 1, 0, 153, 0, 18, 0},
    {154, 1, 0, 154, 0, 123, 0}, {155, 1, 0, 155, 0, 55, 0}, {156, 1, 0, 156, 0, 61, 0},
    {157, 1, 0, 157, 0, 18, 0}, {158, 1, 0, 158, 0, 53, 0}, {159, 1, 0, 159, 0, 40, 0},
    {160, 1, 0, 160, 0, 26, 0}, {161, 1, 0, 161, 0, 20, 0},
    {201, 2, 1, 201, 0, 6, 1},  {202, 2, 2, 202, 0, 6, 1},  {203, 2, 3, 203, 0, 6, 1},
    {204, 2, 4, 204, 0, 6, 1},  {205, 2, 5, 205, 0, 6, 1},  {206, 2, 6, 206, 0, 6, 1},
    {207, 2, 7, 207, 0, 6, 1},  {208, 2, 8, 208, 0, 6, 1},  {209, 2, 9, 209, 0, 6, 1},
    {211, 2, 11, 211, 0, 6, 1}, {212, 2, 12, 212, 0, 2, 106},
    {213, 2, 20, 213, 0, 3, 4}, {214, 2, 20, 214, 0, 3, 4}, {215, 2, 21, 215, 0, 2, 4},
    {216, 2, 23, 216, 0, 3, 2}, {217, 2, 23, 217, 0, 3, 2}, {219, 2, 35, 219, 0, 4, 1},
    {220, 1, 0, 220, 0, 11, 0},
};

const TypeRow* FindType(int type)
{
    for (const TypeRow& row : kTypes) {
        if (row.type == type)
            return &row;
    }
    return nullptr;
}

struct RowTable {
    const EcrAttrRow* rows = nullptr;
    int count = 0;
};

using RowKey = std::tuple<int, int, bool>;   // type, kind, result list
std::map<RowKey, RowTable>& Registry()
{
    static std::map<RowKey, RowTable> registry;
    return registry;
}

// The translation module's export, through the program's binding.
bool ModuleAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    return CallImportGetEcrAttributes(type, flag, count, rows, kind, setId);
}

EcrAttrImport g_import = &ModuleAttributes;

std::map<int, EcrEditorFactory>& Editors()
{
    static std::map<int, EcrEditorFactory> editors;
    return editors;
}

std::map<int, EcrRequestDialog>& RequestDialogs()
{
    static std::map<int, EcrRequestDialog> dialogs;
    return dialogs;
}

} // namespace

bool GetEcrTypeChoice(int type, int mode, bool resultList, EcrTypeChoice* choice)
{
    EcrTypeChoice c{};
    if (type == 151 || type == 221) {
        bool function = mode == ECR_MODE_TRANSMIT;
        c.kind = function ? ECR_KIND_FUNCTION : ECR_KIND_PARAMETERS;
        c.id = function ? (type == 151 ? 41 : 42) : 0;
        c.rowType = type;
        c.report = 0;
        if (type == 151)
            c.rows = function ? (resultList ? 1 : 30) : 28;
        else
            c.rows = function ? (resultList ? 1 : 3) : 1;
    } else {
        const TypeRow* row = FindType(type);
        if (!row)
            return false;
        c.kind = row->kind;
        c.id = row->id;
        c.rowType = row->rowType;
        c.report = row->report;
        c.rows = (row->kind == ECR_KIND_FUNCTION && resultList) ? row->resultRows : row->rows;
    }
    if (choice)
        *choice = c;
    return true;
}

void RegisterEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow* rows, int count)
{
    bool function = kind == ECR_KIND_FUNCTION;
    Registry()[RowKey(type, kind, function && resultList)] = RowTable{rows, count < 0 ? 0 : count};
}

bool FindEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow** rows, int* count)
{
    bool function = kind == ECR_KIND_FUNCTION;
    auto it = Registry().find(RowKey(type, kind, function && resultList));
    if (it == Registry().end())
        return false;
    *rows = it->second.rows;
    *count = it->second.count;
    return true;
}

void SetEcrAttrImport(EcrAttrImport import) { g_import = import ? import : &ModuleAttributes; }
EcrAttrImport GetEcrAttrImport() { return g_import; }

bool BuildEcrMemberList(CFieldAttrList& list, int type, int mode, bool resultList, int* kind,
                        int* id)
{
    // The translation module answers first.
    if (g_import) {
        uint16_t count = 0;
        EcrAttrRow* rows = nullptr;
        int moduleKind = kind ? *kind : 0;
        int moduleId = id ? *id : 0;
        if (g_import(type, resultList ? 1 : 0, &count, &rows, &moduleKind, &moduleId)) {
            if (kind)
                *kind = moduleKind;
            if (id)
                *id = moduleId;
            list.BuildFromEcrAttributes(type, 0, rows ? count : 0, rows);
            return true;
        }
    }

    EcrTypeChoice choice;
    if (!GetEcrTypeChoice(type, mode, resultList, &choice))
        return false;
    if (kind)
        *kind = choice.kind;
    if (id && choice.kind != ECR_KIND_PARAMETERS)
        *id = choice.id;
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    if (!FindEcrAttrRows(choice.rowType, choice.kind, resultList, &rows, &count)) {
        rows = nullptr;
        count = 0;
    }
    list.BuildFromEcrAttributes(type, choice.report, count, rows);
    return true;
}

// ------------------------------------------------------------------ editors

int GetEcrEditorTemplate(int type)
{
    static const std::map<int, int> templates = {
        {0, 214},   {1, 217},   {2, 218},   {3, 188},   {4, 219},   {5, 199},   {6, 177},
        {7, 181},   {8, 184},   {9, 178},   {10, 179},  {11, 182},  {12, 185},  {13, 180},
        {14, 200},  {15, 187},  {150, 232}, {151, 234}, {152, 228}, {153, 224}, {154, 241},
        {155, 249}, {156, 227}, {157, 237}, {158, 240}, {159, 244}, {160, 245}, {161, 248},
        {212, 192}, {213, 194}, {214, 194}, {215, 194}, {220, 270}, {221, 271},
    };
    auto it = templates.find(type);
    return it == templates.end() ? 0 : it->second;
}

void RegisterEcrEditor(int type, EcrEditorFactory factory) { Editors()[type] = factory; }

IRecordEditor* CreateEcrEditor(int type, void* parentWindow)
{
    int templateId = GetEcrEditorTemplate(type);
    if (templateId == 0)
        return nullptr;
    auto it = Editors().find(type);
    if (it == Editors().end() || !it->second)
        return nullptr;
    return it->second(parentWindow, templateId);
}

void RegisterEcrRequestDialog(int type, EcrRequestDialog dialog) { RequestDialogs()[type] = dialog; }

int RunEcrRequestDialog(int type, CRecord* record)
{
    bool hasDialog = (type >= 201 && type <= 209) || type == 211 || type == 212 || type == 219;
    if (hasDialog) {
        auto it = RequestDialogs().find(type);
        // A request whose dialog is missing from this build is not run.
        return (it != RequestDialogs().end() && it->second) ? it->second(type, record) : -1;
    }
    switch (type) {
    case 151:
    case 213:
    case 214:
    case 215:
    case 216:
    case 217:
    case 221:
        return 1;
    default:
        return -1;
    }
}
