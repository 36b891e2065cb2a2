/*
 * Edits reach a table's records from here without any window. A store fills a scratch copy, which
 * the installed validator must accept before the shown record is touched; navigation moves the
 * table's cursor; a mass change walks the table in key order. The record's owner table does the
 * work, so StoreRecordCopy, FindNavTarget and SetAttributesForRange do nothing for a record
 * without an owner. The validator is one process-wide function, shared by all callers.
 */
#include "records/RecordStore.h"

#include <climits>

#include "records/EditedTable.h"
#include "records/ErrorText.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/RecordTable.h"
#include "resources/SharedIds.h"

namespace {

RecordValidatorFn& Validator()
{
    // Built on the first call, so a validator can be installed even from another file's static
    // initialiser. It starts empty, which ValidateRecordForEcr takes as acceptance.
    static RecordValidatorFn fn;
    return fn;
}

// The range question and the progress bar work in int, so larger keys are clamped: 3000000000
// becomes 2147483647 rather than a negative number.
int KeyToInt(uint32_t key) { return key > uint32_t(INT_MAX) ? INT_MAX : int(key); }

} // namespace

RecordValidatorFn SetRecordValidator(RecordValidatorFn validator)
{
    RecordValidatorFn old = std::move(Validator());
    Validator() = std::move(validator);
    return old;
}

int ValidateRecordForEcr(CRecord* record)
{
    return Validator() ? Validator()(record) : -1;
}

RecordStoreResult StoreRecordCopy(CRecord* shown, const std::function<void(CRecord* copy)>& fill)
{
    RecordStoreResult result;
    CRecordTable* table = shown ? shown->GetOwner() : nullptr;
    if (!table)
        return result;
    // The copy: a record of the same class made by the table, with every
    // member of the shown record.
    CRecord* copy = nullptr;
    // The copy is not inserted into the table, so both ways out below have to delete it.
    if (table->CreateRecords(1, &copy) != 1 || !copy)
        return result;
    table->CopyAllFields(shown, copy);
    if (fill)
        fill(copy);

    // Validation comes before shown is changed, so a refused store leaves the shown record as it
    // was.
    const int bad = ValidateRecordForEcr(copy);
    if (bad < 0) {
        shown->UpdateInOwner(copy);
        table->DeleteRecord(copy);
        result.stored = true;
        return result;
    }
    table->DeleteRecord(copy);
    return RefuseMember(shown, bad);
}

RecordStoreResult RefuseMember(CRecord* record, int memberId)
{
    RecordStoreResult result;
    result.badMember = memberId;
    CRecordTable* table = record ? record->GetOwner() : nullptr;
    // The range test comes before the narrowing cast: 65536 would become 0 and could pick up
    // another member's caption.
    const CFieldDesc* desc = table && memberId >= 0 && memberId <= 0xFFFF
                                 ? table->FindFieldDesc(static_cast<uint16_t>(memberId)) : nullptr;
    // A member the table does not describe still gets the message, without
    // a caption, rather than a silent refusal.
    result.message = GetErrorText(RC_BAD_VALUE, desc ? CString(desc->GetCaption()) : CString(), true).str();
    result.caption = LoadResString(IDS_ERROR_CAPTION).str();
    return result;
}

CRecord* FindNavTarget(CRecord* shown, RecordNav nav)
{
    CRecordTable* table = shown ? shown->GetOwner() : nullptr;
    if (!table)
        return nullptr;
    CRecord* target = nullptr;
    switch (nav) {
    case RecordNav::First: target = table->GetFirst(true); break;
    case RecordNav::Last: target = table->GetLast(true); break;
    case RecordNav::Previous:
    case RecordNav::Next: {
        // From the shown record, wherever the table's cursor stands.
        int index = table->IndexOf(shown);
        if (index >= 0)
            table->SetCursor(index);
        // Key 0 makes GetNext and GetPrev step from the cursor just set, without a search by key.
        target = nav == RecordNav::Next ? table->GetNext(0) : table->GetPrev(0);
        break;
    }
    }
    // At either end GetNext and GetPrev return null and leave the cursor alone, so the current
    // record is still the shown one.
    if (!target)
        target = table->GetCurrent();
    return target ? target : shown;
}

