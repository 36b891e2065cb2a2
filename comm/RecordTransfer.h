// The record roads' report of a receive that failed once records were
// coming: the result goes to the main window, which shows it (the Windows
// build installs the sink; without one the report goes nowhere).
#pragma once

using TransferErrorSink = void (*)(int result);
// Returns the sink that was in force.
TransferErrorSink SetTransferErrorSink(TransferErrorSink sink);
void ReportTransferError(int result);
