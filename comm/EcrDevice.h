// Register devices: the device base, the program's device list with the
// "Ecr device" profile section, the device factory and the model list.
// Every transfer, editor and validation goes to the current device, the
// first of the list.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "comm/EcrProgress.h"
#include "records/EcrSeam.h"
#include "records/RecordStore.h"
#include "records/TableSeams.h"

class CRecord;
class CEditedTable;
class CFieldAttrList;
class IProfile;

extern const char* const kEcrDeviceSection;   // "Ecr device"

constexpr uint32_t kModelNorva900RK4 = 102;

// Transfer modes of Prepare.
enum EcrMode : int {
    ECR_MODE_TRANSMIT = 1,
    ECR_MODE_RECEIVE = 2,
    ECR_MODE_DELETE = 4,
};

// Set kinds: how the register keeps a table type.
enum EcrSetKind : int {
    ECR_KIND_RECORD_SET = 0,
    ECR_KIND_PARAMETERS = 1,
    ECR_KIND_FUNCTION = 2,
};

constexpr uint32_t kAllKeys = 0xFFFFFFFFu;    // first = last = this: all records

// A device is what the table core knows as the current register device
// (IEcrDevice) and what the list tables ask for deletes and attribute lists
// (IEcrListDevice).
class CEcrDevice : public IEcrDevice, public IEcrListDevice {
public:
    CEcrDevice();
    ~CEcrDevice() override;
    CEcrDevice(const CEcrDevice&) = delete;
    CEcrDevice& operator=(const CEcrDevice&) = delete;

    // The editor window of a table type, created modeless; null when the type
    // has none. The caller owns it.
    IRecordEditor* CreateEditor(int type, void* parentWindow) override = 0;
    virtual bool Prepare(int mode, bool buildMemberList, int type, uint32_t first, uint32_t last,
                         bool nonzeroOnly) = 0;
    virtual int Begin() = 0;
    virtual int End() = 0;
    virtual int DeleteRecord(CRecord* record) = 0;
    virtual int ExecuteRecord(CRecord* record) = 0;
    CFieldAttrList* GetRecordMemberList(int type, bool resultList) override = 0;
    virtual void GetRecordMembers(int type, bool resultList) = 0;
    // -1 when the record may be stored, else the member id of the first bad member.
    virtual int ValidateRecord(CRecord* record) = 0;
    virtual int EditSpecial(CRecord* record) = 0;
    virtual void Configure() = 0;
    virtual std::unique_ptr<CEcrDevice> Clone() = 0;
    virtual std::string GetName() const;
    virtual void SetName(const std::string& name);
    ResultCode Receive(CEditedTable* table, bool buildMemberList, uint32_t first, uint32_t last,
                       bool nonzeroOnly) override = 0;
    ResultCode Transmit(CEditedTable* table) override = 0;
    ResultCode Delete(CEditedTable* table, bool all) override = 0;

    // Every device reports the one model the program knows.
    uint32_t GetModelCode() const override { return kModelNorva900RK4; }
    uint32_t GetStoredModelCode() const { return m_nModelCode; }

    uint32_t GetLinkAddress() const { return m_nLinkAddress; }
    void SetLinkAddress(uint32_t address) { m_nLinkAddress = address; }
    uint32_t GetComPort() const { return m_nComPort; }
    void SetComPort(uint32_t port) { m_nComPort = port; }
    IEcrProgress& GetProgress() { return *m_progress; }

    // "%lu;%lu;%lu;%s": model code, link address, COM port, name.
    std::string FormatProfileLine() const;

protected:
    uint32_t m_nModelCode = 0;
    uint32_t m_nLinkAddress = 0;
    uint32_t m_nComPort = 0;
    std::unique_ptr<IEcrProgress> m_progress;
};

// Factory: a new device for model codes 101 and 102, null for any other.
std::unique_ptr<CEcrDevice> CreateEcrDevice(uint32_t modelCode);

// Reads a "ECR%d" line into a new device; null when the model code is refused.
// Fields missing from the line keep the new device's defaults.
std::unique_ptr<CEcrDevice> CreateEcrDeviceFromProfileLine(const std::string& line);

constexpr int kMaxEcrDeviceSlots = 100;
constexpr int kMaxEcrDevices = 99;

class CEcrDeviceList {
public:
    // False only when an empty profile yields no default device.
    bool Load(IProfile& profile);
    // Writes "Count" and "ECR%d" for every device, then deletes them all.
    void Save(IProfile& profile);

    bool Add(std::unique_ptr<CEcrDevice> device);   // false when 99 are held
    bool SetAt(std::unique_ptr<CEcrDevice> device, int index);   // false from 100 on
    CEcrDevice* GetAt(int index) const;
    CEcrDevice* GetCurrent() const { return GetAt(m_nCurrent); }
    int GetCount() const { return m_nCount; }
    void Clear();

private:
    std::unique_ptr<CEcrDevice> m_slots[kMaxEcrDeviceSlots];
    int m_nCount = 0;
    int m_nCurrent = 0;
};

CEcrDeviceList& GetEcrDeviceList();

bool LoadEcrDevices();            // from the program's profile
void SaveEcrDevices();
bool AddEcrDevice(std::unique_ptr<CEcrDevice> device);
bool SetEcrDeviceAt(std::unique_ptr<CEcrDevice> device, int index);
CEcrDevice* GetCurrentEcr();
// The current device's ValidateRecord; 1 when there is no device. The
// record dialogs reach it through ValidateRecordForEcr (records/RecordStore.h)
// once InstallEcrSeams has run.
int ValidateRecordWithCurrentEcr(CRecord* record);
// Makes the current device the one the table core and the record dialogs
// see (the program's start-up list calls it).
void InstallEcrSeams();

// Model list.
struct EcrModelRow {
    uint32_t code;
    const char* name;
    uint32_t listed;
};
const std::vector<EcrModelRow>& GetEcrModelList();
std::string GetEcrModelName(uint32_t modelCode);

// The dialogs are the Windows build's: it sets these hooks. Without them
// Configure and EditEcrSettings change nothing.
class CEcrCommDevice;
using ConfigureDeviceHook = void (*)(CEcrCommDevice& device);
using EditSettingsHook = void (*)();
ConfigureDeviceHook SetConfigureDeviceHook(ConfigureDeviceHook hook);
ConfigureDeviceHook GetConfigureDeviceHook();
EditSettingsHook SetEditSettingsHook(EditSettingsHook hook);
void EditEcrSettings();

// The logic of the "Settings" dialog, apart from its window: the dialog's
// COM port number and the edited device, a clone of the current one.
class CEcrSettingsModel {
public:
    explicit CEcrSettingsModel(CEcrDevice& device);
    CEcrDevice* GetEdited() const { return m_edited.get(); }
    uint32_t GetComPort() const { return m_nComPort; }
    // Index in the port combo of the device's port, -1 when not listed.
    int GetPortIndex() const;
    void ChooseModel();                 // a new device with the default name and address
    void ChoosePort(int portIndex);     // index in the port list
    // OK: the edited device takes the COM port; the caller stores it.
    std::unique_ptr<CEcrDevice> TakeResult();

private:
    uint32_t m_nComPort;
    std::unique_ptr<CEcrDevice> m_edited;
};

// Applies a finished settings dialog: the current device is replaced by the
// edited one.
void ReplaceCurrentEcr(std::unique_ptr<CEcrDevice> device);
