// Every dialog template of the Czech module makes a window (with its combo
// items from the module's initialisation data), shows Czech texts, and is
// photographed when CASMIRA_SCREENSHOT_DIR names a folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/win/DlgInitFill.h"
#include "tests/records/win/GuiTest.h"

namespace {

constexpr WORD kCzech = MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);

// Collects numeric resource ids into the vector whose address travels in param. Templates named by
// a string are skipped, as Make takes only a number. Returning TRUE keeps the enumeration going;
// FALSE would end it at the first name.
BOOL CALLBACK OnDialogName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<int>*>(param)->push_back(static_cast<int>(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// Returns TRUE for WM_INITDIALOG, which lets the system set the default focus, and FALSE for the
// rest, which leaves those messages to the default dialog handling.
INT_PTR CALLBACK PlainProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// The buffer starts zeroed, so a null window or a failed read gives an empty string, and a missing
// control appears as a text mismatch. Texts longer than 255 characters are cut.
std::wstring Text(HWND wnd)
{
    wchar_t text[256] = {};
    GetWindowTextW(wnd, text, 256);
    return text;
}

std::wstring ComboItem(HWND dlg, int id, int index)
{
    HWND combo = GetDlgItem(dlg, id);
    wchar_t text[256] = {};
    // CB_GETLBTEXT takes no buffer size, so the length has to be asked first: 255 characters and
    // the terminator fit, 256 don't. A bad index returns CB_ERR, which is negative and passes this
    // test, but then the next message copies no text and the result is empty.
    if (SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= 256)
        return L"";
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

// Holds the loaded module and a visible host window for each test. Make creates dialogs under that
// host, and the tests destroy them when done.
class CzechDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks both handles before releasing them.
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
        guitest::InitControls();
        char full[MAX_PATH];
        // The path is made absolute first, so the library is loaded from that folder and not
        // looked up along the search path. CASMIRA_CZECH_DIR must be a string literal, as it is
        // joined to the file name at compile time.
        GetFullPathNameA(CASMIRA_CZECH_DIR "/quintaro_czf.dll", sizeof full, full, nullptr);
        m_module = LoadLibraryA(full);
        ASSERT_NE(m_module, nullptr);
        // Pages are child windows: they need a parent.
        m_host = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    void TearDown() override
    {
        // The host goes before the module: destroying it also destroys any dialog a failed test
        // left under it, while the module those dialogs were created from is still loaded.
        if (m_host)
            DestroyWindow(m_host);
        if (m_module)
            FreeLibrary(m_module);
    }
    // Builds a modeless dialog from the Czech template and returns null if the template is missing
    // or the window can't be made. The caller destroys the returned window.
    HWND Make(int id)
    {
        HRSRC res = FindResourceExW(m_module, MAKEINTRESOURCEW(5), MAKEINTRESOURCEW(id), kCzech);
        if (!res)
            return nullptr;
        auto tmpl = static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(m_module, res)));
        HWND dlg = CreateDialogIndirectParamW(m_module, tmpl, m_host, PlainProc, 0);
        // The combo items are not part of the template, so they are added once the window and its
        // controls exist.
        if (dlg)
            FillDialogFromInitData(dlg, m_module, static_cast<UINT>(id));
        return dlg;
    }

    HMODULE m_module = nullptr;
    HWND m_host = nullptr;
};

}  // namespace

TEST_F(CzechDialogs, EveryTemplateMakesItsWindowAndIsPhotographed)
{
    std::vector<int> ids;
    EnumResourceNamesW(m_module, MAKEINTRESOURCEW(5), OnDialogName, reinterpret_cast<LONG_PTR>(&ids));
    // With no ids the loop below would run zero times and the test would pass without checking a
    // single dialog.
    ASSERT_FALSE(ids.empty());
    for (int id : ids) {
        HWND dlg = Make(id);
        ASSERT_NE(dlg, nullptr) << "dialog " << id;
        ShowWindow(dlg, SW_SHOW);
        UpdateWindow(dlg);
        // Forces the dialog and all its child controls to paint now, so the bitmap doesn't catch
        // controls that are still waiting for a paint message.
        RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        guitest::Pump();
        guitest::SaveWindowBitmap(dlg, "czech-dialog-" + std::to_string(id) + ".bmp");
        DestroyWindow(dlg);
    }
}

TEST_F(CzechDialogs, TextsAndComboItemsAreCzech)
{
    struct Case {
        int dialog;
        int control;   // 0: the dialog's caption
        int item;      // combo item, or -1 for the control's text
        const wchar_t* text;
    };
    const Case cases[] = {
        {190, 0, -1, L"Provedení uzávěrky"},
        {245, 0, -1, L"Parametry servisního režimu"},
        {245, 1059, 0, L"Základní prodej"},   // application mode
        {248, 0, -1, L"Příznaky LOGu"},
        {248, 1057, 1, L"tisknout na kontrolní pásku"},
        {248, 1057, 2, L"ukládat do textového žurnálu"},
        {219, 0, -1, L"Pokladník"},
        {154, 0, -1, L"Nový..."},
        {237, 1060, 0, L"netisknout"},
        {237, 1060, 1, L"hore"},
        {237, 1079, 2, L"dole"},
    };
    // Every case opens its own window, even when several share a dialog, so none depends on an
    // earlier one. For example, {248, 1057, 1} reads the second item of combo 1057, while {190, 0,
    // -1} reads the caption of dialog 190.
    for (const Case& c : cases) {
        HWND dlg = Make(c.dialog);
        ASSERT_NE(dlg, nullptr) << c.dialog;
        // The control is tested first because 0 stands for the dialog itself; only then does a
        // negative item choose the control's text over a combo item.
        std::wstring got = c.control == 0 ? Text(dlg)
                           : c.item < 0   ? Text(GetDlgItem(dlg, c.control))
                                          : ComboItem(dlg, c.control, c.item);
        EXPECT_EQ(got, c.text) << "dialog " << c.dialog << " control " << c.control << " item " << c.item;
        DestroyWindow(dlg);
    }
}

