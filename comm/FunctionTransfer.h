// What the function and journal roads share beside the device's own
// operations (comm/EcrCommDevice.h).
#pragma once

#include "comm/EcrProgress.h"

// Lets the progress window handle what the user did (Cancel, above all)
// without moving its bar.
void PumpTransferMessages(IEcrProgress& progress);
