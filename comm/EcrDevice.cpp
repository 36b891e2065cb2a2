/*
 * Keeps the register devices in one process-wide list and moves it to and from the profile, one
 * semicolon-separated line per device. Loading passes each line through the factory, which decides
 * by model code whether a device is made; saving formats the lines and then empties the list. The
 * free functions work on that same list, and its current entry is what the table core and the
 * record validation reach once InstallEcrSeams has run. A settings edit works on a clone, which
 * takes over slot 0 only through ReplaceCurrentEcr.
 */
#include "comm/EcrDevice.h"

#include "comm/EcrRK4.h"
#include "comm/Profile.h"
#include "comm/ProfileLine.h"
#include "comm/SerialPort.h"
#include "records/ResultCodes.h"

#include <cstdio>
#include <utility>

const char* const kEcrDeviceSection = "Ecr device";

// ---------------------------------------------------------------- progress

namespace {
std::unique_ptr<IEcrProgress> MakeNullProgress()
{
    return std::make_unique<CNullEcrProgress>();
}
EcrProgressFactory g_progressFactory = &MakeNullProgress;
}

// Null puts MakeNullProgress back, so the stored factory can be called without a test. A device
// asks for its progress object in its constructor, so a change here reaches only devices made
// afterwards.
EcrProgressFactory SetEcrProgressFactory(EcrProgressFactory factory)
{
    EcrProgressFactory old = g_progressFactory;
    g_progressFactory = factory ? factory : &MakeNullProgress;
    return old;
}

std::unique_ptr<IEcrProgress> CreateEcrProgress()
{
    std::unique_ptr<IEcrProgress> p = g_progressFactory();
    // A custom factory may return null. The fallback keeps the result non-null, which
    // CEcrDevice::GetProgress needs because it dereferences m_progress unchecked.
    return p ? std::move(p) : MakeNullProgress();
}

// ------------------------------------------------------------------ device

CEcrDevice::CEcrDevice() : m_progress(CreateEcrProgress())
{
    // A new device starts on the first port of the port list, or on 0 when there is none. A
    // profile line with a third field replaces this number later.
    if (CSerialPort* first = GetSerialPort(0))
        m_nComPort = first->GetComNumber();
}

CEcrDevice::~CEcrDevice() = default;

// The base stores no name: SetName drops its argument. A device class that has a name must
// override both, or the last field of its profile line comes out empty.
std::string CEcrDevice::GetName() const { return std::string(); }

void CEcrDevice::SetName(const std::string&) {}

std::string CEcrDevice::FormatProfileLine() const
{
    char head[96];
    // The code comes from GetModelCode, not from m_nModelCode, so with the base implementation a
    // device loaded from a line with code 101 is written back as 102. Three 32-bit numbers of at
    // most 10 digits and three semicolons need 33 characters, well within the buffer.
    std::snprintf(head, sizeof head, "%lu;%lu;%lu;", static_cast<unsigned long>(GetModelCode()),
                  static_cast<unsigned long>(m_nLinkAddress),
                  static_cast<unsigned long>(m_nComPort));
    return head + GetName();
}

std::unique_ptr<CEcrDevice> CreateEcrDevice(uint32_t modelCode)
{
    if (modelCode == 101 || modelCode == 102)
        return std::make_unique<CEcrRK4>();
    return nullptr;
}

std::unique_ptr<CEcrDevice> CreateEcrDeviceFromProfileLine(const std::string& line)
{
    std::vector<std::string> f = SplitProfileLine(line, 4);
    std::unique_ptr<CEcrDevice> device = CreateEcrDevice(ParseProfileNumber(f[0]));
    if (!device)
        return nullptr;
    // A short line is accepted: "102;3" sets link address 3 and leaves the port and name as the
    // constructor made them.
    if (f.size() > 1)
        device->SetLinkAddress(ParseProfileNumber(f[1]));
    if (f.size() > 2)
        device->SetComPort(ParseProfileNumber(f[2]));
    if (f.size() > 3)
        device->SetName(f[3]);
    return device;
}