int SetAttributesForRange(CRecord* current, CRecord* templ, bool resetMassChange, IMassChangeUi& ui)
{
    CRecordTable* table = current ? current->GetOwner() : nullptr;
    if (!table)
        return -100;
    ui.BeginModal();
    bool progressOpen = false;
    bool redrawOff = false;
    // Every return after BeginModal goes through here, undoing only what was begun, in reverse
    // order.
    auto finish = [&](int r) {
        if (progressOpen)
            ui.CloseProgress();
        if (redrawOff)
            ui.SetListRedraw(true);
        ui.EndModal();
        return r;
    };

    CEditedTable* edited = dynamic_cast<CEditedTable*>(table);
    CFieldAttrList* list = edited ? edited->GetFieldAttrList() : nullptr;
    if (list && resetMassChange)
        for (int i = 0; i < list->GetCount(); ++i)
            list->GetAt(i)->SetMassChange(ATTR_OFF);

    // A table that is not a CEditedTable, or has no attribute list, gets -1 here and so ends with
    // -102.
    const int edit = list ? ui.EditMassChangeAttributes(list) : -1;
    if (edit == 2)
        return finish(0);
    if (edit != 1)
        return finish(-102);

    bool any = false;
    for (int i = 0; i < list->GetCount(); ++i)
        if (list->GetAt(i)->GetMassChange() == ATTR_ON)
            any = true;
    if (!any)
        return finish(-1);

    CRecord* first = table->GetFirst(true);
    CRecord* last = table->GetLast(true);
    if (!first || !last)
        return finish(-101);
    // The question starts with the table's whole key span; AskRange overwrites both values through
    // its references.
    int chosenFirst = KeyToInt(first->GetKey());
    int chosenLast = KeyToInt(last->GetKey());
    if (!ui.AskRange(chosenFirst, chosenLast))
        return finish(0);

    CRecord* rec = table->GetFirst(true);
    if (!rec)
        return finish(-101);
    ui.OpenProgress();
    progressOpen = true;
    ui.SetStatus(IDS_SEARCHING);
    ui.SetProgressRange(KeyToInt(rec->GetKey()), chosenFirst);
    const uint32_t lo = static_cast<uint32_t>(chosenFirst < 0 ? 0 : chosenFirst);
    const uint32_t hi = static_cast<uint32_t>(chosenLast < 0 ? 0 : chosenLast);
    // Skips to the first key not below the range. With keys 10, 20 and 30, the range 12 to 18
    // stops at 20 and gives -3, while 35 to 40 runs off the end and gives -2.
    while (rec->GetKey() < lo) {
        ui.SetProgressPos(KeyToInt(rec->GetKey()));
        if (ui.IsCancelled())
            return finish(0);
        rec = table->GetNext(rec->GetKey());
        if (!rec)
            return finish(-2);
    }
    if (rec->GetKey() > hi)
        return finish(-3);

    ui.SetStatus(IDS_SETTING_ATTRIBUTES);
    ui.SetProgressRange(chosenFirst, chosenLast);
    ui.SetListRedraw(false);
    redrawOff = true;
    int count = 0;
    while (rec->GetKey() <= hi) {
        // Cancelling does not roll back: records already done stay changed, and their count is
        // shown before 0 is returned.
        if (ui.IsCancelled()) {
            ui.ShowRangeResult(count);
            return finish(0);
        }
        ++count;
        for (int i = 0; i < list->GetCount(); ++i) {
            const CFieldAttrDesc* attr = list->GetAt(i);
            if (attr->GetMassChange() != ATTR_ON)
                continue;
            // The template and the record are read and written by member id.
            CMemberValueBuf value;
            // A member the template cannot supply is left as it is in the record.
            if (templ && templ->GetMember(attr->GetMemberId(), &value) == RC_OK)
                rec->SetMember(attr->GetMemberId(), &value);
        }
        table->UpdateRecord(rec, rec);
        const uint32_t key = rec->GetKey();
        ui.SetProgressPos(KeyToInt(key));
        // GetNext looks the key up before stepping, so it does not matter where UpdateRecord left
        // the cursor.
        rec = table->GetNext(key);
        if (!rec)
            break;
    }
    return finish(count);
}
