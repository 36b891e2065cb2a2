// The program's link interface on the link library's engine, as
// portavo.dll offers it: the register device's tests over the simulator
// talk to the engine through it, on one serial port.
#pragma once

#include <memory>

#include "comm/EcrLink.h"
#include "comm/SerialPort.h"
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

// The test's one serial port: COM number at 19200 Bd.
inline void UseOneSerialPort(unsigned number)
{
    GetSerialPortList().Clear();
    auto port = std::make_unique<CSerialPort>(number);
    port->SetBaudRate(19200);
    GetSerialPortList().Add(std::move(port));
}

}  // namespace simtest
