#include "comm/EcrCommDevice.h"

#include "comm/EcrLink.h"
#include "comm/EcrTransfer.h"
#include "framework/TextUtil.h"
#include "records/FieldDesc.h"
#include "records/MemberValue.h"
#include "records/ResultCodes.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

IEcrLink* g_link = nullptr;

// Each device object gets its own cookie value for its lifetime: a running
// number in a range no handle of the register is likely to take.
uint32_t NextIdentity()
{
    static uint32_t next = 0x43410000u;
    return ++next;
}

} // namespace

IEcrLink* GetEcrLink() { return g_link; }
IEcrLink* SetEcrLink(IEcrLink* link)
{
    return std::exchange(g_link, link);
}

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
    m_transfer.reset();
    EndLog(-1);
}

// ------------------------------------------------------------ the transfer

bool CEcrCommDevice::Prepare(int mode, bool buildMemberList, int type, uint32_t first,
                             uint32_t last, bool nonzeroOnly)
{
    // An earlier transfer that was not ended closes what it left open first.
    m_transfer.reset();
    m_nMode = mode;
    m_transfer = std::make_unique<CEcrTransfer>(*this, first, last, nonzeroOnly);
    // Without a rebuild the member list, set kind and id stay as the last
    // request left them, with the attributes the user set since, as long as
    // they are those of the type: a device that has no list yet (one put in
    // place by the settings dialog) or holds another type's list takes the
    // type's own.
    if (buildMemberList || !HoldsMemberListOf(type))
        GetRecordMembers(type, false);
    return true;
}

bool CEcrCommDevice::HoldsMemberListOf(int type) const
{
    // A function's result list is not its argument list; for the other
    // kinds the two are one.
    return m_pMemberList && m_pMemberList->GetTableType() == type &&
           !(m_bResultList && m_nSetKind == ECR_KIND_FUNCTION);
}

CEcrTransfer& CEcrCommDevice::GetTransfer()
{
    if (!m_transfer)
        m_transfer = std::make_unique<CEcrTransfer>(*this, 0, 0, false);
    return *m_transfer;
}

int CEcrCommDevice::Begin() { return GetTransfer().Begin(); }
int CEcrCommDevice::End() { return GetTransfer().End(); }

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
        // The member list is the model's, not the device's: the copy goes on
        // with it, its set and the user's attribute settings.
        if (auto* comm = dynamic_cast<CEcrCommDevice*>(copy.get())) {
            comm->m_pMemberList = m_pMemberList;
            comm->m_nSetKind = m_nSetKind;
            comm->m_nSetId = m_nSetId;
            comm->m_bResultList = m_bResultList;
        }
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

bool CEcrCommDevice::IsParameterSkipped(uint16_t, int, const MemberValue*, const MemberValue*)
{
    return false;
}
