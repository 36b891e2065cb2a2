// Combo and list boxes filled from the template's initialisation data when
// a dialog is created, modal or modeless, before its OnInitDialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "tests/framework/win/DlgInitTestRes.h"

namespace {

using Items = std::vector<std::string>;

Items ComboItems(HWND dlg)
{
    Items items;
    HWND combo = ::GetDlgItem(dlg, IDC_TEST_COMBO);
    LRESULT count = ::SendMessageA(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXTLEN, i, 0)) + 1, '\0');
        text.resize(static_cast<size_t>(::SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]))));
        items.push_back(text);
    }
    return items;
}

Items ListItems(HWND dlg)
{
    Items items;
    HWND list = ::GetDlgItem(dlg, IDC_TEST_LIST);
    LRESULT count = ::SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(::SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
        text.resize(static_cast<size_t>(::SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(&text[0]))));
        items.push_back(text);
    }
    return items;
}

// Records what its OnInitDialog found and selects the second combo item there.
class CInitDataDlg : public CDialog {
public:
    explicit CInitDataDlg(UINT id) : CDialog(id) {}
    Items comboAtInit;
    Items listAtInit;
    BOOL OnInitDialog() override
    {
        comboAtInit = ComboItems(m_hWnd);
        listAtInit = ListItems(m_hWnd);
        SendDlgItemMessageA(m_hWnd, IDC_TEST_COMBO, CB_SETCURSEL, 1, 0);
        return CDialog::OnInitDialog();
    }
};

struct Case {
    UINT templateId;
    Items combo;
    Items list;
};

const Case kCases[] = {
    {IDD_TEST_INIT_DATA,
     {"Basic Shopping", "non\x96taxable", "", "at the top of the receipt"},
     {"one", "two"}},
    // The unknown message after "second" stops the fill: nothing after it.
    {IDD_TEST_INIT_DAMAGED, {"first", "second"}, {"one"}},
    {IDD_TEST_INIT_NONE, {}, {}},
};

}  // namespace

TEST(DialogInitData, ModelessDialogsHaveTheirItemsWhenOnInitDialogRuns)
{
    for (const Case& c : kCases) {
        CInitDataDlg dlg(c.templateId);
        ASSERT_TRUE(dlg.Create()) << c.templateId;
        EXPECT_EQ(dlg.comboAtInit, c.combo) << c.templateId;
        EXPECT_EQ(dlg.listAtInit, c.list) << c.templateId;
        // Added once, in order, and the selection made in OnInitDialog stays.
        EXPECT_EQ(ComboItems(dlg.m_hWnd), c.combo) << c.templateId;
        EXPECT_EQ(ListItems(dlg.m_hWnd), c.list) << c.templateId;
        EXPECT_EQ(::SendDlgItemMessageA(dlg.m_hWnd, IDC_TEST_COMBO, CB_GETCURSEL, 0, 0), c.combo.size() > 1 ? 1 : CB_ERR)
            << c.templateId;
    }
}

TEST(DialogInitData, ModalDialogsHaveTheirItems)
{
    for (const Case& c : kCases) {
        Items combo, list;
        CDialog::SetInitHook([&](CDialog* d) {
            combo = ComboItems(d->m_hWnd);
            list = ListItems(d->m_hWnd);
            d->EndDialog(IDOK);
        });
        CInitDataDlg dlg(c.templateId);
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.templateId;
        CDialog::SetInitHook(nullptr);
        EXPECT_EQ(dlg.comboAtInit, c.combo) << c.templateId;
        EXPECT_EQ(combo, c.combo) << c.templateId;
        EXPECT_EQ(list, c.list) << c.templateId;
    }
}

TEST(DialogInitData, ItemsComeFromTheModuleOfTheTemplate)
{
    // The translation module as the resource module for this test only.
    struct Translation {
        HMODULE module = LoadLibraryA(CASMIRA_TRANSLATION_MODULE);
        Translation() { AfxSetResourceHandle(module); }
        ~Translation()
        {
            AfxSetResourceHandle(nullptr);
            if (module)
                FreeLibrary(module);
        }
    } translation;
    ASSERT_NE(translation.module, nullptr) << CASMIRA_TRANSLATION_MODULE;

    CInitDataDlg dlg(IDD_TEST_INIT_DATA);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.comboAtInit, (Items{"netisknout", "hore", "dole"}));
    EXPECT_EQ(ListItems(dlg.m_hWnd), Items{"p\xf8" "edm\xec" "t"});
}
