// "Record attributes" (dialog 216): one tab per offered transfer attribute,
// each a check list of the members. It edits the list it is given; the
// caller (EditRecordAttributes) hands it a copy and takes the copy back only
// on OK. The rules are records/AttrTabs.h.
#pragma once

#include <vector>

#include "framework/win/Afx.h"
#include "framework/win/CheckListBox.h"
#include "framework/win/TabCtrl.h"
#include "records/AttrTabs.h"

class CRecordAttrDlg : public CDialog {
public:
    CRecordAttrDlg(int mask, CFieldAttrList* list, CWnd* parent = nullptr);

    // Member captions; the default reads the current table's descriptors.
    void SetCaptionSource(MemberCaptionFn captions) { m_captions = std::move(captions); }

    // Fill: the current tab's items from the list; Store: their ticks back
    // into the list; SelectAll: tick or untick every changeable item.
    void Fill();
    void Store();
    void SelectAll(bool tick);

    CCheckListBox m_checkList;
    CFieldAttrList* m_pList;
    int m_nMask;
    CTabCtrl m_tab;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id, UINT code) override;
    BOOL OnNotify(UINT id, NMHDR* hdr, LRESULT* result) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    bool CurrentKind(AttrKind* kind) const;
    void ReadTicks();

    MemberCaptionFn m_captions;
    std::vector<AttrListItem> m_items;   // the items of the current tab
};

// Edits a copy of list with the tabs of mask; on OK the copy goes back into
// list. Returns the dialog's result (1 OK, 2 Cancel), -1 for a null list.
// Captions come from captions, or from the current table when it is null.
int EditRecordAttributes(int mask, CFieldAttrList* list, MemberCaptionFn captions = nullptr);
// The default member captions: the current table's descriptor of the member.
bool CurrentTableMemberCaption(uint16_t memberId, std::string* caption);
