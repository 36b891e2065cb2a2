// CEcrCommDevice: the register device that talks to a register through the
// link library. A transfer is Prepare, Begin (open the line, log in, open
// the record set or register function), the road's own work, and End (close
// what Begin opened, always release the line). Every link call goes through
// a wrapper that shows its status text, maps the link result and the
// register's status to one ResultCode and checks the cookie the register
// echoes.
#pragma once

#include <cstdint>
#include <string>

#include "comm/EcrDevice.h"
#include "records/CsvFile.h"
#include "resources/SharedIds.h"   // the wrappers' status texts

class IEcrLink;

constexpr int kEcrTextField = 20;     // Connect's texts and OpenSet's name
constexpr int kEcrKeyField = 10;      // OpenSet's key

// Maps one link call's outcome to a ResultCode: a nonzero link result is a
// time-out (10017), a nonzero register status is returned as it is, an
// answer handle that is not the cookie (where it is compared) is 10018.
int MapLinkResult(int linkResult, int status, bool compareCookie, uint32_t answerHandle,
                  uint32_t cookie);

// The fixed-size text field of Connect and OpenSet: the text cut to size,
// NUL-padded when shorter (no terminator when it fills the field).
void FillLinkTextField(char* field, int size, const std::string& text);

class CEcrCommDevice : public CEcrDevice {
public:
    CEcrCommDevice();
    ~CEcrCommDevice() override;

    bool Prepare(int mode, bool buildMemberList, int type, uint32_t first, uint32_t last,
                 bool nonzeroOnly) override;
    int Begin() override;
    int End() override;
    int DeleteRecord(CRecord* record) override;
    int ExecuteRecord(CRecord* record) override;
    CFieldAttrList* GetRecordMemberList(int type, bool resultList) override;
    void Configure() override;
    std::unique_ptr<CEcrDevice> Clone() override;
    std::string GetName() const override { return m_strName; }
    void SetName(const std::string& name) override { m_strName = name; }
    ResultCode Receive(CEditedTable* table, bool buildMemberList, uint32_t first, uint32_t last,
                       bool nonzeroOnly) override;
    ResultCode Transmit(CEditedTable* table) override;
    ResultCode Delete(CEditedTable* table, bool all) override;
    virtual int ExecuteInfoQuery(int* count, uint8_t* values);
    virtual bool IsParameterSkipped(uint16_t id, int status, const MemberValue* received,
                                    const MemberValue* sent);

    const std::string& GetIdentification() const { return m_strIdent; }
    void BeginLog();
    void EndLog(int show);
    bool IsLogOpen() const { return m_bLogOpen; }
    CCsvFile& GetLog() { return m_log; }
    // A record the register refused, as one log line flushed at once: the
    // text of the step's string (212 transmitting, 213 deleting), " (ID = ",
    // the key, ") : " and the text of the result, both texts as the string
    // table stores them.
    void LogRecordFailure(int stepStringId, uint32_t key, int result);

    // The wrappers, one per link call (each returns a ResultCode).
    int OpenComm();
    int CloseComm();
    void Dial(const std::string& number);
    int ConnectEcr();
    int DisconnectEcr();
    int OpenSet();
    int CloseSet();
    int ClearSet();
    int SetFilter();
    int CreateObjects();
    int ReleaseObjects();
    int SetHeader();
    int FetchHeader();
    int BindObjects();
    int GetRecordCount(int* count);
    int OpenFunction();
    int CloseFunction();

    // Transfer state, for the roads and the tests.
    int GetMode() const { return m_nMode; }
    int GetSetKind() const { return m_nSetKind; }
    int GetSetId() const { return m_nSetId; }
    bool IsResultList() const { return m_bResultList; }
    uint32_t GetCookie() const { return m_nCookie; }
    uint32_t GetHandle() const { return m_nHandle; }
    int GetObjectCount() const { return m_nObjectCount; }
    const uint32_t* GetObjectHandles() const { return m_nObjectHandles; }
    uint32_t GetFirstKey() const { return m_nFirstKey; }
    uint32_t GetLastKey() const { return m_nLastKey; }
    bool IsNonzeroOnly() const { return m_bNonzeroOnly; }
    bool IsLineCreated() const { return m_bLineCreated; }
    bool IsProgressShown() const { return m_bProgressShown; }
    bool IsConnected() const { return m_bConnected; }
    bool IsSetOpen() const { return m_bSetOpen; }
    bool IsFunctionOpen() const { return m_bFunctionOpen; }
    bool IsObjectsCreated() const { return m_bObjectsCreated; }
    bool IsFirstFetch() const { return m_bFirstFetch; }
    void SetFirstFetch(bool first) { m_bFirstFetch = first; }
    CFieldAttrList* GetMemberList() const { return m_pMemberList; }

protected:
    IEcrLink* Link() const;
    // Shows the status text and maps the call's outcome with the cookie check.
    int Checked(int linkResult, int status, int answerHandle) const;
    int Addr() const { return static_cast<int>(m_nLinkAddress); }

    CCsvFile m_log;
    bool m_bLogOpen = false;
    std::string m_strName = "ECR0";
    std::string m_strIdent;
    bool m_bLineCreated = false;
    bool m_bProgressShown = false;
    bool m_bConnected = false;
    bool m_bSetOpen = false;
    bool m_bFunctionOpen = false;
    bool m_bObjectsCreated = false;
    bool m_bFirstFetch = true;
    uint32_t m_nCookie = 0;
    uint32_t m_nHandle = 0;
    int m_nObjectCount = 0;
    uint32_t m_nObjectIds[4] = {1, 2, 3, 4};
    uint32_t m_nObjectHandles[4] = {};
    int m_nMode = 0;
    int m_nSetKind = 0;
    int m_nSetId = 0;
    bool m_bResultList = false;
    uint32_t m_nFirstKey = 0;
    uint32_t m_nLastKey = 0;
    bool m_bNonzeroOnly = false;
    // The member list of the type asked for last; the lists themselves belong
    // to the register model and live for the whole run.
    CFieldAttrList* m_pMemberList = nullptr;

private:
    uint32_t m_nIdentity;   // this object's cookie value
};
