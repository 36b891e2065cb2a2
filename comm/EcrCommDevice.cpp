#include "comm/EcrCommDevice.h"

#include "comm/EcrLink.h"
#include "comm/SerialPort.h"
#include "framework/TextUtil.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/ResultCodes.h"

#include <algorithm>
#include <cstring>

namespace {

IEcrLink* g_link = nullptr;

// Each device object gets its own cookie value for its lifetime: a running
// number in a range no handle of the register is likely to take.
uint32_t NextIdentity()
{
    static uint32_t next = 0x43410000u;
    return ++next;
}

// Operators of the receive filter.
constexpr uint16_t kFilterFrom = 2;
constexpr uint16_t kFilterTo = 1;
constexpr uint16_t kFilterNonzero = 3;
constexpr uint16_t kSoldQuantityMember = 27;

} // namespace

IEcrLink* GetEcrLink() { return g_link; }
void SetEcrLink(IEcrLink* link) { g_link = link; }

int MapLinkResult(int linkResult, int status, bool compareCookie, uint32_t answerHandle,
                  uint32_t cookie)
{
    if (linkResult != 0)
        return RC_TIMEOUT;
    if (status != 0)
        return status;
    if (compareCookie && answerHandle != cookie)
        return RC_ACCESS_POINT;
    return RC_OK;
}

void FillLinkTextField(char (&field)[LINK_TEXT_SIZE], const std::string& text)
{
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field));
}

CEcrCommDevice::CEcrCommDevice() : m_nIdentity(NextIdentity())
{
    m_nLinkAddress = 2;
}

CEcrCommDevice::~CEcrCommDevice()
{
    EndLog(-1);
}

IEcrLink* CEcrCommDevice::Link() const { return GetEcrLink(); }

int CEcrCommDevice::Checked(int linkResult, int status, int answerHandle) const
{
    return MapLinkResult(linkResult, status, true, static_cast<uint32_t>(answerHandle), m_nCookie);
}

// ------------------------------------------------------------ the transfer

bool CEcrCommDevice::Prepare(int mode, bool buildMemberList, int type, uint32_t first,
                             uint32_t last, bool nonzeroOnly)
{
    m_nMode = mode;
    m_nFirstKey = first;
    m_nLastKey = last;
    m_bNonzeroOnly = nonzeroOnly;
    m_bLineCreated = false;
    m_bProgressShown = false;
    m_bConnected = false;
    m_bSetOpen = false;
    m_bFunctionOpen = false;
    m_bObjectsCreated = false;
    m_bFirstFetch = true;
    // Without a rebuild the member list, set kind and id stay as the last
    // request left them, with the attributes the user set since.
    if (buildMemberList)
        GetRecordMembers(type, false);
    return true;
}

int CEcrCommDevice::Begin()
{
    int rc = OpenComm();
    if (rc)
        return rc;
    rc = ConnectEcr();
    if (rc)
        return rc;

    if (m_nSetKind == ECR_KIND_RECORD_SET) {
        rc = OpenSet();
        if (rc)
            return rc;
        if (m_nMode == ECR_MODE_TRANSMIT) {
            rc = SetHeader();
            if (!rc)
                rc = CreateObjects();
        } else if (m_nMode == ECR_MODE_RECEIVE) {
            int count = 0;
            rc = GetRecordCount(&count);
            if (rc)
                return rc;
            if (count == 0)
                return RC_NO_RECORD_IN_ECR;
            uint32_t range = static_cast<uint32_t>(count);
            if (!(m_nFirstKey == kAllKeys && m_nLastKey == kAllKeys))
                range = std::min(range, m_nLastKey - m_nFirstKey + 1);
            GetProgress().SetRange(0, static_cast<int>(range));
            rc = SetFilter();
            if (!rc)
                rc = FetchHeader();
            if (!rc)
                rc = BindObjects();
            if (!rc)
                rc = CreateObjects();
        } else if (m_nMode == ECR_MODE_DELETE && m_nFirstKey == kAllKeys &&
                   m_nLastKey == kAllKeys) {
            rc = ClearSet();
        }
        return rc;
    }
    if (m_nSetKind == ECR_KIND_FUNCTION)
        return OpenFunction();
    return RC_OK;
}

int CEcrCommDevice::End()
{
    int rc = ReleaseObjects();
    if (!rc)
        rc = CloseSet();
    if (!rc)
        rc = CloseFunction();
    if (!rc)
        rc = DisconnectEcr();
    CloseComm();
    return rc;
}

// -------------------------------------------------------------------- line

