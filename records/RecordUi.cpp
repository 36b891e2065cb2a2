#include "records/RecordUi.h"

namespace {
CRecordUi g_defaultUi;
CRecordUi* g_pUi = nullptr;
}

CRecordUi& GetRecordUi()
{
    return g_pUi ? *g_pUi : g_defaultUi;
}

void SetRecordUi(CRecordUi* ui)
{
    g_pUi = ui;
}
