// What the record dialogs do with records, apart from any window:
//  - the one store contract: a copy of the shown record made by its table,
//    the dialog's values written into the copy, the copy validated for the
//    current register device, then the table updates the shown record from
//    it, or the store is refused with the failing member's caption;
//  - the target of the navigation buttons;
//  - the mass change over a key range (SetAttributesForRange), with the
//    user interface behind IMassChangeUi.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CRecord;
class CFieldAttrList;

// Validation of a record before it is stored: -1 when it may be stored,
// otherwise the member id of the first member that fails. The register
// model installs its rules; until then every record is accepted.
using RecordValidatorFn = std::function<int(CRecord* record)>;
RecordValidatorFn SetRecordValidator(RecordValidatorFn validator);   // returns the previous one
int ValidateRecordForEcr(CRecord* record);

struct RecordStoreResult {
    bool stored = false;
    int badMember = -1;      // member id named by the validator
    std::string message;     // the refusal's text (10001 and the member's caption)
    std::string caption;     // its box caption: string 108 as stored
};

// The refusal of a store for a member of record's table: 10001 with the
// member's caption (none when the table does not describe it) and the
// caption of the error boxes. Dialogs that check a member themselves before
// the store show it the same way.
RecordStoreResult RefuseMember(CRecord* record, int memberId);

// A number kept with more decimals than its field shows (four in the
// record, three in the field): the field shows kept / scale, and the store
// writes shown * scale only when the field no longer shows what it was
// given, so that paging through the records keeps the digits the field
// cannot show.
struct ScaledField {
    int64_t scale = 10;
    int64_t loaded = 0;
    // The value to show for kept.
    int64_t Show(int64_t kept)
    {
        loaded = kept / scale;
        return loaded;
    }
    bool Edited(int64_t shown) const { return shown != loaded; }
    int64_t Keep(int64_t shown) const { return shown * scale; }
};

// Stores a dialog's values into shown: fill receives the copy and writes
// the values through the record's setters. A record without a table, or a
// table that cannot make the copy, stores nothing.
RecordStoreResult StoreRecordCopy(CRecord* shown, const std::function<void(CRecord* copy)>& fill);

enum class RecordNav { First, Previous, Next, Last };
// The record the navigation shows next. Previous and Next move from the
// shown record; when there is none before the first or after the last, the
// shown record itself. Null only when shown has no table.
CRecord* FindNavTarget(CRecord* shown, RecordNav nav);

class IMassChangeUi {
public:
    virtual ~IMassChangeUi() = default;
    // Dialog and main window into the modal state and disabled, the list
    // window disabled; and back.
    virtual void BeginModal() = 0;
    virtual void EndModal() = 0;
    // The attributes dialog with the Mass change tab alone: 1 OK, 2 Cancel.
    virtual int EditMassChangeAttributes(CFieldAttrList* list) = 0;
    // The range question (1 OK, 0 Cancel).
    virtual int AskRange(int& first, int& last) = 0;
    virtual void OpenProgress() = 0;
    virtual void CloseProgress() = 0;
    virtual void SetStatus(unsigned stringId) = 0;
    virtual void SetProgressRange(int lo, int hi) = 0;
    virtual void SetProgressPos(int pos) = 0;
    virtual bool IsCancelled() = 0;
    virtual void SetListRedraw(bool on) = 0;
    virtual void ShowRangeResult(int result) = 0;
};

// Copies the members whose Mass change is on from templ into every record
// of a chosen key range of current's table. A positive result counts the
// records changed; 0 cancelled or nothing done; -1 no member chosen, -2 the
// range starts above every key, -3 no record in the range, -100 no table,
// -101 an empty table, -102 the attributes dialog failed.
int SetAttributesForRange(CRecord* current, CRecord* templ, bool resetMassChange, IMassChangeUi& ui);
