/*
 * Runs one transfer over the serial link, from opening the line to closing it, on behalf of a
 * communicating device. Begin opens the steps in order and prepares the set or function for the
 * device's mode; the record, function and parameter calls follow, and End walks the open steps
 * backwards. The flags in m_open are shared by all of this: they let an opening wrapper see that
 * its step is already open and tell End what is left to close. A set or function is opened with
 * the device's identity as a cookie, and the handle that comes back stays in m_nHandle for the
 * later calls on it.
 */
#include "comm/EcrTransfer.h"

#include "comm/EcrCommDevice.h"
#include "comm/EcrLink.h"
#include "comm/SerialPort.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/TableTypes.h"
#include "records/ResultCodes.h"

#include <algorithm>

namespace {

// Operators of the receive filter.
constexpr uint16_t kFilterFrom = 2;
// Both key bounds go out as conditions of their own: for keys 5 to 9, kFilterFrom goes with 5 and
// kFilterTo with 9.
constexpr uint16_t kFilterTo = 1;
constexpr uint16_t kFilterNonzero = 3;
constexpr uint16_t kSoldQuantityMember = 27;

// Calls put for every element of the member list whose attribute on says
// so, in list order; returns how many there were.
template <class Put>
int ForEachMemberOn(const CFieldAttrList* members, bool (CFieldAttrDesc::*on)() const, Put put)
{
    // A null list gives 0 and no calls. Callers send this count beside the packed entries, so put
    // must write exactly one entry per call or the two no longer agree.
    int count = 0;
    for (int i = 0; members && i < members->GetCount(); ++i) {
        const CFieldAttrDesc* d = members->GetAt(i);
        if ((d->*on)()) {
            put(*d);
            ++count;
        }
    }
    return count;
}

} // namespace

bool IsOneObjectPerFetch(int setId)
{
    // The loop stops only at the closing entry of type -1. Set ids and function ids sit in the
    // same field, so the kind is compared too: a function with the same number must not match.
    for (const TableTypeDesc* d = GetTableTypeDescs(); d->table.type != -1; ++d)
        if (d->oneObjectPerFetch && d->ecr.kind == ECR_KIND_RECORD_SET && d->ecr.id == setId)
            return true;
    return false;
}

CEcrTransfer::CEcrTransfer(CEcrCommDevice& device, uint32_t first, uint32_t last,
                           bool nonzeroOnly)
    : m_device(device), m_nFirstKey(first), m_nLastKey(last), m_bNonzeroOnly(nonzeroOnly)
{
}

CEcrTransfer::~CEcrTransfer()
{
    // A transfer that End has already closed makes no further calls here. Otherwise End still uses
    // m_device for the address and the status texts, so the device must be usable until this
    // returns.
    if (!m_bEnded)
        End();
}

IEcrProgress& CEcrTransfer::Progress() const { return m_device.GetProgress(); }
int CEcrTransfer::Addr() const { return static_cast<int>(m_device.GetLinkAddress()); }

template <class Fn>
int CEcrTransfer::Call(Fn call, int& handle, bool compareCookie) const
{
    // Without a link the call counts as LINK_FAILURE, so callers need no null test of their own.
    // The link's result, the register's status and the handle that came back are then turned into
    // one result code by MapLinkResult.
    IEcrLink* link = GetEcrLink();
    int status = 0;
    int result = link ? call(*link, &handle, &status) : LINK_FAILURE;
    return MapLinkResult(result, status, compareCookie, static_cast<uint32_t>(handle), m_nCookie);
}

template <class Fn>
int CEcrTransfer::OnHandle(Fn call) const
{
    // The call gets a copy of the handle. What the answer puts there is used for the cookie
    // comparison and then dropped, so m_nHandle keeps the value from the opening for the whole
    // transfer.
    int handle = static_cast<int>(m_nHandle);
    return Call(call, handle, true);
}

