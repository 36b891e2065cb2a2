// Zeros bytes that held a secret (a password typed for the register) in a
// way the optimiser keeps: every byte is written through a volatile
// pointer, so a buffer about to die or be freed is still cleared.
// Portable, header only.
#pragma once

#include <cstddef>

inline void SecureWipe(void* bytes, size_t n)
{
    volatile unsigned char* p = static_cast<volatile unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i)
        p[i] = 0;
}
