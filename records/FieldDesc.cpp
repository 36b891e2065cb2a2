/*
 * Finds, builds and copies the attribute descriptors of a table type. Building and copying both
 * empty the list and fill fresh descriptors through setters that refuse to change a locked value,
 * so each attribute gets its final state in one call.
 */
#include "records/FieldDesc.h"

ResultCode CProjectFieldDesc::SetShown(AttrState s)
{
    if (IsAttrLocked(m_flags[0]))
        return RC_FLAG_LOCKED;
    m_flags[0] = s;
    return RC_OK;
}

// Returns the first match in list order. The list keeps ownership, so the pointer dies when the
// list is rebuilt, copied into or cleared.
CFieldAttrDesc* CFieldAttrList::FindById(uint16_t fieldId) const
{
    for (const auto& p : m_items)
        if (p->GetId() == fieldId)
            return p.get();
    return nullptr;
}

CFieldAttrDesc* CFieldAttrList::FindByMemberId(uint16_t memberId) const
{
    for (const auto& p : m_items)
        if (p->GetMemberId() == memberId)
            return p.get();
    return nullptr;
}

void CFieldAttrList::BuildFromEcrAttributes(int tableType, int reportMode, int count,
                                            const EcrAttrRow* rows)
{
    // Emptied before the null check: without rows the list ends up empty but carries the new table
    // type.
    m_items.clear();
    m_nTableType = tableType;
    if (!rows)
        return;
    for (int i = 0; i < count; ++i) {
        const EcrAttrRow& row = rows[i];
        if (row.use != 1)
            continue;
        auto d = std::make_unique<CFieldAttrDesc>();
        d->SetId(row.fieldId);
        d->SetMemberId(row.memberId);
        d->SetType(row.type);
        d->SetLength(row.length);
        if (reportMode == 0) {
            AttrState tx = static_cast<AttrState>(row.transmit);
            AttrState rx = static_cast<AttrState>(row.receive);
            d->SetDisplay(static_cast<AttrState>(row.display));
            d->SetPrint(static_cast<AttrState>(row.print));
            d->SetTransmit(tx);
            d->SetReceive(rx);
            // A locked transmit state passes to import and bars mass change: transmit 3 gives
            // import 3 and mass change 2. Otherwise import keeps its initial 1.
            if (IsAttrLocked(tx)) {
                d->SetMassChange(ATTR_LOCKED_OFF);
                d->SetImport(tx);
            } else {
                d->SetMassChange(ATTR_OFF);
            }
            if (IsAttrLocked(rx))
                d->SetExport(rx);
        } else {
            AttrState rep = static_cast<AttrState>(row.report);
            d->SetTransmit(ATTR_LOCKED_OFF);
            d->SetReceive(rep);
            // Display follows the report value but is locked either way: 1 becomes 3, 0 becomes 2.
            d->SetDisplay(IsAttrOn(rep) ? ATTR_LOCKED_ON : ATTR_LOCKED_OFF);
            d->SetPrint(rep);
            d->SetExport(rep);
            d->SetMassChange(ATTR_LOCKED_OFF);
            d->SetImport(ATTR_LOCKED_OFF);
        }
        m_items.push_back(std::move(d));
    }
}

void CFieldAttrList::Copy(const CFieldAttrList& source)
{
    // Clearing the list first would destroy the source when both are the same object.
    if (&source == this)
        return;
    m_items.clear();
    m_nTableType = source.m_nTableType;
    for (const auto& s : source.m_items) {
        // A new descriptor starts with no attribute locked, so locked source states are accepted,
        // and they lock the copy too.
        auto d = std::make_unique<CFieldAttrDesc>();
        d->SetDisplay(s->GetDisplay());
        d->SetId(s->GetId());
        d->SetLength(s->GetLength());
        d->SetCaption(s->GetCaption());
        d->SetPrint(s->GetPrint());
        d->SetMassChange(s->GetMassChange());
        d->SetReceive(s->GetReceive());
        d->SetMemberId(s->GetMemberId());
        d->SetTransmit(s->GetTransmit());
        d->SetExport(s->GetExport());
        d->SetImport(s->GetImport());
        d->SetType(s->GetType());
        d->SetActive(s->IsActive());
        m_items.push_back(std::move(d));
    }
}
