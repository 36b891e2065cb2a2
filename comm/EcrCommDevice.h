// CEcrCommDevice: the register device that talks to a register through the
// link library. It keeps the device's settings, the member list and set of
// the table type asked for last, and the communication log. A transfer is
// Prepare (a new transfer session), Begin (open the line, log in, open the
// record set or register function), the road's own work, and End (close what
// Begin opened, always release the line); the session (CEcrTransfer) holds
// what the transfer has open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "comm/EcrDevice.h"
#include "linklib/Portavo.h"
#include "records/CsvFile.h"
#include "resources/SharedIds.h"   // the wrappers' status texts

class CEcrTransfer;


// Maps one link call's outcome to a ResultCode: a nonzero link result is a
// time-out (10017), a nonzero register status is returned as it is, an
// answer handle that is not the cookie (where it is compared) is 10018.
int MapLinkResult(int linkResult, int status, bool compareCookie, uint32_t answerHandle,
                  uint32_t cookie);

// The fixed-size text field of Connect and OpenSet: the text cut to size,
// NUL-padded when shorter (no terminator when it fills the field).
void FillLinkTextField(char (&field)[LINK_TEXT_SIZE], const std::string& text);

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

    // The parameter road (comm/ParameterTransfer.cpp): the members of a
    // parameter set, one register parameter each. Values travel in 1500-byte
    // buffers as {u16 type, u16 length, bytes}.
    ResultCode TransmitParameters(CEditedTable* table);
    int TransmitParameter(CRecord* record, uint16_t memberId);
    int TransmitParameterValue(uint16_t fieldId, const MemberValue& value);
    ResultCode ReceiveParameters(CEditedTable* table);
    int ReceiveParameter(CRecord* record, uint16_t memberId);
    int ReceiveParameterValue(uint16_t fieldId, uint8_t* value);
    // The function road (comm/FunctionTransfer.cpp): a request record's
    // members as a function's arguments, its results back into the record.
    // Packs the arguments into values (LINK_MESSAGE_SIZE bytes); 0, or an
    // error when there is nothing to pack from or they do not fit, and the
    // call then ends without running the function.
    int PackFunctionArgs(CRecord* record, int* count, uint8_t* values);
    int UnpackFunctionResult(CRecord* record, int count, const uint8_t* values);
    int WaitForExecution();
    ResultCode TransmitByFunction(CEditedTable* table);
    ResultCode ReceiveByFunction(CEditedTable* table);
    // The electronic journal, block by block (comm/JournalDownload.cpp).
    ResultCode ReceiveJournal(CEditedTable* table);
    // The start of every parameter and function road: Prepare for the
    // table's type in the mode (member list rebuilt, whole table) and Begin;
    // when Begin fails the transfer is ended and its result returned.
    int BeginTableTransfer(CEditedTable* table, int mode);
    // Transmit and Receive of the types kept as parameters or functions;
    // RC_NOT_SUPPORTED for the other types.
    ResultCode TransmitByParametersOrFunction(CEditedTable* table);
    ResultCode ReceiveByParametersOrFunction(CEditedTable* table);

    const std::string& GetIdentification() const { return m_strIdent; }
    // The cookie this device sends when it opens a set or function.
    uint32_t GetIdentity() const { return m_nIdentity; }
    void BeginLog();
    void EndLog(int show);
    bool IsLogOpen() const { return m_bLogOpen; }
    CCsvFile& GetLog() { return m_log; }
    // A record the register refused, as one log line flushed at once: the
    // text of the step's string (212 transmitting, 213 deleting), " (ID = ",
    // the key, ") : " and the text of the result, both texts as the string
    // table stores them.
    void LogRecordFailure(int stepStringId, uint32_t key, int result);

    // The record roads (comm/RecordTransfer.cpp) of the table types kept in
    // register record sets: transmit the marked records, receive a range
    // (or the records with a sale), delete the marked records (after
    // clearing the whole set when all is set).
    ResultCode TransmitRecords(CEditedTable* table);
    int TransmitRecord(CRecord* record);
    ResultCode ReceiveRecords(CEditedTable* table, bool buildMemberList, uint32_t first,
                              uint32_t last, bool nonzeroOnly);
    ResultCode DeleteRecords(CEditedTable* table, bool all);

    // The transfer Prepare made (made now when there is none).
    CEcrTransfer& GetTransfer();

    // What the last transfer and member list request left: the mode, and the
    // set kind, set or function id and member list of the type asked for.
    int GetMode() const { return m_nMode; }
    int GetSetKind() const { return m_nSetKind; }
    int GetSetId() const { return m_nSetId; }
    bool IsResultList() const { return m_bResultList; }
    CFieldAttrList* GetMemberList() const { return m_pMemberList; }
    // Whether the member list held is that of the type (not a function's
    // result list).
    bool HoldsMemberListOf(int type) const;

protected:
    CCsvFile m_log;
    bool m_bLogOpen = false;
    std::string m_strName = "ECR0";
    std::string m_strIdent;
    int m_nMode = 0;
    int m_nSetKind = 0;
    int m_nSetId = 0;
    bool m_bResultList = false;
    // The member list of the type asked for last, rebuilt by every
    // GetRecordMembers.
    CFieldAttrList* m_pMemberList = nullptr;

private:
    uint32_t m_nIdentity;   // this object's cookie value
    std::unique_ptr<CEcrTransfer> m_transfer;
};
