// The parameters the register knows by type and length: the service mode
// parameters, the program mode parameters, the LOG flags and the memory
// ranges. A catalogued parameter answers a value of its own type and length
// and takes no other; every other parameter keeps what it is given.
#pragma once

#include <cstdint>

#include "sim/Contents.h"

namespace sim {

// The type and length of parameter id in def; false for a parameter outside
// the catalogue.
bool CataloguedParameter(uint32_t id, FieldDef* def);

// What a catalogued parameter holds before anything was set: the memory
// ranges as the register leaves the factory, every other one zero. Empty
// for a parameter outside the catalogue.
LinkVal FactoryParameter(uint32_t id);

}  // namespace sim
