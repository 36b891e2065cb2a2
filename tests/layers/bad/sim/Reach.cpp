// The simulator taking more of the link library than its frames.
#include "linklib/Frame.h"
#include "linklib/LinkLibrary.h"