template <class Fn>
int CEcrTransfer::OpenWithCookie(Step step, Fn call)
{
    // The cookie travels in the handle's place and the answer overwrites it with the register's
    // handle, so there is no cookie to compare on this call. It is kept in m_nCookie because
    // OnHandle compares it on each later answer.
    m_nCookie = m_device.GetIdentity();
    int handle = static_cast<int>(m_nCookie);
    int rc = Call(call, handle, false);
    if (rc)
        return rc;
    // Reached only on success: after a failed opening the step stays closed and m_nHandle keeps
    // its old value. A set and a function share this one field, so OnHandle addresses whichever
    // was opened last.
    SetOpen(step, true);
    m_nHandle = static_cast<uint32_t>(handle);
    return RC_OK;
}

// ------------------------------------------------------------ the transfer

int CEcrTransfer::Begin()
{
    // A failing step returns at once and leaves the earlier ones open; closing them is left to End
    // or the destructor. Clearing m_bEnded makes the destructor responsible again when a transfer
    // is begun anew.
    m_bEnded = false;
    int rc = OpenComm();
    if (rc)
        return rc;
    rc = ConnectEcr();
    if (rc)
        return rc;

    const int mode = m_device.GetMode();
    switch (m_device.GetSetKind()) {
    case ECR_KIND_RECORD_SET:
        rc = OpenSet();
        if (rc)
            return rc;
        // When transmitting, the register must learn from the header which members follow, and in
        // what type and length, before an object is created to carry the records.
        if (mode == ECR_MODE_TRANSMIT) {
            rc = SetHeader();
            if (!rc)
                rc = CreateObjects();
        } else if (mode == ECR_MODE_RECEIVE) {
            int count = 0;
            rc = GetRecordCount(&count);
            if (rc)
                return rc;
            // An empty set ends the receive before a filter or objects are set up. The caller gets
            // a result code of its own for this, not RC_OK.
            if (count == 0)
                return RC_NO_RECORD_IN_ECR;
            uint32_t range = static_cast<uint32_t>(count);
            // With bounds the progress range is the smaller of the record count and the width of
            // the key range: 200 records and keys 11 to 20 give min(200, 20 - 11 + 1) = 10.
            if (!(m_nFirstKey == kAllKeys && m_nLastKey == kAllKeys))
                range = std::min(range, m_nLastKey - m_nFirstKey + 1);
            Progress().SetRange(0, static_cast<int>(range));
            // From here the order matters: FetchHeader corrects the types and lengths in the
            // member list, BindObjects names the members wanted, and the objects for the fetch
            // come last.
            rc = SetFilter();
            if (!rc)
                rc = FetchHeader();
            if (!rc)
                rc = BindObjects();
            if (!rc)
                rc = CreateObjects();
        } else if (mode == ECR_MODE_DELETE && m_nFirstKey == kAllKeys && m_nLastKey == kAllKeys) {
            // Deleting everything is one request to the register. With a key range nothing more
            // happens here: the set is just left open for RemoveRecord.
            rc = ClearSet();
        }
        return rc;
    case ECR_KIND_FUNCTION:
        return OpenFunction();
    // Parameters need no set or function, so the line and the login are enough for them.
    default:
        return RC_OK;
    }
}

int CEcrTransfer::End()
{
    // Set before the closing starts, so the destructor does not repeat it even when a step below
    // fails.
    m_bEnded = true;
    // Backwards through what Begin opens, stopping at the first failure.
    int rc = RC_OK;
    // The walk goes from the objects down to the login. A closing wrapper returns RC_OK for a step
    // that is not open, so this also works after a Begin that stopped halfway.
    for (int step = STEP_COUNT - 1; step > STEP_LINE && rc == RC_OK; --step) {
        switch (step) {
        case STEP_OBJECTS: rc = ReleaseObjects(); break;
        case STEP_FUNCTION: rc = CloseFunction(); break;
        case STEP_SET: rc = CloseSet(); break;
        case STEP_LOGIN: rc = DisconnectEcr(); break;
        default: break;
        }
    }
    // The line and the progress window are closed even when a step above failed; the result
    // returned is still that of the steps.
    CloseComm();
    return rc;
}

// -------------------------------------------------------------------- line

