// Who shows a record of a table outside the table and must hear of it
// before the table frees that record: the table's editor (IRecordEditor,
// records/TableSeams.h), installed by the table with
// CRecordTable::SetRecordWatcher.
//
// Every road on which a held record leaves its table and is freed (a
// deletion of one record, a range or the marked ones, a replacement by a
// record of the same key from an insertion, an import or a receive, the
// table emptied or closed) passes through CRecordTable::DeleteRecord, which
// asks the watcher whether it shows that record and, when it does, tells it
// which record to show instead. After that call the watcher holds no
// pointer to the record that left.
#pragma once

class CRecord;

class IRecordWatcher {
public:
    virtual ~IRecordWatcher() = default;
    // The record shown, or null.
    virtual CRecord* GetWatchedRecord() const { return nullptr; }
    // The shown record has left the table and is freed when this returns.
    // next is the record that took its place, else its neighbour (the next
    // by key, else the last), or null when the table holds no record: show
    // that record instead, or nothing.
    virtual void WatchedRecordLeaving(CRecord* next) {}
};
