// What a fuzz target checks beyond the sanitizers: a broken promise aborts,
// which libFuzzer reports as a crash with the input that caused it.
#pragma once

#include <cstdlib>

inline void Require(bool condition)
{
    if (!condition)
        std::abort();
}