int CEcrTransfer::OpenComm()
{
    if (IsOpen(STEP_LINE))
        return RC_OK;
    auto showProgress = [this] {
        if (!IsOpen(STEP_PROGRESS)) {
            Progress().Open();
            Progress().SetStatus(IDS_ECR_CREATE_COMM);
            SetOpen(STEP_PROGRESS, true);
        }
    };
    // The window comes up before the port is looked up, so it is already open when
    // RC_PORT_NOT_FOUND is returned. CloseComm takes it down later, as it checks the window apart
    // from the line.
    showProgress();
    CSerialPort* port = FindSerialPort(m_device.GetComPort());
    if (!port)
        return RC_PORT_NOT_FOUND;
    IEcrLink* link = GetEcrLink();
    int number = static_cast<int>(port->GetComNumber());
    int baud = static_cast<int>(port->GetBaudRate());
    // STEP_LINE is not set yet, so the CloseComm before the second attempt only takes the progress
    // window down and releases no line.
    if (!link || link->CreateComm(number, baud) != LINK_OK) {
        if (CloseComm() != RC_OK)
            return RC_CANNOT_CREATE_COMM;
        // The second attempt runs with the progress window up again, so the
        // main window stays disabled while the line is in use.
        showProgress();
        if (!link || link->CreateComm(number, baud) != LINK_OK)
            return RC_CANNOT_CREATE_COMM;
    }
    // A null link fails both attempts above, so link can be used from here on. Type 0 is the
    // starting value; Dial changes it to 1 for a port with a modem.
    link->SetConnectType(0);
    if (port->UsesModem())
        Dial(port->GetPhoneNumber());
    SetOpen(STEP_LINE, true);
    return RC_OK;
}

int CEcrTransfer::CloseComm()
{
    // The window has its own flag and goes first, so it disappears even when releasing the line
    // fails afterwards.
    if (IsOpen(STEP_PROGRESS)) {
        Progress().SetStatus(IDS_ECR_RELEASE_COMM);
        Progress().Close();
        SetOpen(STEP_PROGRESS, false);
    }
    if (IsOpen(STEP_LINE)) {
        IEcrLink* link = GetEcrLink();
        // After a failed release STEP_LINE stays set, so the line still counts as open and a later
        // call tries again.
        if (!link || link->ReleaseComm() != LINK_OK)
            return RC_CANNOT_RELEASE_COMM;
        SetOpen(STEP_LINE, false);
    }
    return RC_OK;
}

void CEcrTransfer::Dial(const std::string& number)
{
    IEcrLink* link = GetEcrLink();
    if (!link)
        return;
    link->SetConnectType(1);
    Progress().SetStatus(IDS_ECR_DIALING);
    // A failed dial shows up as a time-out of the next request.
    link->DialUp(number.c_str());
}

// -------------------------------------------------------------- connection

int CEcrTransfer::ConnectEcr()
{
    if (IsOpen(STEP_LOGIN))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_CONNECT);
    IEcrLink* link = GetEcrLink();
    if (!link)
        return RC_TIMEOUT;
    // Used for both login attempts, each with freshly filled text fields of LINK_TEXT_SIZE.
    auto connect = [&](int* status) {
        char first[LINK_TEXT_SIZE];
        char second[LINK_TEXT_SIZE];
        FillLinkTextField(first, m_device.GetIdentification());
        FillLinkTextField(second, m_device.GetName());
        return link->Connect(Addr(), first, second, status);
    };
    int status = 0;
    if (connect(&status) != LINK_OK)
        return RC_TIMEOUT;
    // Set before the status is looked at: the register answered and may hold a connection, and
    // DisconnectEcr does nothing unless this step is open.
    SetOpen(STEP_LOGIN, true);
    if (status == 0)
        return RC_OK;

    // The register still holds a connection (12301, for one): drop it and
    // log in once more.
    DisconnectEcr();
    status = 0;
    if (connect(&status) != LINK_OK)
        return RC_TIMEOUT;
    // Only status 0 counts as logged in after the second attempt. Any other status is returned as
    // it came from the register, and End then has no login to close.
    SetOpen(STEP_LOGIN, status == 0);
    return status == 0 ? RC_OK : status;
}

int CEcrTransfer::DisconnectEcr()
{
    if (!IsOpen(STEP_LOGIN))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_DISCONNECT);
    int unused = 0;
    // Logging out concerns the connection and not a set, so a dummy handle is passed and no cookie
    // is compared.
    int rc = Call([this](IEcrLink& link, int*, int* status) { return link.Disconnect(Addr(), status); },
                  unused, false);
    if (rc == RC_OK)
        SetOpen(STEP_LOGIN, false);
    return rc;
}