int CEcrCommDevice::OpenComm()
{
    if (m_bLineCreated)
        return RC_OK;
    auto showProgress = [this] {
        if (!m_bProgressShown) {
            GetProgress().Open();
            GetProgress().SetStatus(IDS_ECR_CREATE_COMM);
            m_bProgressShown = true;
        }
    };
    showProgress();
    CSerialPort* port = FindSerialPort(m_nComPort);
    if (!port)
        return RC_PORT_NOT_FOUND;
    IEcrLink* link = Link();
    int port_number = static_cast<int>(port->GetComNumber());
    int baud = static_cast<int>(port->GetBaudRate());
    if (!link || link->CreateComm(port_number, baud) != 0) {
        if (CloseComm() != RC_OK)
            return RC_CANNOT_CREATE_COMM;
        // The second attempt runs with the progress window up again, so the
        // main window stays disabled while the line is in use.
        showProgress();
        if (!link || link->CreateComm(port_number, baud) != 0)
            return RC_CANNOT_CREATE_COMM;
    }
    link->SetConnectType(0);
    if (port->UsesModem())
        Dial(port->GetPhoneNumber());
    m_bLineCreated = true;
    return RC_OK;
}

int CEcrCommDevice::CloseComm()
{
    if (m_bProgressShown) {
        GetProgress().SetStatus(IDS_ECR_RELEASE_COMM);
        GetProgress().Close();
        m_bProgressShown = false;
    }
    if (m_bLineCreated) {
        IEcrLink* link = Link();
        if (!link || link->ReleaseComm() != 0)
            return RC_CANNOT_RELEASE_COMM;
        m_bLineCreated = false;
    }
    return RC_OK;
}

void CEcrCommDevice::Dial(const std::string& number)
{
    IEcrLink* link = Link();
    if (!link)
        return;
    link->SetConnectType(1);
    GetProgress().SetStatus(IDS_ECR_DIALING);
    // A failed dial shows up as a time-out of the next request.
    link->DialUp(number.c_str());
}

// -------------------------------------------------------------- connection

int CEcrCommDevice::ConnectEcr()
{
    if (m_bConnected)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_CONNECT);
    IEcrLink* link = Link();
    if (!link)
        return RC_TIMEOUT;
    char first[LINK_TEXT_SIZE];
    char second[LINK_TEXT_SIZE];
    FillLinkTextField(first, m_strIdent);
    FillLinkTextField(second, m_strName);
    int status = 0;
    if (link->Connect(Addr(), first, second, &status) != 0)
        return RC_TIMEOUT;
    m_bConnected = true;
    if (status == 0)
        return RC_OK;

    // The register still holds a connection (12301, for one): drop it and
    // log in once more.
    DisconnectEcr();
    FillLinkTextField(first, m_strIdent);
    FillLinkTextField(second, m_strName);
    status = 0;
    if (link->Connect(Addr(), first, second, &status) != 0)
        return RC_TIMEOUT;
    if (status == 0) {
        m_bConnected = true;
        return RC_OK;
    }
    m_bConnected = false;
    return status;
}

int CEcrCommDevice::DisconnectEcr()
{
    if (!m_bConnected)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_DISCONNECT);
    IEcrLink* link = Link();
    int status = 0;
    if (!link || link->Disconnect(Addr(), &status) != 0)
        return RC_TIMEOUT;
    if (status != 0)
        return status;
    m_bConnected = false;
    return RC_OK;
}

// -------------------------------------------------------------- record set

int CEcrCommDevice::OpenSet()
{
    if (m_bSetOpen)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_OPEN_SET);
    m_nCookie = m_nIdentity;
    IEcrLink* link = Link();
    char name[LINK_TEXT_SIZE] = {};
    char key[LINK_KEY_SIZE] = {};
    int handle = static_cast<int>(m_nCookie);
    int status = 0;
    if (!link || link->OpenSet(Addr(), m_nSetId, name, key, &handle, &status) != 0)
        return RC_TIMEOUT;
    if (status != 0)
        return status;
    m_bSetOpen = true;
    m_nHandle = static_cast<uint32_t>(handle);
    return RC_OK;
}

int CEcrCommDevice::CloseSet()
{
    if (!m_bSetOpen)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_CLOSE_SET);
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->CloseSet(Addr(), &handle, &status) : 1;
    int rc = Checked(r, status, handle);
    if (rc == RC_OK)
        m_bSetOpen = false;
    return rc;
}

int CEcrCommDevice::ClearSet()
{
    GetProgress().SetStatus(IDS_ECR_CLEAR_SET);
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->ClearSet(Addr(), &handle, &status) : 1;
    return Checked(r, status, handle);
}

