// What a transfer shows the user: the device's progress window and the
// state of the main window while a line is open. The Windows build puts the
// progress window (dialog 229) behind it; the tests record the calls.
#pragma once

#include <memory>

class IEcrProgress {
public:
    virtual ~IEcrProgress() = default;
    // Disable the main window, create the progress window and show it.
    virtual void Open() = 0;
    // Hide and destroy the progress window, enable the main window, show it
    // and bring it to the foreground.
    virtual void Close() = 0;
    virtual void SetStatus(int stringId) = 0;
    virtual void SetRange(int lo, int hi) = 0;
    virtual int SetPos(int pos) = 0;          // -1: one step on; returns the old position
    virtual bool IsCancelled() = 0;
};

// A progress that shows nothing and is never cancelled.
class CNullEcrProgress : public IEcrProgress {
public:
    void Open() override {}
    void Close() override {}
    void SetStatus(int) override {}
    void SetRange(int, int) override {}
    int SetPos(int) override { return 0; }
    bool IsCancelled() override { return false; }
};

// Each device creates its progress object through this factory when it is
// constructed. The default makes a CNullEcrProgress.
using EcrProgressFactory = std::unique_ptr<IEcrProgress> (*)();
EcrProgressFactory SetEcrProgressFactory(EcrProgressFactory factory);
std::unique_ptr<IEcrProgress> CreateEcrProgress();
