// The record core's user-interface seam (records/RecordUi.h) on Windows:
// the replace question, the range and conversion-rate dialogs, the common
// file dialogs, the main window's status text and progress bar, and the
// string table of the current resource module. The main window installs it
// when it starts (InstallRecordUiWin).
#pragma once

// <windows.h> first: it renames LoadString, and every declaration of the
// seam's LoadString must see the same name.
#include <windows.h>

#include "records/RecordUi.h"

class CRecordUiWin : public CRecordUi {
public:
    int AskReplaceRecord(bool several, const CRecord* existing, const CRecord* incoming) override;
    std::string AskFileName(const std::string& extension, bool forWriting,
                            const std::string& initialName) override;
    int AskRange(int& first, int& last) override;
    bool AskConversionRate(int64_t& rate) override;
    void StatusText(unsigned stringId) override;
    void Progress(int percent) override;
    std::string LoadString(unsigned stringId) override;
    void EnableMainWindow(bool enable) override;
    void* GetMainWindow() override;
};

// Makes the one Windows seam the current one.
void InstallRecordUiWin();