// The Czech texts the register's Czech variant has always shown stand as they
// are: in a dialog (its caption or a control's text) and in the string table
// (the menus' in the module's test).
TEST_F(CzechDialogs, TextsTheCzechVariantHasAlwaysShownStandAsTheyAre)
{
    const struct {
        int dialog;
        std::vector<const wchar_t*> texts;
    } dialogs[] = {
        {224, {L"Grafické Logo", L"Zavřít", L"Invertovat", L"Typ", L"horní", L"spodní"}},
        {228, {L"Textové logo", L"Počet tisknutých řádků:", L"Tisknout logo na žurnál", L"Řádek 1", L"Řádek 2",
               L"Řádek 3", L"Řádek 4", L"Řádek 5", L"Řádek 6", L"Zavřít"}},
        {234, {L"Dani"}},
        {194, {L"Žurnál"}},
        {181, {L"Linkované PLU"}},
    };
    for (const auto& d : dialogs) {
        HWND dlg = Make(d.dialog);
        ASSERT_NE(dlg, nullptr) << d.dialog;
        // Gathers the caption and the texts of the direct children. The search below needs an
        // exact match but ignores position, so moving a control doesn't fail the test.
        std::vector<std::wstring> shown = {Text(dlg)};
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            shown.push_back(Text(c));
        for (const wchar_t* text : d.texts)
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end())
                << "dialog " << d.dialog << " has no text \"" << text << "\"";
        DestroyWindow(dlg);
    }

    std::vector<std::pair<int, std::wstring>> strings = {
        {1001, L"Horní"}, {1002, L"Dolní"},   // the text logo's tabs
        {3000, L"Položky zboží"}, {3001, L"Skupiny zboží"}, {3002, L"Přirážky a slevy"}, {3003, L"Platby"},
        {3004, L"Pokladníci"}, {3005, L"Zákazníci"}, {3006, L"Skupiny DPT"}, {3007, L"Linkovaná PLU"},
        {3008, L"Akce"}, {3009, L"Prodejní jednotky"}, {3010, L"Popisné texty"}, {3011, L"Linkované texty"},
        {3012, L"Přímé klávesy"}, {3013, L"Přídavné texty"}, {3014, L"Zákaznické texty"},
        {3015, L"Šťastné hodiny"}, {3016, L"Daňové hladiny"}, {3017, L"Systémové příznaky"},
        {3018, L"Příznaky elektronického žurnálu"}, {3019, L"Textové logo"}, {3020, L"Grafické logo"},
        {3021, L"Parametry fiskálního jádra"}, {3022, L"Identifikační čísla"}, {3023, L"Texty"},
        {3024, L"Rozsah paměti"}, {3025, L"Parametry servisního režimu"}, {3027, L"Přídavná zařízení"},
        {3028, L"Nastavení hlavné měny"}, {3412, L"Zobrazit zprávu"}, {4100, L"Celkový záporný obrat"},
        {4101, L"Počet vrácených položek"}, {4102, L"Hodnota vrácených položek"},
    };
    const wchar_t* const levels = L"ABCDEF";
    // The three blocks start seven ids apart but take six levels each: k = 0 gives 4103, 4110 and
    // 4117 with A, and k = 5 gives 4108, 4115 and 4122 with F.
    for (int k = 0; k < 6; ++k) {
        strings.push_back({4103 + k, std::wstring(L"ZDANITELNÉ ") + levels[k]});
        strings.push_back({4110 + k, std::wstring(L"NET ") + levels[k]});
        strings.push_back({4117 + k, std::wstring(L"DAŇ ") + levels[k]});
    }
    for (const auto& [id, text] : strings) {
        const WCHAR* stored = nullptr;
        // With a buffer size of 0, LoadStringW stores a pointer to the read-only resource text
        // instead of copying it, and returns its length. That text need not end in a null
        // character, so the string below is built from pointer and length. A missing id returns 0
        // and compares as empty.
        const int n = LoadStringW(m_module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&stored), 0);
        EXPECT_EQ(std::wstring(stored ? stored : L"", n > 0 ? n : 0), text) << "string " << id;
    }
}

TEST_F(CzechDialogs, LogFlagsListKeepsItsValueOrder)
{
    // The list's index is the stored value: it is not sorted, so the order
    // does not depend on how the Czech texts collate.
    HWND dlg = Make(248);
    ASSERT_NE(dlg, nullptr);
    HWND combo = GetDlgItem(dlg, 1057);
    // A sorted combo would place items by their text, and the index would then no longer match the
    // stored value.
    EXPECT_EQ(GetWindowLongPtrW(combo, GWL_STYLE) & CBS_SORT, 0);
    // Exactly three items: "ne" at index 0 is checked next, and indexes 1 and 2 are among the
    // cases of TextsAndComboItemsAreCzech.
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(ComboItem(dlg, 1057, 0), L"ne");
    DestroyWindow(dlg);
}
