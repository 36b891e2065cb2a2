// CDialog: a dialog from a template of the resource module, modal
// (DoModal) or modeless (Create). How to write one: see framework/README.md.
//
// One static dialog procedure serves every dialog; the object arrives as
// the creation parameter and is kept in the window's DWLP_USER. The
// virtual WindowProc sees every message; the base handles WM_INITDIALOG
// (OnInitDialog), WM_COMMAND/WM_NOTIFY (reflection to the control's
// wrapper, then OnCommand/OnNotify, then IDOK/IDCANCEL -> OnOK/OnCancel).
// A message that reaches DefWindowProc is left to the system's dialog
// manager. The return value of WindowProc is the message's result.
// Before WM_INITDIALOG reaches WindowProc, the combo and list boxes get
// their fixed items from the template's initialisation data
// (framework/win/DlgInitFill.h).
//
// DoModal runs the framework's own modal loop, which passes every message
// through AfxPreTranslateMessage: PreTranslateMessage of the window and its
// parents, then IsDialogMessage of every modeless dialog, so modeless
// dialogs keep their keyboard handling inside the one modal loop.
#pragma once

#include <functional>

#include "framework/win/Wnd.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    virtual INT_PTR DoModal();
    // Modeless: creates the dialog (visible when its template says so).
    virtual BOOL Create(UINT templateId = 0, CWnd* parent = nullptr);
    // Modal: ends the loop with result; modeless: hides the dialog.
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }
    int GetModalResult() const { return m_modalResult; }
    UINT GetTemplateId() const { return m_templateId; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx) {}
    // TRUE: controls -> members (validates; FALSE on a failed field).
    // FALSE: members -> controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // IsDialogMessage over the modeless dialogs (used by the modal loop).
    static BOOL PreTranslateModeless(MSG* msg);

    // Tests: called after every dialog's OnInitDialog (null: none).
    using InitHook = std::function<void(CDialog* dialog)>;
    static InitHook SetInitHook(InitHook hook);

protected:
    CWnd* m_pParentWnd;
    UINT m_templateId;

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    HWND ParentHandle() const;

    bool m_modal = false;
    bool m_endModal = false;
    int m_modalResult = -1;
    bool* m_pUnhandled = nullptr;   // set by DefWindowProc for the message in progress
};
