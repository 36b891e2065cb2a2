/*
 * Keeps one provider function pointer and calls it anew for each device query.
 */
#include "records/TableSeams.h"

#include <utility>

namespace {
EcrProvider g_provider = nullptr;
}

EcrProvider SetCurrentEcrProvider(EcrProvider provider)
{
    return std::exchange(g_provider, provider);
}

IEcrDevice* GetCurrentEcrDevice()
{
    return g_provider ? g_provider() : nullptr;
}
