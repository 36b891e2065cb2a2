/*
 * Keeps the list of serial ports present on the machine, with each port's settings held in the
 * profile between runs. Load probes for ports and then lays the stored lines over those found;
 * Save writes the lines and empties the list. The free functions work on one shared list and an
 * optional probe. Pointers from Find and GetAt belong to the list and die with the next Load or
 * Save.
 */
#include "comm/SerialPort.h"

#include "comm/Profile.h"
#include "comm/ProfileLine.h"

#include <cstdio>
#include <utility>

const char* const kSerialPortSection = "Serial Port";

CSerialPort::CSerialPort(uint32_t comNumber) : m_nComNumber(comNumber)
{
    // A new entry has no telephone number until the user gives one.
}

std::string CSerialPort::FormatProfileLine() const
{
    char head[64];
    std::snprintf(head, sizeof head, "%lu;%lu;%d;", static_cast<unsigned long>(m_nComNumber),
                  static_cast<unsigned long>(m_nBaudRate), m_bUseModem);
    // The phone is appended outside the buffer, so its length is not bound by head. COM 3 at 19200
    // without modem or phone gives "3;19200;0;".
    return head + m_strPhone;
}

void CSerialPort::ApplyProfileLine(const std::string& line)
{
    // Field 0 is the COM number, by which Load has already found this port. A field missing from a
    // short line leaves its setting as it was.
    std::vector<std::string> f = SplitProfileLine(line, 4);
    if (f.size() > 1)
        m_nBaudRate = ParseProfileNumber(f[1]);
    if (f.size() > 2)
        m_bUseModem = static_cast<int>(ParseProfileNumber(f[2]));
    if (f.size() > 3)
        m_strPhone = f[3];
}

uint32_t GetProfileLineComNumber(const std::string& line)
{
    return ParseProfileNumber(SplitProfileLine(line, 2)[0]);
}

int CSerialPortList::Load(IPortProbe& probe, IProfile& profile)
{
    // Writes the current settings back first, so a reload keeps changes made in memory, and leaves
    // the list empty for the probing below.
    Save(profile);
    for (uint32_t n = 1; n <= kMaxComNumber; ++n) {
        if (probe.IsPortPresent(n))
            Add(std::make_unique<CSerialPort>(n));
    }
    int count = profile.GetInt(kSerialPortSection, "Count", 0);
    for (int i = 1; i <= count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "PORT%d", i);
        std::string line = profile.GetString(kSerialPortSection, key, "");
        CSerialPort* port = Find(GetProfileLineComNumber(line));
        // A stored line whose port is not present now is skipped.
        if (port)
            port->ApplyProfileLine(line);
    }
    return GetCount();
}

void CSerialPortList::Save(IProfile& profile)
{
    int index = 0;
    for (auto& port : m_ports) {
        ++index;
        // Written inside the loop, so saving an empty list leaves the stored count and lines
        // alone. The first Load depends on this, as it saves before it reads.
        profile.WriteString(kSerialPortSection, "Count", std::to_string(m_ports.size()));
        char key[32];
        std::snprintf(key, sizeof key, "PORT%d", index);
        profile.WriteString(kSerialPortSection, key, port->FormatProfileLine());
    }
    m_ports.clear();
}

CSerialPort* CSerialPortList::Find(uint32_t comNumber) const
{
    for (auto& port : m_ports) {
        if (port->GetComNumber() == comNumber)
            return port.get();
    }
    return nullptr;
}

CSerialPort* CSerialPortList::GetAt(int index) const
{
    // Indexes start at 0 here, while the profile's PORT keys start at 1.
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_ports[static_cast<size_t>(index)].get();
}

void CSerialPortList::Add(std::unique_ptr<CSerialPort> port)
{
    // A port beyond the limit is destroyed with the argument, without notice to the caller.
    if (m_ports.size() < kMaxComNumber)
        m_ports.push_back(std::move(port));
}

namespace {
CSerialPortList g_portList;
// Borrowed, not owned: a probe must outlive its time as the one set here.
IPortProbe* g_probe = nullptr;

class CNoPorts : public IPortProbe {
public:
    bool IsPortPresent(uint32_t) override { return false; }
};
}

CSerialPortList& GetSerialPortList() { return g_portList; }

IPortProbe* SetPortProbe(IPortProbe* probe)
{
    // Returns the former probe so that a caller can put it back.
    return std::exchange(g_probe, probe);
}

int LoadSerialPorts()
{
    CNoPorts none;
    return g_portList.Load(g_probe ? *g_probe : none, GetCasmiraProfile());
}

void SaveSerialPorts() { g_portList.Save(GetCasmiraProfile()); }
int GetSerialPortCount() { return g_portList.GetCount(); }
CSerialPort* FindSerialPort(uint32_t comNumber) { return g_portList.Find(comNumber); }
CSerialPort* GetSerialPort(int index) { return g_portList.GetAt(index); }

int SpeedIndexFromBaud(uint32_t baud)
{
    switch (baud) {
    case 9600: return 0;
    case 19200: return 1;
    case 38400: return 2;
    // BaudFromSpeedIndex turns -1 into 38400, so only the three speeds listed survive a round
    // trip.
    default: return -1;
    }
}

uint32_t BaudFromSpeedIndex(int index)
{
    if (index == 0)
        return 9600;
    if (index == 1)
        return 19200;
    return 38400;
}

int CheckSerialPortChoice(bool useModem, int speedIndex)
{
    // A list without a selection is stored as 38400 Bd, so it is held to the
    // same rule as an explicit 38 400 Bd.
    if (useModem && BaudFromSpeedIndex(speedIndex) == 38400)
        return 302;
    return 0;
}
