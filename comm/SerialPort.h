// The serial ports found on the PC, each with the settings by which a
// register is reached through it. Built once at start-up by probing COM1 to
// COM29 and reading the "Serial Port" profile section; written back when the
// main window is closed by its title bar.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IProfile;

extern const char* const kSerialPortSection;   // "Serial Port"

class CSerialPort {
public:
    explicit CSerialPort(uint32_t comNumber);

    uint32_t GetComNumber() const { return m_nComNumber; }
    uint32_t GetBaudRate() const { return m_nBaudRate; }
    void SetBaudRate(uint32_t baud) { m_nBaudRate = baud; }
    bool UsesModem() const { return m_bUseModem != 0; }
    int GetUseModem() const { return m_bUseModem; }
    void SetUseModem(int use) { m_bUseModem = use; }
    const std::string& GetPhoneNumber() const { return m_strPhone; }
    void SetPhoneNumber(const std::string& phone) { m_strPhone = phone; }

    // "%lu;%lu;%d;%s": COM number, baud rate, use modem, telephone number.
    std::string FormatProfileLine() const;
    // Takes the baud rate, the modem flag and the telephone number from a
    // profile line (the COM number, its first field, is the caller's to
    // match). Fields missing from the line keep their values.
    void ApplyProfileLine(const std::string& line);

private:
    uint32_t m_nComNumber;
    uint32_t m_nBaudRate = 38400;
    int m_bUseModem = 0;
    std::string m_strPhone;
};

// The COM number a "PORT%d" line is about (the text before its first ';').
uint32_t GetProfileLineComNumber(const std::string& line);

// Tells whether a port exists: "\\.\COM%d" opens, or is refused as in use.
class IPortProbe {
public:
    virtual ~IPortProbe() = default;
    virtual bool IsPortPresent(uint32_t comNumber) = 0;
};

constexpr uint32_t kMaxComNumber = 29;

class CSerialPortList {
public:
    // Writes and empties the list, probes COM1..COM29, then reads the profile
    // section. Returns the number of ports found.
    int Load(IPortProbe& probe, IProfile& profile);
    // Writes "Count" and "PORT%d" for every entry and empties the list;
    // nothing is written when the list is empty.
    void Save(IProfile& profile);

    int GetCount() const { return static_cast<int>(m_ports.size()); }
    CSerialPort* Find(uint32_t comNumber) const;
    CSerialPort* GetAt(int index) const;
    void Add(std::unique_ptr<CSerialPort> port);   // at most 29 entries
    void Clear() { m_ports.clear(); }

private:
    std::vector<std::unique_ptr<CSerialPort>> m_ports;
};

// The program's one port list.
CSerialPortList& GetSerialPortList();

// The probe LoadSerialPorts uses; the Windows build sets one that opens the
// devices. Without one no port is found.
IPortProbe* SetPortProbe(IPortProbe* probe);

int LoadSerialPorts();                 // from the program's profile
void SaveSerialPorts();
int GetSerialPortCount();
CSerialPort* FindSerialPort(uint32_t comNumber);
CSerialPort* GetSerialPort(int index);

// The choices of the "Serial Port Properties" dialog.
// Speed list index of a baud rate: 9600 -> 0, 19200 -> 1, 38400 -> 2, any
// other rate -> -1 (no selection).
int SpeedIndexFromBaud(uint32_t baud);
// Baud rate of a speed list index: 0 -> 9600, 1 -> 19200, anything else
// (no selection included) -> 38400.
uint32_t BaudFromSpeedIndex(int index);
// The check the dialog makes on OK: 0 when it may close, else the string id
// of the message that keeps it open (302: a modem at 38400 Bd).
int CheckSerialPortChoice(bool useModem, int speedIndex);
