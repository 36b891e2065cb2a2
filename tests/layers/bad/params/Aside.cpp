// A parameter set reaching sideways into a table module.
#include "params/ParamSet.h"
#include "tables/Requests/RequestTables.h"
