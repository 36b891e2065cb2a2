// Combo and list boxes filled from the template's initialisation data when
// a dialog is created, modal or modeless, before its OnInitDialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/win/Afx.h"
#include "tests/framework/win/DlgInitTestRes.h"

namespace {

using Items = std::vector<std::string>;

// The texts of a combo or list box, through its count/length/text messages.
Items BoxItems(HWND dlg, int id, UINT countMsg, UINT lengthMsg, UINT textMsg)
{
    Items items;
    HWND box = ::GetDlgItem(dlg, id);
    LRESULT count = ::SendMessageA(box, countMsg, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string text(static_cast<size_t>(::SendMessageA(box, lengthMsg, i, 0)) + 1, '\0');
        text.resize(static_cast<size_t>(::SendMessageA(box, textMsg, i, reinterpret_cast<LPARAM>(&text[0]))));
        items.push_back(text);
    }
    return items;
}

Items ComboItems(HWND dlg) { return BoxItems(dlg, IDC_TEST_COMBO, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT); }
Items ListItems(HWND dlg) { return BoxItems(dlg, IDC_TEST_LIST, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT); }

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
