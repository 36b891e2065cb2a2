// The progress window as the program's long operations see it: the register
// transfers, the mass change and long sorts of the records all talk to this
// one interface. The window itself (CProgressDlg) belongs to the register
// communication code, which stands above the records; it installs the
// factories of these at start-up (InstallProgressWindowFactory in
// comm/win/ProgressDlg.h): this one for the records, the devices' own in
// comm/EcrProgress.h. Without them, long operations run with a progress that
// shows nothing and is never cancelled.
#pragma once

#include <functional>
#include <memory>

class IProgressWindow {
public:
    virtual ~IProgressWindow() = default;
    virtual void Open() = 0;     // create and show
    virtual void Close() = 0;    // hide and destroy
    virtual void SetStatus(unsigned stringId) = 0;
    virtual void SetRange(int lo, int hi) = 0;
    virtual int SetPos(int pos) = 0;   // -1: one step on; the previous position
    virtual bool IsCancelled() = 0;
};

// A progress that shows nothing and is never cancelled.
class CSilentProgress : public IProgressWindow {
public:
    void Open() override {}
    void Close() override {}
    void SetStatus(unsigned) override {}
    void SetRange(int, int) override {}
    int SetPos(int) override { return 0; }
    bool IsCancelled() override { return false; }
};

using ProgressWindowFactory = std::function<std::unique_ptr<IProgressWindow>()>;
ProgressWindowFactory SetProgressWindowFactory(ProgressWindowFactory factory);   // the previous one
// A new progress window from the installed factory (never null).
std::unique_ptr<IProgressWindow> CreateProgressWindow();
