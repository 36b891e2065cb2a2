// The record core's seam to the user and to the main window.
//
// Where a table operation needs the user (the replace question, a file
// chooser, a range, a conversion rate) or reports to the main window (status
// text, progress, enabling the main window), the portable core calls the
// current CRecordUi. The default instance answers safely without a user:
// the replace question keeps the existing record, choosers cancel, status
// and progress go nowhere and strings are empty. The Windows build installs
// its own implementation at start-up (SetRecordUi); tests install fakes.
#pragma once

#include <cstdint>
#include <string>

#include "resources/SharedIds.h"   // the status texts

class CRecord;

class CRecordUi {
public:
    virtual ~CRecordUi() = default;

    // Answers for a record whose key is already present: 6 yes, 7 no, 8 yes
    // to all, 9 no to all (the "all" answers are offered only when `several`).
    virtual int AskReplaceRecord(bool several, const CRecord* existing, const CRecord* incoming)
    {
        return 7;
    }
    // A file chooser: the chosen path, or "" when cancelled. For reading the
    // file must exist; for writing the user confirms overwriting.
    virtual std::string AskFileName(const std::string& extension, bool forWriting,
                                    const std::string& initialName)
    {
        return std::string();
    }
    // The range question: `first` and `last` come in as limits and defaults;
    // 1 with the chosen values on OK, 0 with the values unchanged on Cancel.
    virtual int AskRange(int& first, int& last) { return 0; }
    // The conversion-rate question (4 implied decimals); false on Cancel.
    virtual bool AskConversionRate(int64_t& rate) { return false; }

    // A status text by string id in the first status-bar pane.
    virtual void StatusText(unsigned stringId) {}
    // The progress bar's position as a percentage (0 clears it).
    virtual void Progress(int percent) {}
    // A text of the current resource module's string table, as stored.
    virtual std::string LoadString(unsigned stringId) { return std::string(); }
    // Enables or disables the main window (modal operations).
    virtual void EnableMainWindow(bool enable) {}
    // The program's main window as an opaque handle (null without one).
    virtual void* GetMainWindow() { return nullptr; }
};

// The current seam; never null (the safe default when none is installed).
CRecordUi& GetRecordUi();
// Installs a seam (not owned); null restores the default.
CRecordUi* SetRecordUi(CRecordUi* ui);

