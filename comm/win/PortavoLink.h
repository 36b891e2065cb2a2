// The register link on portavo.dll: every call of the interface goes to the
// library's export of the same name.
#pragma once

#include "comm/EcrLink.h"

class CPortavoLink : public IEcrLink {
public:
    ECR_LINK_CALLS(ECR_LINK_OVERRIDE)
};

// The program's link, set as the devices' link (SetEcrLink).
void InstallPortavoLink();
