// The program's link interface on the link library's engine, as
// portavo.dll offers it.
#pragma once

#include "comm/EcrLink.h"
#include "linklib/LinkLibrary.h"

namespace simtest {

class EngineLink : public IEcrLink {
public:
    explicit EngineLink(linklib::CLinkLibrary& l) : l_(l) {}
#define ENGINE_FORWARD(result, name, params, args) \
    result name params override { return l_.name args; }
    ECR_LINK_CALLS(ENGINE_FORWARD)
#undef ENGINE_FORWARD

private:
    linklib::CLinkLibrary& l_;
};

}  // namespace simtest
