// Common-control wrappers that a window creates for itself (toolbar,
// status bar, progress bar) and thin views of standard controls. The
// created ones are owned by their wrapper and destroyed with it.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/win/Wnd.h"

// The control id MFC gives a frame's toolbar.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;

// A toolbar loaded from a toolbar resource (its button ids, 0 for a
// separator) and the bitmap of the same id, both from the resource module.
class CToolBar : public CWnd {
public:
    // Creates the bar at the top of parent (flat by default).
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CCS_TOP, UINT id = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT id);
    int GetButtonCount() const;
    UINT GetItemID(int index) const;          // 0 for a separator
    int CommandToIndex(UINT id) const;        // -1 when absent
    BOOL HideButton(UINT id, BOOL hide = TRUE);
    BOOL IsButtonHidden(UINT id) const;
    BOOL EnableButton(UINT id, BOOL enable = TRUE);
    BOOL IsButtonEnabled(UINT id) const;
    void AutoSize();
    int GetHeight() const;
};

class CStatusBarCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    BOOL SetParts(int count, const int* rightEdges);
    int GetParts(int count, int* rightEdges) const;
    BOOL SetText(const char* text, int pane, int type = 0);
    CString GetText(int pane) const;
    BOOL GetRect(int pane, RECT* rect) const;
};

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange32(int low, int high);
    void GetRange(int& low, int& high) const;
    int SetPos(int pos);                      // the previous position
    int GetPos() const;
    int OffsetPos(int delta);
};

// Views (own nothing) with the calls the dialogs use most.
class CButton : public CWnd {
public:
    using CWnd::CWnd;
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
};

class CEdit : public CWnd {
public:
    using CWnd::CWnd;
    void SetLimitText(UINT max) { SendMessage(EM_LIMITTEXT, max); }
    void SetSel(int start, int end) { SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SetReadOnly(BOOL readOnly = TRUE) { SendMessage(EM_SETREADONLY, readOnly); }
};

class CComboBox : public CWnd {
public:
    using CWnd::CWnd;
    int AddString(const char* text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int InsertString(int index, const char* text) { return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text))); }
    int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    CString GetLBText(int index) const;
    DWORD_PTR GetItemData(int index) const { return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index))); }
    int SetItemData(int index, DWORD_PTR data) { return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data))); }
};

class CListBox : public CWnd {
public:
    using CWnd::CWnd;
    int AddString(const char* text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
    int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }
    int SetCurSel(int index) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index))); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
};
