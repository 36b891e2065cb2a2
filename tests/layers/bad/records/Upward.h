// A record header reaching up into comm and into Windows.
#pragma once
#include <windows.h>
#include "comm/EcrDevice.h"
#include "records/RecordTable.h"