int CEcrCommDevice::SetFilter()
{
    GetProgress().SetStatus(IDS_ECR_SET_FILTER);
    CFieldAttrDesc* key = m_pMemberList ? m_pMemberList->FindByMemberId(0) : nullptr;
    CFieldAttrDesc* sold = nullptr;
    if (m_bNonzeroOnly) {
        sold = m_pMemberList ? m_pMemberList->FindByMemberId(kSoldQuantityMember) : nullptr;
        if (!sold)
            return RC_FAILED;
    }
    if (!key)
        return RC_FAILED;

    CLinkList<FilterCondition> conditions;
    linklib::CMessageWriter& out = conditions.Writer();
    auto add = [&out](const CFieldAttrDesc* d, uint16_t op, uint32_t value) {
        out.U16(d->GetId());
        out.U16(op);
        out.U16(d->GetType());
        out.U16(d->GetLength());
        // The value's low bytes, as many as the member is long.
        for (size_t i = 0; i < d->GetLength(); ++i) {
            uint8_t b = i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
            out.Bytes(&b, 1);
        }
    };
    int count = 2;
    add(key, kFilterFrom, m_nFirstKey);
    add(key, kFilterTo, m_nLastKey);
    if (sold) {
        add(sold, kFilterNonzero, 0);
        ++count;
    }
    if (!conditions.ok())
        return RC_FAILED;

    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->SetFilter(Addr(), &handle, count, conditions.Get(), &status) : 1;
    return Checked(r, status, handle);
}

int CEcrCommDevice::CreateObjects()
{
    if (m_bObjectsCreated)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_CREATE_OBJECTS);
    int wanted = (m_nSetId == 4 || m_nMode == ECR_MODE_TRANSMIT) ? 1 : 4;
    uint32_t list[kMaxObjects] = {};
    for (int i = 0; i < wanted; ++i) {
        m_nObjectIds[i] = static_cast<uint32_t>(i + 1);
        list[i] = m_nObjectIds[i];
    }
    IEcrLink* link = Link();
    int count = wanted;
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->CreateObject(Addr(), &handle, &count, list, &status) : 1;
    int rc = Checked(r, status, handle);
    if (rc)
        return rc;
    // Keep the handles the register returned, never more than were asked for.
    m_nObjectCount = std::max(0, std::min(count, wanted));
    for (int i = 0; i < m_nObjectCount; ++i)
        m_nObjectHandles[i] = list[i];
    m_bObjectsCreated = true;
    return RC_OK;
}

int CEcrCommDevice::ReleaseObjects()
{
    if (!m_bObjectsCreated)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_RELEASE_OBJECTS);
    uint32_t list[kMaxObjects] = {};
    for (int i = 0; i < m_nObjectCount; ++i)
        list[i] = m_nObjectHandles[i];
    IEcrLink* link = Link();
    int count = m_nObjectCount;
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->ReleaseObject(Addr(), &handle, &count, list, &status) : 1;
    int rc = Checked(r, status, handle);
    if (rc == RC_OK)
        m_bObjectsCreated = false;
    return rc;
}

int CEcrCommDevice::SetHeader()
{
    GetProgress().SetStatus(IDS_ECR_SET_HEADER);
    CLinkList<HeaderEntry> entries;
    int count = 0;
    for (int i = 0; m_pMemberList && i < m_pMemberList->GetCount(); ++i) {
        const CFieldAttrDesc* d = m_pMemberList->GetAt(i);
        if (!d->IsTransmitOn())
            continue;
        entries.Writer().U16(d->GetId());
        entries.Writer().U16(d->GetType());
        entries.Writer().U16(d->GetLength());
        ++count;
    }
    if (!entries.ok())
        return RC_FAILED;
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->SetHeader(Addr(), &handle, count, entries.Get(), &status) : 1;
    return Checked(r, status, handle);
}

int CEcrCommDevice::FetchHeader()
{
    GetProgress().SetStatus(IDS_ECR_FETCH_HEADER);
    CLinkList<HeaderEntry> entries;
    IEcrLink* link = Link();
    int count = 0;
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->FetchHeader(Addr(), &handle, &count, entries.Get(), &status) : 1;
    int rc = Checked(r, status, handle);
    if (rc)
        return rc;
    // The register decides the types and lengths of the values it sends.
    linklib::CMessageReader in = entries.Reader();
    for (int i = 0; i < count && m_pMemberList; ++i) {
        uint16_t id = static_cast<uint16_t>(in.U16());
        uint16_t type = static_cast<uint16_t>(in.U16());
        uint16_t length = static_cast<uint16_t>(in.U16());
        if (!in.ok())
            break;
        CFieldAttrDesc* d = m_pMemberList->FindById(id);
        if (!d)
            continue;
        if (d->GetType() != type)
            d->SetType(type);
        if (d->GetLength() != length)
            d->SetLength(length);
    }
    return RC_OK;
}

