#include "comm/EcrRK4.h"

#include "comm/EcrModel.h"
#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/FieldDesc.h"
#include "records/RecordTable.h"

const char* const kRK4Identification = "NV900RK 4.00 00";

namespace {

// The member list of the model: one list, that of the type asked for last.
// The list tables keep its address for their attribute settings, so it
// outlives the devices (the settings dialog replaces the current device
// while tables stay open).
CFieldAttrList& ModelMemberList()
{
    static CFieldAttrList list;
    return list;
}

} // namespace

CEcrRK4::CEcrRK4()
{
    m_nModelCode = kModelNorva900RK4;
    m_strIdent = kRK4Identification;
}

CEcrRK4::~CEcrRK4() = default;

IRecordEditor* CEcrRK4::CreateEditor(int type, void* parentWindow)
{
    return CreateEcrEditor(type, parentWindow);
}

void CEcrRK4::GetRecordMembers(int type, bool resultList)
{
    m_bResultList = resultList;
    // Every call rebuilds the one list from the model, so the user's
    // attribute settings last until the next rebuild.
    if (BuildEcrMemberList(ModelMemberList(), type, m_nMode, resultList, &m_nSetKind, &m_nSetId))
        m_pMemberList = &ModelMemberList();
}

int CEcrRK4::ValidateRecord(CRecord* record)
{
    if (!record)
        return kRecordValid;
    MemberReader read = [record](uint16_t id, MemberValue& out) {
        return record->GetMember(id, &out) == RC_OK;
    };
    return ValidateRecordOfType(GetRecordTableType(record), read);
}

int CEcrRK4::EditSpecial(CRecord* record)
{
    return RunEcrRequestDialog(GetRecordTableType(record), record);
}

int GetRecordTableType(const CRecord* record)
{
    if (!record)
        return -1;
    auto* table = dynamic_cast<CEditedTable*>(record->GetOwner());
    return table ? static_cast<int>(table->GetType()) : -1;
}