// -------------------------------------------------------------------- list

bool CEcrDeviceList::Load(IProfile& profile)
{
    m_nCurrent = 0;
    int count = profile.GetInt(kEcrDeviceSection, "Count", 0);
    // A missing or non-positive Count is taken as an empty profile and gives one default device,
    // so there is a current device to work with.
    if (count <= 0) {
        std::unique_ptr<CEcrDevice> device = CreateEcrDevice(kModelNorva900RK4);
        if (!device)
            return false;
        return Add(std::move(device));
    }
    // Entries past a full list could never be kept: stop there rather than
    // read a damaged Count's worth of keys.
    for (int i = 1; i <= count && m_nCount < kMaxEcrDevices; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "ECR%d", i);
        // A refused line leaves no gap, because Add appends. If ECR2 of three lines is refused in
        // an empty list, ECR3 lands in slot 1 and the next Save writes it as ECR2.
        std::unique_ptr<CEcrDevice> device =
            CreateEcrDeviceFromProfileLine(profile.GetString(kEcrDeviceSection, key, ""));
        if (device)
            Add(std::move(device));
    }
    return true;
}

void CEcrDeviceList::Save(IProfile& profile)
{
    for (int i = 0; i < m_nCount; ++i) {
        if (!m_slots[i])
            continue;
        // Count is the span of slots in use, not the number of devices: with slots 0 and 2 filled
        // it is 3, and ECR1 and ECR3 are written.
        profile.WriteString(kEcrDeviceSection, "Count", std::to_string(m_nCount));
        char key[32];
        std::snprintf(key, sizeof key, "ECR%d", i + 1);
        profile.WriteString(kEcrDeviceSection, key, m_slots[i]->FormatProfileLine());
    }
    // This destroys the devices, so pointers got from GetAt or GetCurrentEcr die here, and
    // GetCurrentEcr returns null until a device is added or loaded again.
    Clear();
}

bool CEcrDeviceList::Add(std::unique_ptr<CEcrDevice> device)
{
    if (!device || m_nCount >= kMaxEcrDevices)
        return false;
    m_slots[m_nCount++] = std::move(device);
    return true;
}

bool CEcrDeviceList::SetAt(std::unique_ptr<CEcrDevice> device, int index)
{
    if (index < 0 || index >= kMaxEcrDeviceSlots)
        return false;
    // The assignment destroys the slot's former device. A null device empties the slot but does
    // not lower m_nCount.
    m_slots[index] = std::move(device);
    // Storing at index 5 of an empty list raises the count to 6 with slots 0 to 4 still null, so
    // GetAt can return null even below the count.
    if (m_slots[index] && index >= m_nCount)
        m_nCount = index + 1;
    return true;
}

CEcrDevice* CEcrDeviceList::GetAt(int index) const
{
    if (index < 0 || index >= m_nCount)
        return nullptr;
    return m_slots[index].get();
}

void CEcrDeviceList::Clear()
{
    for (auto& slot : m_slots)
        slot.reset();
    m_nCount = 0;
}

namespace {
CEcrDeviceList g_devices;
ConfigureDeviceHook g_configureHook = nullptr;
EditSettingsHook g_settingsHook = nullptr;

// The seam gets this function rather than a device pointer, so the lookup happens at the time of
// the call and a replaced device is picked up without installing again.
IEcrDevice* CurrentDeviceForTables() { return g_devices.GetCurrent(); }
}

CEcrDeviceList& GetEcrDeviceList() { return g_devices; }

void InstallEcrSeams()
{
    // The table core and the record dialogs reach the current device
    // through their own seams.
    SetCurrentEcrProvider(&CurrentDeviceForTables);
    SetRecordValidator(&ValidateRecordWithCurrentEcr);
}