int CEcrCommDevice::BindObjects()
{
    GetProgress().SetStatus(IDS_ECR_BIND_OBJECTS);
    CLinkList<uint16_t> ids;
    int count = 0;
    for (int i = 0; m_pMemberList && i < m_pMemberList->GetCount(); ++i) {
        const CFieldAttrDesc* d = m_pMemberList->GetAt(i);
        if (!d->IsReceiveOn())
            continue;
        ids.Writer().U16(d->GetId());
        ++count;
    }
    if (!ids.ok())
        return RC_FAILED;
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->BindObject(Addr(), &handle, count, ids.Get(), &status) : 1;
    return Checked(r, status, handle);
}

int CEcrCommDevice::GetRecordCount(int* count)
{
    GetProgress().SetStatus(IDS_ECR_GET_COUNT);
    IEcrLink* link = Link();
    int value = 0;
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->GetCount(Addr(), &handle, &value, &status) : 1;
    int rc = Checked(r, status, handle);
    if (rc == RC_OK && count)
        *count = value;
    return rc;
}

// --------------------------------------------------------------- functions

int CEcrCommDevice::OpenFunction()
{
    if (m_bFunctionOpen) {
        int rc = CloseFunction();
        if (rc)
            return rc;
    }
    GetProgress().SetStatus(IDS_ECR_OPEN_FUNCTION);
    m_nCookie = m_nIdentity;
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nCookie);
    int status = 0;
    if (!link || link->OpenFunction(Addr(), m_nSetId, &handle, &status) != 0)
        return RC_TIMEOUT;
    if (status != 0)
        return status;
    m_bFunctionOpen = true;
    m_nHandle = static_cast<uint32_t>(handle);
    return RC_OK;
}

int CEcrCommDevice::CloseFunction()
{
    if (!m_bFunctionOpen)
        return RC_OK;
    GetProgress().SetStatus(IDS_ECR_CLOSE_FUNCTION);
    m_bFunctionOpen = false;
    IEcrLink* link = Link();
    int handle = static_cast<int>(m_nHandle);
    int status = 0;
    int r = link ? link->CloseFunction(Addr(), &handle, &status) : 1;
    return Checked(r, status, handle);
}

// ------------------------------------------------------------------ others

CFieldAttrList* CEcrCommDevice::GetRecordMemberList(int type, bool resultList)
{
    GetRecordMembers(type, resultList);
    return m_pMemberList;
}

void CEcrCommDevice::Configure()
{
    if (ConfigureDeviceHook hook = GetConfigureDeviceHook())
        hook(*this);
}

std::unique_ptr<CEcrDevice> CEcrCommDevice::Clone()
{
    std::unique_ptr<CEcrDevice> copy = CreateEcrDevice(GetModelCode());
    if (copy) {
        copy->SetLinkAddress(m_nLinkAddress);
        copy->SetName(GetName());
    }
    return copy;
}

void CEcrCommDevice::BeginLog()
{
    if (!m_bLogOpen)
        m_bLogOpen = m_log.OpenLog();
}

void CEcrCommDevice::EndLog(int show)
{
    if (!m_bLogOpen)
        return;
    m_bLogOpen = false;
    m_log.CloseLog(show);
}

void CEcrCommDevice::LogRecordFailure(int stepStringId, uint32_t key, int result)
{
    if (!m_bLogOpen)
        return;
    m_log.WriteText(LoadStringFromSource(static_cast<unsigned>(stepStringId)).GetString());
    m_log.WriteText(" (ID = ");
    m_log.WriteUInt(key);
    m_log.WriteText(") : ");
    m_log.WriteText(LoadStringFromSource(static_cast<unsigned>(result)).GetString());
    m_log.WriteCtl(CSV_END_LINE);
    m_log.WriteCtl(CSV_FLUSH);
}

// The record and function roads build on the wrappers above; until a road is
// present its entry point reports the operation as not offered.
int CEcrCommDevice::DeleteRecord(CRecord*) { return RC_NOT_SUPPORTED; }
int CEcrCommDevice::ExecuteRecord(CRecord*) { return RC_NOT_SUPPORTED; }
int CEcrCommDevice::ExecuteInfoQuery(int*, uint8_t*) { return RC_NOT_SUPPORTED; }

ResultCode CEcrCommDevice::Receive(CEditedTable*, bool, uint32_t, uint32_t, bool)
{
    return RC_NOT_SUPPORTED;
}

ResultCode CEcrCommDevice::Transmit(CEditedTable*) { return RC_NOT_SUPPORTED; }
ResultCode CEcrCommDevice::Delete(CEditedTable*, bool) { return RC_NOT_SUPPORTED; }

bool CEcrCommDevice::IsParameterSkipped(uint16_t, int, const MemberValue*, const MemberValue*)
{
    return false;
}
