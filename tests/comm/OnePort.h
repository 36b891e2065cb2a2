// The serial-port list holding one port, as the device tests set it up.
#pragma once

#include <cstdint>
#include <memory>

#include "comm/SerialPort.h"

inline void UseOneSerialPort(uint32_t comNumber, uint32_t baudRate = 19200)
{
    GetSerialPortList().Clear();
    auto port = std::make_unique<CSerialPort>(comNumber);
    port->SetBaudRate(baudRate);
    GetSerialPortList().Add(std::move(port));
}
