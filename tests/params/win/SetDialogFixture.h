// A parameter set's table with its dialog opened as the program opens it:
// the set registered with its dialog, the table made by its creator, the
// editor made by the register model's factory from the type's template.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comm/EcrModel.h"
#include "comm/EcrRK4.h"
#include "records/EditedTable.h"
#include "records/Language.h"
#include "records/MemberTable.h"
#include "records/TableTypes.h"
#include "records/win/RecordDlg.h"
#include "tests/records/win/GuiTest.h"

namespace setdialogtest {

// A click on the middle of the tab, as the user changes pages.
inline void ClickTab(HWND tabs, int index)
{
    RECT r = {};
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r)));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
}

// The caption of the tab.
inline std::string TabText(HWND tabs, int index)
{
    char buf[64] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    item.cchTextMax = sizeof buf;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buf;
}

// The program's language number kept for as long as the scope lives (given
// one, that one meanwhile); the number before is back afterwards.
class LanguageScope {
public:
    LanguageScope() : m_old(g_nLanguage) {}
    explicit LanguageScope(int language) : LanguageScope() { g_nLanguage = language; }
    ~LanguageScope() { g_nLanguage = m_old; }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    int m_old;
};

} // namespace setdialogtest

class SetDialogTest : public ::testing::Test {
protected:
    void Open(int type, bool (*registerModule)())
    {
        guitest::InitControls();
        ASSERT_TRUE(registerModule());
        const TableTypeDesc* desc = FindTableTypeDesc(type);
        TableCreator create = GetTableCreator(type);
        ASSERT_TRUE(desc && create);
        m_table.reset(create(type, desc->table));
        ASSERT_NE(nullptr, m_table);
        RECT r = {0, 0, 10, 10};
        ASSERT_TRUE(m_keys.CreateEx(0, "STATIC", "", WS_POPUP, r, nullptr, 0));
        m_table->SetTableWindow(m_keys.m_hWnd);
        m_oldProvider = SetCurrentEcrProvider(&Ecr);
        Show();
        m_dlg = dynamic_cast<CRecordDlg*>(m_table->GetEditor());
        ASSERT_NE(nullptr, m_dlg);
        ASSERT_EQ(static_cast<UINT>(GetEcrEditorTemplate(type)), m_dlg->GetTemplateId());
    }
    void TearDown() override
    {
        m_table.reset();   // and its editor
        SetCurrentEcrProvider(m_oldProvider);
        if (m_keys.m_hWnd)
            m_keys.DestroyWindow();
    }
    static IEcrDevice* Ecr()
    {
        static CEcrRK4 ecr;
        return &ecr;
    }

    // Shows (again) the table's record in its editor.
    void Show() { m_table->ShowEditor(); }
    CMemberRecord& Record() { return *m_table->GetFirst(true)->AsMemberRecord(); }
    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    void Close() { guitest::Click(*m_dlg, IDOK); }
    bool Checked(int id) { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Picture(const char* name)
    {
        SetWindowPos(m_dlg->m_hWnd, HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
        guitest::Pump();
        RedrawWindow(m_dlg->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        guitest::Pump();
        guitest::SaveWindowBitmap(m_dlg->m_hWnd, name);
    }

    std::unique_ptr<CEditedTable> m_table;
    guitest::KeyWindow m_keys;
    CRecordDlg* m_dlg = nullptr;
    EcrProvider m_oldProvider = nullptr;
};
