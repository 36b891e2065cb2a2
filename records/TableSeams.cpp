#include "records/TableSeams.h"

namespace {
EcrProvider g_provider = nullptr;
}

void SetCurrentEcrProvider(EcrProvider provider)
{
    g_provider = provider;
}

IEcrDevice* GetCurrentEcrDevice()
{
    return g_provider ? g_provider() : nullptr;
}
