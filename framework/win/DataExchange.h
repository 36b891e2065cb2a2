// Dialog data exchange: moves values between a dialog's controls and its
// members. Numeric fields parse the WHOLE text ("12abc" fails) and check the
// type's range; a failed field shows a message box, takes the focus and
// makes UpdateData(TRUE) return FALSE. The refusals' texts come from the
// string table of the resource module (framework/win/FrameworkIds.h).
#pragma once

#include <cstdint>

#include "framework/win/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}
    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    bool m_bFail = false;
    int m_idLastControl = 0;
    HWND PrepareCtrl(int id);
    // Reports a failed field (message box text) and marks the exchange failed.
    void Fail(const char* message);
};

void DDX_Text(CDataExchange* dx, int id, CString& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, unsigned& value);
void DDX_Text(CDataExchange* dx, int id, long long& value);
// A whole number that must lie in low..high to pass the exchange at all;
// the refusal names that range. The text is not cut to the range first.
void DDX_Text(CDataExchange* dx, int id, long long& value, long long low, long long high);
// A whole number from 0 to 255 (a byte), refused as such otherwise.
void DDX_Byte(CDataExchange* dx, int id, long long& value);
void DDX_Check(CDataExchange* dx, int id, int& value);
void DDX_Radio(CDataExchange* dx, int id, int& value);      // first button of the group
void DDX_CBIndex(CDataExchange* dx, int id, int& index);
void DDX_CBString(CDataExchange* dx, int id, CString& value);
void DDX_LBIndex(CDataExchange* dx, int id, int& index);
// Subclasses the control on the first exchange.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// Range checks after DDX_Text (only when saving).
void DDV_MinMaxInt(CDataExchange* dx, int value, int minValue, int maxValue);
void DDV_MinMaxLongLong(CDataExchange* dx, long long value, long long minValue, long long maxValue);
void DDV_MaxChars(CDataExchange* dx, const CString& value, int maxChars);
