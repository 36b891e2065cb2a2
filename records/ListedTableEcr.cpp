// The register commands of a listed table: receive, transmit and delete in
// the register, on all records, a range or the selected ones.
#include "records/ListedTable.h"

#include <limits>

#include "records/EcrSeam.h"

IEcrListDevice* GetCurrentEcrListDevice()
{
    return dynamic_cast<IEcrListDevice*>(GetCurrentEcrDevice());
}

std::vector<CRecord*> CListedTable::SaveAndClearMarks()
{
    std::vector<CRecord*> marked;
    for (int i = 0, n = GetRecordCount(); i < n; ++i) {
        CRecord* r = GetAt(i);
        if (r && r->GetMark()) {
            marked.push_back(r);
            r->SetMark(0);
        }
    }
    return marked;
}

void CListedTable::RestoreMarks(const std::vector<CRecord*>& marked)
{
    for (int i = 0, n = GetRecordCount(); i < n; ++i)
        if (CRecord* r = GetAt(i))
            r->SetMark(0);
    for (CRecord* r : marked)
        if (IndexOf(r) >= 0)
            r->SetMark(1);
}

// ---- register ----

ResultCode CListedTable::Receive(bool buildMemberList, bool nonzeroOnly)
{
    const int max = GetMaxRecords();
    uint32_t first = 1;
    uint32_t last = max < 0 ? static_cast<uint32_t>(std::numeric_limits<int>::max())
                            : static_cast<uint32_t>(max);
    if (!AskKeyRange(first, last))
        return RC_CANCELLED;
    IEcrDevice* ecr = GetCurrentEcrDevice();
    if (!ecr)
        return RC_FAILED;
    EnableList(false);
    m_bRowsDeferred = true;      // the rows are made again when the records are in
    const ResultCode rc = ecr->Receive(this, buildMemberList, first, last, nonzeroOnly);
    ShowEditor();
    return rc;
}

ResultCode CListedTable::TransferMarked(int selectedOnly, bool deleting, int all)
{
    if (IsReport())
        return RC_NOT_SUPPORTED;
    std::vector<CRecord*> saved;
    bool byRange = false;
    if (!selectedOnly) {
        uint32_t first = GetFirstKey(), last = GetLastKey();
        if (!AskKeyRange(first, last))
            return RC_OK;
        // Exactly the records of the range: marks left from the selection
        // are put aside for the transfer and come back after it.
        saved = SaveAndClearMarks();
        byRange = true;
        MarkRange(first, last, 1);
    }
    ResultCode rc = RC_FAILED;
    EnableList(false);
    if (deleting) {
        if (IEcrListDevice* ecr = GetCurrentEcrListDevice())
            rc = ecr->Delete(this, all != 0);
    } else if (IEcrDevice* ecr = GetCurrentEcrDevice()) {
        rc = ecr->Transmit(this);
    }
    EnableList(true);
    m_pList->FocusList();
    if (byRange)
        RestoreMarks(saved);
    return rc;
}

ResultCode CListedTable::Transmit(int selectedOnly)
{
    return TransferMarked(selectedOnly, false, 0);
}

ResultCode CListedTable::DeleteInEcr(int selectedOnly, int all)
{
    return TransferMarked(selectedOnly, true, all);
}