// -------------------------------------------------------------- record set

int CEcrTransfer::OpenSet()
{
    if (IsOpen(STEP_SET))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_OPEN_SET);
    const int setId = m_device.GetSetId();
    // The name and the key are sent as zero-filled fields; the set is chosen by its id alone.
    return OpenWithCookie(STEP_SET, [this, setId](IEcrLink& link, int* h, int* status) {
        char name[LINK_TEXT_SIZE] = {};
        char key[LINK_KEY_SIZE] = {};
        return link.OpenSet(Addr(), setId, name, key, h, status);
    });
}

int CEcrTransfer::CloseSet()
{
    if (!IsOpen(STEP_SET))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_CLOSE_SET);
    int rc = OnHandle([this](IEcrLink& link, int* h, int* status) {
        return link.CloseSet(Addr(), h, status);
    });
    // The step stays open when the call fails. End then skips the login and goes straight on to
    // the line.
    if (rc == RC_OK)
        SetOpen(STEP_SET, false);
    return rc;
}

int CEcrTransfer::ClearSet()
{
    Progress().SetStatus(IDS_ECR_CLEAR_SET);
    return OnHandle([this](IEcrLink& link, int* h, int* status) {
        return link.ClearSet(Addr(), h, status);
    });
}

int CEcrTransfer::SetFilter()
{
    Progress().SetStatus(IDS_ECR_SET_FILTER);
    CFieldAttrList* members = m_device.GetMemberList();
    // Member 0 of the list serves as the key. Without it no filter can be built, and the receive
    // stops with RC_FAILED before anything is sent.
    CFieldAttrDesc* key = members ? members->FindByMemberId(0) : nullptr;
    CFieldAttrDesc* sold = nullptr;
    if (m_bNonzeroOnly) {
        sold = members ? members->FindByMemberId(kSoldQuantityMember) : nullptr;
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
            // The lowest byte goes first: 1000 in a member of length 2 becomes E8 03, and in one
            // of length 6 E8 03 00 00 00 00. The test for i < 4 is needed because shifting a
            // 32-bit value by 32 or more is undefined.
            uint8_t b = i < 4 ? static_cast<uint8_t>(value >> (8 * i)) : 0;
            out.Bytes(&b, 1);
        }
    };
    // Two conditions for the key bounds, which go out even when both are kAllKeys, and a third
    // when only nonzero records are wanted. The count must match the entries written.
    int count = 2;
    add(key, kFilterFrom, m_nFirstKey);
    add(key, kFilterTo, m_nLastKey);
    if (sold) {
        add(sold, kFilterNonzero, 0);
        ++count;
    }
    if (!conditions.ok())
        return RC_FAILED;
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.SetFilter(Addr(), h, count, conditions.Get(), status);
    });
}

int CEcrTransfer::CreateObjects()
{
    if (IsOpen(STEP_OBJECTS))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_CREATE_OBJECTS);
    // Transmitting saves one record at a time, so one object is enough; so it is for sets served
    // singly. Other receives ask for kMaxObjects to get several records per fetch.
    const int wanted =
        (IsOneObjectPerFetch(m_device.GetSetId()) || m_device.GetMode() == ECR_MODE_TRANSMIT)
            ? 1
            : kMaxObjects;
    // The ids of the objects go out, their handles come back in the list.
    uint32_t list[kMaxObjects] = {};
    for (int i = 0; i < wanted; ++i)
        list[i] = static_cast<uint32_t>(i + 1);
    int count = wanted;
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.CreateObject(Addr(), h, &count, list, status);
    });
    if (rc)
        return rc;
    // Keep the handles the register returned, never more than were asked for.
    m_nObjectCount = std::max(0, std::min(count, wanted));
    // If four objects were asked for with ids 1 to 4 and the register answers with a count of 3,
    // the first three handles are kept and later fetches name just those.
    std::copy(list, list + m_nObjectCount, m_nObjectHandles);
    SetOpen(STEP_OBJECTS, true);
    return RC_OK;
}