bool LoadEcrDevices()
{
    return g_devices.Load(GetCasmiraProfile());
}

void SaveEcrDevices() { g_devices.Save(GetCasmiraProfile()); }
bool AddEcrDevice(std::unique_ptr<CEcrDevice> device) { return g_devices.Add(std::move(device)); }

bool SetEcrDeviceAt(std::unique_ptr<CEcrDevice> device, int index)
{
    return g_devices.SetAt(std::move(device), index);
}

CEcrDevice* GetCurrentEcr() { return g_devices.GetCurrent(); }

int ValidateRecordWithCurrentEcr(CRecord* record)
{
    CEcrDevice* device = GetCurrentEcr();
    // Success is -1 here, not 0, so RC_FAILED reads as a refusal.
    if (!device)
        return RC_FAILED;
    return device->ValidateRecord(record);
}

// ------------------------------------------------------------- model list

const std::vector<EcrModelRow>& GetEcrModelList()
{
    // Only the listed row is ever offered; the others name register models
    // the program does not talk to, and no device carries their codes.
    static const std::vector<EcrModelRow> rows = {
        {1, "", 0},  {2, "", 0},  {3, "", 0},  {4, "", 0},  {5, "", 0},  {6, "", 0},
        {7, "", 0},  {8, "", 0},  {9, "", 0},  {10, "", 0}, {11, "", 0}, {12, "", 0},
        {13, "", 0}, {14, "", 0}, {15, "", 0}, {101, "", 0},
        {kModelNorva900RK4, "Norva-900RK - protocol v4.0", 1},
    };
    return rows;
}

std::string GetEcrModelName(uint32_t modelCode)
{
    for (const EcrModelRow& row : GetEcrModelList()) {
        if (row.code == modelCode)
            return row.name;
    }
    return std::string();
}

// ------------------------------------------------------- settings dialogs

ConfigureDeviceHook SetConfigureDeviceHook(ConfigureDeviceHook hook)
{
    return std::exchange(g_configureHook, hook);
}
ConfigureDeviceHook GetConfigureDeviceHook() { return g_configureHook; }
EditSettingsHook SetEditSettingsHook(EditSettingsHook hook)
{
    return std::exchange(g_settingsHook, hook);
}

void EditEcrSettings()
{
    if (!GetCurrentEcr())
        return;
    if (g_settingsHook)
        g_settingsHook();
}

// The port number is held beside the clone so that ChooseModel can discard the clone without
// losing the port already chosen.
CEcrSettingsModel::CEcrSettingsModel(CEcrDevice& device)
    : m_nComPort(device.GetComPort()), m_edited(device.Clone())
{
}

int CEcrSettingsModel::GetPortIndex() const
{
    for (int i = 0; i < GetSerialPortCount(); ++i) {
        if (GetSerialPort(i)->GetComNumber() == m_nComPort)
            return i;
    }
    return -1;
}

void CEcrSettingsModel::ChooseModel()
{
    std::unique_ptr<CEcrDevice> fresh = CreateEcrDevice(kModelNorva900RK4);
    if (fresh)
        m_edited = std::move(fresh);
}

void CEcrSettingsModel::ChoosePort(int portIndex)
{
    if (CSerialPort* port = GetSerialPort(portIndex))
        m_nComPort = port->GetComNumber();
}

std::unique_ptr<CEcrDevice> CEcrSettingsModel::TakeResult()
{
    // The chosen port enters the device only at this point. Ownership then leaves the model:
    // GetEdited returns null afterwards, and so does a second call.
    if (m_edited)
        m_edited->SetComPort(m_nComPort);
    return std::move(m_edited);
}

void ReplaceCurrentEcr(std::unique_ptr<CEcrDevice> device)
{
    // Slot 0 is the current device because m_nCurrent stays 0. A null argument keeps the present
    // device; otherwise the old one is destroyed, and pointers to it must not be used again.
    if (device)
        g_devices.SetAt(std::move(device), 0);
}
