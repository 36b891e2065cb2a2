/*
 * Answers from a table type's descriptor which register set and attribute rows a transfer uses,
 * which editor opens and whether a request needs a dialog. BuildEcrMemberList asks the attribute
 * import first and falls back to GetEcrTypeChoice and the registered rows only when the import
 * declines. Rows, editors and dialogs are looked up by type, so they must be registered before
 * they are asked for.
 */
#include "comm/EcrModel.h"

#include "comm/EcrDevice.h"
#include "records/FieldDesc.h"
#include "records/TableTypes.h"
#include "records/Translation.h"

#include <map>
#include <memory>
#include <tuple>
#include <utility>

namespace {

// The translation module's export, through the program's binding.
bool ModuleAttributes(int type, int flag, uint16_t* count, EcrAttrRow** rows, int* kind, int* setId)
{
    return CallImportGetEcrAttributes(type, flag, count, rows, kind, setId);
}

// Stays non-null, since SetEcrAttrImport turns null into this default.
EcrAttrImport g_import = &ModuleAttributes;

} // namespace

bool GetEcrTypeChoice(int type, int mode, bool resultList, EcrTypeChoice* choice)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    // A negative kind is handled like an unknown type: the answer is false and *choice is left
    // untouched.
    if (!desc || desc->ecr.kind < 0)
        return false;
    const EcrTypeModel& m = desc->ecr;
    EcrTypeChoice c{};
    c.rowType = m.rowType;
    c.report = m.report;
    // The mode is compared for equality, not tested as a bit: a combined mode of 3 (transmit and
    // receive) takes the other branch.
    if (m.transmitFunction && mode == ECR_MODE_TRANSMIT) {
        // Sent as a register function; received as parameters.
        c.kind = ECR_KIND_FUNCTION;
        c.id = m.transmitFunction;
        c.rows = resultList ? m.transmitResultRows : m.transmitRows;
    } else {
        c.kind = m.kind;
        c.id = m.id;
        // Only functions have separate result rows; for the other kinds resultList makes no
        // difference here.
        c.rows = (m.kind == ECR_KIND_FUNCTION && resultList) ? m.resultRows : m.rows;
    }
    // Callers may pass null just to ask whether the type has a register counterpart.
    if (choice)
        *choice = c;
    return true;
}

void RegisterEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow* rows, int count)
{
    SetTableEcrRows(type, kind, resultList, rows, count);
}

bool FindEcrAttrRows(int type, int kind, bool resultList, const EcrAttrRow** rows, int* count)
{
    return FindTableEcrRows(type, kind, resultList, rows, count);
}

EcrAttrImport SetEcrAttrImport(EcrAttrImport import)
{
    return std::exchange(g_import, import ? import : &ModuleAttributes);
}
EcrAttrImport GetEcrAttrImport() { return g_import; }

bool BuildEcrMemberList(CFieldAttrList& list, int type, int mode, bool resultList, int* kind,
                        int* id)
{
    // The translation module answers first.
    if (g_import) {
        uint16_t count = 0;
        EcrAttrRow* rows = nullptr;
        // The import works on copies seeded with the caller's values, so a declined call leaves
        // *kind and *id as they were for the fallback below.
        int moduleKind = kind ? *kind : 0;
        int moduleId = id ? *id : 0;
        if (g_import(type, resultList ? 1 : 0, &count, &rows, &moduleKind, &moduleId)) {
            if (kind)
                *kind = moduleKind;
            if (id)
                *id = moduleId;
            // Null rows force the count to 0, so the list is not told to read rows that do not
            // exist.
            list.BuildFromEcrAttributes(type, 0, rows ? count : 0, rows);
            return true;
        }
    }

    EcrTypeChoice choice;
    if (!GetEcrTypeChoice(type, mode, resultList, &choice))
        return false;
    if (kind)
        *kind = choice.kind;
    // For parameters the caller's id is kept: if *id is 5 on entry, it is still 5 on return.
    if (id && choice.kind != ECR_KIND_PARAMETERS)
        *id = choice.id;
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    // Rows are looked up under rowType, which can differ from type. When none are registered the
    // list is built empty and the result is still true, so true does not promise any members.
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
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    return desc ? desc->editorTemplate : 0;
}

void RegisterEcrEditor(int type, EcrEditorFactory factory) { SetTableEditor(type, factory); }

IRecordEditor* CreateEcrEditor(int type, void* parentWindow)
{
    int templateId = GetEcrEditorTemplate(type);
    // Template 0 means the type has no editor, so a registered factory alone is not enough to open
    // one.
    if (templateId == 0)
        return nullptr;
    EcrEditorFactory factory = GetTableEditor(type);
    return factory ? factory(parentWindow, templateId) : nullptr;
}

void RegisterEcrRequestDialog(int type, EcrRequestDialog dialog) { SetTableRequestDialog(type, dialog); }

int RunEcrRequestDialog(int type, CRecord* record)
{
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    // An unknown type is treated as None and ends in -1, the same answer as a request that is not
    // run.
    switch (desc ? desc->request : EcrRequest::None) {
    case EcrRequest::Dialog: {
        // A request whose dialog is missing from this build is not run.
        EcrRequestDialog dialog = GetTableRequestDialog(type);
        return dialog ? dialog(type, record) : -1;
    }
    case EcrRequest::AtOnce:
        // No dialog is involved and the record is not touched; 1 lets the request go ahead
        // directly.
        return 1;
    case EcrRequest::None:
        break;
    }
    return -1;
}