int CEcrTransfer::ReleaseObjects()
{
    if (!IsOpen(STEP_OBJECTS))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_RELEASE_OBJECTS);
    uint32_t list[kMaxObjects] = {};
    // The link gets a copy of the handles, so whatever it writes into the list leaves the
    // transfer's own unchanged.
    std::copy(m_nObjectHandles, m_nObjectHandles + m_nObjectCount, list);
    int count = m_nObjectCount;
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.ReleaseObject(Addr(), h, &count, list, status);
    });
    if (rc == RC_OK)
        SetOpen(STEP_OBJECTS, false);
    return rc;
}

int CEcrTransfer::SetHeader()
{
    Progress().SetStatus(IDS_ECR_SET_HEADER);
    CLinkList<HeaderEntry> entries;
    linklib::CMessageWriter& out = entries.Writer();
    // Each entry is three 16-bit numbers: id, type and length. Members not switched on for
    // transmitting are left out of both the entries and the count.
    int count = ForEachMemberOn(m_device.GetMemberList(), &CFieldAttrDesc::IsTransmitOn,
                                [&out](const CFieldAttrDesc& d) {
                                    out.U16(d.GetId());
                                    out.U16(d.GetType());
                                    out.U16(d.GetLength());
                                });
    if (!entries.ok())
        return RC_FAILED;
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.SetHeader(Addr(), h, count, entries.Get(), status);
    });
}

int CEcrTransfer::FetchHeader()
{
    Progress().SetStatus(IDS_ECR_FETCH_HEADER);
    CLinkList<HeaderEntry> entries;
    int count = 0;
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.FetchHeader(Addr(), h, &count, entries.Get(), status);
    });
    if (rc)
        return rc;
    // The register decides the types and lengths of the values it sends.
    CFieldAttrList* members = m_device.GetMemberList();
    // The count comes from the register, so the reader is checked after each entry and the loop
    // ends once the data runs out.
    linklib::CMessageReader in = entries.Reader();
    for (int i = 0; i < count && members; ++i) {
        uint16_t id = static_cast<uint16_t>(in.U16());
        uint16_t type = static_cast<uint16_t>(in.U16());
        uint16_t length = static_cast<uint16_t>(in.U16());
        if (!in.ok())
            break;
        // An entry for a member the list lacks is skipped. Its three numbers have been read by
        // then, so the next entry still starts in the right place.
        CFieldAttrDesc* d = members->FindById(id);
        if (!d)
            continue;
        if (d->GetType() != type)
            d->SetType(type);
        if (d->GetLength() != length)
            d->SetLength(length);
    }
    return RC_OK;
}

int CEcrTransfer::BindObjects()
{
    Progress().SetStatus(IDS_ECR_BIND_OBJECTS);
    CLinkList<uint16_t> ids;
    linklib::CMessageWriter& out = ids.Writer();
    int count = ForEachMemberOn(m_device.GetMemberList(), &CFieldAttrDesc::IsReceiveOn,
                                [&out](const CFieldAttrDesc& d) { out.U16(d.GetId()); });
    if (!ids.ok())
        return RC_FAILED;
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.BindObject(Addr(), h, count, ids.Get(), status);
    });
}

int CEcrTransfer::GetRecordCount(int* count)
{
    Progress().SetStatus(IDS_ECR_GET_COUNT);
    int value = 0;
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.GetCount(Addr(), h, &value, status);
    });
    // The caller's count is written only on success and keeps its old value on a failure.
    if (rc == RC_OK && count)
        *count = value;
    return rc;
}

int CEcrTransfer::FetchRecords(uint8_t* block)
{
    Progress().SetStatus(IDS_ECR_RECEIVE_RECORDS);
    const bool first = m_bFirstFetch;
    int count = m_nObjectCount;
    auto* records = reinterpret_cast<LinkRecordBlock*>(block);
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return first ? link.FetchFirst(Addr(), h, &count, m_nObjectHandles, records, status)
                     : link.FetchNext(Addr(), h, &count, m_nObjectHandles, records, status);
    });
    // Cleared even when the fetch failed, so a repeated call continues with FetchNext unless
    // SetFirstFetch(true) is called before it.
    m_bFirstFetch = false;
    return rc;
}

