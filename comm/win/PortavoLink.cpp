/*
 * Expands the link's call list into methods that forward to same-named global functions.
 */
#include "comm/win/PortavoLink.h"

#define PORTAVO_FORWARD(result, name, params, args) \
    result CPortavoLink::name params { return ::name args; }
ECR_LINK_CALLS(PORTAVO_FORWARD)
#undef PORTAVO_FORWARD

void InstallPortavoLink()
{
    static CPortavoLink link;
    SetEcrLink(&link);
}
