// A table's editor as the record dialogs are, without a window: it keeps
// the record it shows and the text typed into its one text field, loads
// that text from the record when it shows one, and its commit (the table's
// save and transmit) writes the text back into the record it shows. Under
// AddressSanitizer a commit into a record the table has freed stops the
// test. It notes what the table told it when its record left.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/MemberValue.h"
#include "records/RecordTable.h"
#include "records/TableSeams.h"

namespace showing {

class CShowingEditor : public IRecordEditor {
public:
    explicit CShowingEditor(uint16_t textMember) : m_textMember(textMember) {}

    CRecord* shown = nullptr;
    bool visible = false;
    std::string typed;                // the field's text
    std::vector<CRecord*> told;       // each record it was told to show instead
    int commits = 0;

    void ShowRecord(CRecord* record) override
    {
        if (!record)
            return;
        shown = record;
        visible = true;
        Load();
    }
    // A text the field's member cannot take is refused, as the dialog's
    // check refuses it: nothing is stored.
    bool Commit() override
    {
        ++commits;
        if (!shown)
            return true;
        CMemberValueBuf v;
        if (shown->GetMember(m_textMember, &v) != RC_OK || TextToValue(typed, v) != 0)
            return false;
        return shown->SetMember(m_textMember, &v) == RC_OK;
    }
    void ReloadRecord() override
    {
        if (shown)
            Load();
    }
    bool UpdateCaption(const std::string&, int) override { return true; }
    CRecord* GetWatchedRecord() const override { return shown; }
    void WatchedRecordLeaving(CRecord* next) override
    {
        told.push_back(next);
        shown = next;
        if (next)
            Load();
        else
            visible = false;
    }
    // The text of a record's field.
    std::string TextOf(CRecord* record) const
    {
        CMemberValueBuf v;
        return record && record->GetMember(m_textMember, &v) == RC_OK ? ValueToText(v, false) : std::string();
    }

private:
    void Load() { typed = TextOf(shown); }

    uint16_t m_textMember;
};

// The text fields of a table's records, in key order.
inline std::vector<std::string> Texts(CRecordTable& table, const CShowingEditor& editor)
{
    std::vector<std::string> texts;
    for (int i = 0; i < table.GetRecordCount(); ++i)
        texts.push_back(editor.TextOf(table.GetAt(i)));
    return texts;
}

} // namespace showing