int CEcrTransfer::SaveRecord(const uint8_t* block)
{
    Progress().SetStatus(IDS_ECR_TRANSMIT_RECORDS);
    const auto* records = reinterpret_cast<const LinkRecordBlock*>(block);
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.SaveChanges(Addr(), h, records, status);
    });
}

int CEcrTransfer::RemoveRecord(const MemberValue& key)
{
    Progress().SetStatus(IDS_ECR_DELETE_RECORDS);
    CLinkList<LinkValue> value;
    linklib::CMessageWriter& out = value.Writer();
    // The key is packed as type, length and then its bytes. A key that does not fit shows in ok(),
    // and nothing is sent.
    out.U16(static_cast<uint16_t>(key.type));
    out.U16(key.length);
    out.Bytes(key.data, key.length);
    if (!value.ok())
        return RC_FAILED;
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.RemoveObjectByKey(Addr(), h, value.Get(), status);
    });
}

// --------------------------------------------------------------- functions

int CEcrTransfer::OpenFunction()
{
    if (IsOpen(STEP_FUNCTION)) {
        // Unlike a set, an open function is closed and opened anew, since the device's set id may
        // name a different function by now.
        int rc = CloseFunction();
        if (rc)
            return rc;
    }
    Progress().SetStatus(IDS_ECR_OPEN_FUNCTION);
    const int functionId = m_device.GetSetId();
    return OpenWithCookie(STEP_FUNCTION, [this, functionId](IEcrLink& link, int* h, int* status) {
        return link.OpenFunction(Addr(), functionId, h, status);
    });
}

int CEcrTransfer::CloseFunction()
{
    if (!IsOpen(STEP_FUNCTION))
        return RC_OK;
    Progress().SetStatus(IDS_ECR_CLOSE_FUNCTION);
    // Closed whatever the register answers: the road opens a new one.
    SetOpen(STEP_FUNCTION, false);
    return OnHandle([this](IEcrLink& link, int* h, int* status) {
        return link.CloseFunction(Addr(), h, status);
    });
}

int CEcrTransfer::ExecuteFunction(int count, const uint8_t* values)
{
    Progress().SetStatus(IDS_ECR_EXECUTE_FUNCTION);
    const auto* list = reinterpret_cast<const LinkValue*>(values);
    return OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.ExecuteFunction(Addr(), h, count, list, status);
    });
}

int CEcrTransfer::QueryExecute(int* state)
{
    Progress().SetStatus(IDS_ECR_QUERY_FUNCTION);
    int value = 0;
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.QueryExecute(Addr(), h, &value, status);
    });
    // The state is written on a failure too, so the caller must check the result before relying on
    // it.
    if (state)
        *state = value;
    return rc;
}

int CEcrTransfer::GetExecuteResult(int* count, uint8_t* values)
{
    Progress().SetStatus(IDS_ECR_GET_RESULT);
    int n = 0;
    auto* list = reinterpret_cast<LinkValue*>(values);
    int rc = OnHandle([&](IEcrLink& link, int* h, int* status) {
        return link.GetExecuteResult(Addr(), h, &n, list, status);
    });
    // After a failure the count is forced to 0, so a caller that goes by it reads no values.
    if (count)
        *count = rc == RC_OK ? n : 0;
    return rc;
}

// ------------------------------------------------------------- parameters

int CEcrTransfer::GetParameter(unsigned statusText, uint16_t fieldId, uint8_t* value)
{
    Progress().SetStatus(statusText);
    auto* out = reinterpret_cast<LinkValue*>(value);
    int unused = 0;
    return Call([&](IEcrLink& link, int*, int* status) {
        return link.GetParameter(Addr(), fieldId, out, status);
    }, unused, false);
}

int CEcrTransfer::SetParameter(uint16_t fieldId, const uint8_t* value)
{
    Progress().SetStatus(IDS_ECR_TRANSMIT_RECORDS);
    const auto* in = reinterpret_cast<const LinkValue*>(value);
    int unused = 0;
    return Call([&](IEcrLink& link, int*, int* status) {
        return link.SetParameter(Addr(), fieldId, in, status);
    }, unused, false);
}
