// CCheckListBox: an owner-drawn list box (LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
// in the template) whose items carry a check box. An item can be disabled:
// its box is drawn grey and neither a click nor Space changes it.
//
// A list box asks its OWNER to draw and measure items, so the owning dialog
// passes WM_DRAWITEM and WM_MEASUREITEM on: call OnOwnerDraw from the
// dialog's WindowProc (it answers only for this control).
#pragma once

#include "framework/win/Controls.h"

// Notification code sent to the owner (WM_COMMAND) when the user toggles a box.
constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
public:
    CCheckListBox() = default;
    CCheckListBox(const CCheckListBox&) = delete;
    CCheckListBox& operator=(const CCheckListBox&) = delete;

    // BS_AUTOCHECKBOX: a click on the box or Space toggles it (the only
    // style the program uses; BS_CHECKBOX leaves toggling to the owner).
    void SetCheckStyle(UINT style) { m_style = style; }
    UINT GetCheckStyle() const { return m_style; }

    int AddString(const char* text);
    void SetCheck(int index, int check);
    int GetCheck(int index) const;
    void Enable(int index, BOOL enable = TRUE);
    BOOL IsEnabled(int index) const;

    // For the owner's WM_DRAWITEM / WM_MEASUREITEM: TRUE when the message was
    // this control's and has been answered.
    BOOL OnOwnerDraw(UINT msg, WPARAM wParam, LPARAM lParam);
    // Item height used when measuring (pixels).
    static int ItemHeight();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    enum : LPARAM { kChecked = 1, kDisabled = 2 };
    LPARAM GetFlags(int index) const;
    void SetFlags(int index, LPARAM flags);
    void Toggle(int index);
    void DrawItem(const DRAWITEMSTRUCT* dis);

    UINT m_style = BS_AUTOCHECKBOX;
};
