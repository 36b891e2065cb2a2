// What a transfer shows the user: the device's progress window while a line
// is open. It is the program's one progress window (IProgressWindow in
// records/ProgressSeam.h); for a transfer the Windows build puts it over the
// main window: Open disables the main window and shows the window (dialog
// 229), Close destroys it, enables the main window, shows it and brings it
// to the foreground. The tests record the calls.
#pragma once

#include <memory>

#include "records/ProgressSeam.h"

using IEcrProgress = IProgressWindow;
// A progress that shows nothing and is never cancelled.
using CNullEcrProgress = CSilentProgress;

// Each device creates its progress object through this factory when it is
// constructed. The default makes a CNullEcrProgress.
using EcrProgressFactory = std::unique_ptr<IEcrProgress> (*)();
EcrProgressFactory SetEcrProgressFactory(EcrProgressFactory factory);
std::unique_ptr<IEcrProgress> CreateEcrProgress();
