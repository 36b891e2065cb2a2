/*
 * One global pointer picks the UI; setting it returns the old value, possibly null.
 */
#include "records/RecordUi.h"

#include <utility>

namespace {
CRecordUi g_defaultUi;
CRecordUi* g_pUi = nullptr;
}

CRecordUi& GetRecordUi()
{
    return g_pUi ? *g_pUi : g_defaultUi;
}

CRecordUi* SetRecordUi(CRecordUi* ui)
{
    return std::exchange(g_pUi, ui);
}
