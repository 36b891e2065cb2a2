// The string-table ids of the framework's own messages. The program's
// resource script gives their English texts (under these numbers: resources/
// is a leaf and includes nothing of the framework) and a translation module
// its own; the data exchange loads them from the current resource module.
//
// Plain #defines only: windres reads this file too.
#pragma once

#define IDS_DDX_INT_RANGE           61714   // "Please enter an integer between %1 and %2."
#define IDS_DDX_MAX_CHARS           61716   // "Please enter no more than %1 characters."
#define IDS_DDX_BYTE                61718   // "Please enter an integer between 0 and 255."
