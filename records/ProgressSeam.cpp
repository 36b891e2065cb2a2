/*
 * Holds the one installed progress window factory and makes windows from it.
 */
#include "records/ProgressSeam.h"

namespace {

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
    // A missing factory and one that returns null both fall through to the silent progress.
    if (Factory())
        if (std::unique_ptr<IProgressWindow> p = Factory()())
            return p;
    return std::unique_ptr<IProgressWindow>(new CSilentProgress);
}
