#include "records/ProgressSeam.h"

namespace {

class CSilentProgress : public IProgressWindow {
public:
    void Open() override {}
    void Close() override {}
    void SetStatus(unsigned) override {}
    void SetRange(int, int) override {}
    int SetPos(int) override { return 0; }
    bool IsCancelled() override { return false; }
};

ProgressWindowFactory& Factory()
{
    static ProgressWindowFactory factory;
    return factory;
}

} // namespace

ProgressWindowFactory SetProgressWindowFactory(ProgressWindowFactory factory)
{
    ProgressWindowFactory old = std::move(Factory());
    Factory() = std::move(factory);
    return old;
}

std::unique_ptr<IProgressWindow> CreateProgressWindow()
{
    if (Factory())
        if (std::unique_ptr<IProgressWindow> p = Factory()())
            return p;
    return std::unique_ptr<IProgressWindow>(new CSilentProgress);
}
