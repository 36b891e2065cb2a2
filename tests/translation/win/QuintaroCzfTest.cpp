// quintaro_czf.dll as the program meets it: loaded from the Czech program's
// folder, its exports by name and ordinal, its tables through the program's
// bindings, its menus, texts and version block.
#include <windows.h>

#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wcast-function-type"

#include <algorithm>
#include <string>
#include <vector>

#include "app/win/CasmiraApp.h"
#include "records/Language.h"
#include "records/Translation.h"
#include "resources/CasmiraRes.h"
#include "tests/translation/win/ResourceKinds.h"

namespace {

using namespace reskinds;

// Returns the absolute folder with backslashes and exactly one added at the end when it is
// missing, so that callers can append the DLL's name directly.
CString CzechFolder()
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(CASMIRA_CZECH_DIR, sizeof full, full, nullptr);
    CString f(full, static_cast<int>(n));
    f.Replace('/', '\\');
    if (f.Right(1) != "\\")
        f += "\\";
    return f;
}

// Converts from the ANSI code page so that texts can be compared with wide literals. The first
// call measures and the second fills; the fixture's check of code page 1250 is what makes the
// Czech letters come out right.
std::wstring Wide(const CString& s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, s, s.GetLength(), w.data(), n);
    return w;
}

// GetProcAddress takes a pointer value whose high bits are zero as an ordinal instead of a name,
// hence the cast from the number.
FARPROC ByOrdinal(HMODULE h, int ordinal)
{
    return GetProcAddress(h, reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(ordinal)));
}

// Loads the DLL on construction and frees it on destruction. h is null when loading fails, so
// tests assert it first. Function pointers and tables obtained from the module must not be used
// after this object is gone, and a copy would free the same handle twice.
struct Module {
    HMODULE h = LoadLibraryA(CzechFolder() + "quintaro_czf.dll");
    ~Module()
    {
        if (h)
            FreeLibrary(h);
    }
};

// A menu's items in order: (command or -1 for a popup/separator, text).
struct Item {
    int id;
    std::wstring text;
    bool operator==(const Item& o) const { return id == o.id && text == o.text; }
};

// Walks the menu depth first: a popup is added before its own items, and those before the popup's
// next neighbour. The result is one flat list in display order, so two menus can be compared with
// a plain vector comparison.
void Collect(HMENU menu, std::vector<Item>* out)
{
    int n = GetMenuItemCount(menu);
    for (int i = 0; i < n; ++i) {
        wchar_t text[128] = {};
        // Read by position, because a popup has no command id to look it up by.
        GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        HMENU sub = GetSubMenu(menu, i);
        out->push_back({sub ? -1 : static_cast<int>(GetMenuItemID(menu, i)), text});
        if (sub)
            Collect(sub, out);
    }
}

// Looks the menu up in the given language and returns its flattened items. A menu that is not
// found or cannot be loaded gives an empty list, which the Slovak test uses to show that a menu is
// absent.
std::vector<Item> MenuItems(HMODULE module, int id, WORD language)
{
    std::vector<Item> items;
    HRSRC res = FindResourceExW(module, kRtMenu, MAKEINTRESOURCEW(id), language);
    if (!res)
        return items;
    HMENU menu = LoadMenuIndirectW(LockResource(LoadResource(module, res)));
    if (!menu)
        return items;
    Collect(menu, &items);
    // The menu belongs to no window, so it has to be destroyed here; its submenus go with it.
    DestroyMenu(menu);
    return items;
}

// The top-level texts without their '&' marks.
std::vector<std::wstring> TopTexts(HMODULE module, int id, WORD language)
{
    std::vector<std::wstring> texts;
    HRSRC res = FindResourceExW(module, kRtMenu, MAKEINTRESOURCEW(id), language);
    HMENU menu = res ? LoadMenuIndirectW(LockResource(LoadResource(module, res))) : nullptr;
    if (!menu)
        return texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        std::wstring t = text;
        // Drops the mnemonic marks, so "&Soubor" becomes "Soubor" and the expected texts need not
        // know which letter is underlined.
        t.erase(std::remove(t.begin(), t.end(), L'&'), t.end());
        texts.push_back(t);
    }
    DestroyMenu(menu);
    return texts;
}

// Searches the flattened list, so a command is found at whatever depth it sits.
bool Has(const std::vector<Item>& items, int id)
{
    for (const Item& i : items)
        if (i.id == id)
            return true;
    return false;
}

constexpr WORD kSlovak = MAKELANGID(LANG_SLOVAK, SUBLANG_DEFAULT);

class CzechModuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without code page 1250 the ANSI functions turn the texts into
        // look-alikes ("ř" into "r") and every comparison below is moot.
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
    }
    void TearDown() override
    {
        // Undoes what LoadTranslationModules sets for the whole process, so each test starts
        // without a resource module, bound exports or a chosen language.
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }
};

}  // namespace

TEST_F(CzechModuleTest, ExportsByNameAreOrdinalsOneToThree)
{
    Module m;
    ASSERT_NE(m.h, nullptr);
    const char* const names[] = {"ImportGetRecordMembers", "ImportGetEcrAttributesRK4", "ImportGetMenuItems"};
    // Ordinals start at 1 and the array at 0, so ordinal 1 pairs with names[0]. Equal addresses
    // show that both ways of lookup reach the same function.
    for (int ordinal = 1; ordinal <= 3; ++ordinal) {
        FARPROC byName = GetProcAddress(m.h, names[ordinal - 1]);
        EXPECT_NE(byName, nullptr) << names[ordinal - 1];
        EXPECT_EQ(ByOrdinal(m.h, ordinal), byName) << ordinal;
    }
    // Shows that no fourth ordinal follows the three.
    EXPECT_EQ(ByOrdinal(m.h, 4), nullptr);
}

TEST_F(CzechModuleTest, ExportsCalledThroughTheProgramsTypes)
{
    Module m;
    ASSERT_NE(m.h, nullptr);
    auto members = reinterpret_cast<PFN_ImportGetRecordMembers>(GetProcAddress(m.h, "ImportGetRecordMembers"));
    auto attrs = reinterpret_cast<PFN_ImportGetEcrAttributes>(GetProcAddress(m.h, "ImportGetEcrAttributesRK4"));
    auto menu = reinterpret_cast<PFN_ImportGetMenuItems>(GetProcAddress(m.h, "ImportGetMenuItems"));
    // All three are called below, so a missing export has to end the test here.
    ASSERT_TRUE(members && attrs && menu);

    // The request's own table (212 without the report flag) is never
    // replaced, nor the identification numbers' members: outputs untouched.
    uint16_t count = 7;
    // The outputs start from values such as 7, 5 and 6 rather than zero, so that a function which
    // cleared them while returning FALSE would be noticed.
    EcrAttrRow* rows = nullptr;
    int kind = 5, setId = 6;
    EXPECT_FALSE(attrs(212, 0, &count, &rows, &kind, &setId));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(rows, nullptr);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(setId, 6);
    FieldDefRow* fields = nullptr;
    EXPECT_FALSE(members(157, &count, &fields));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(fields, nullptr);

    const MenuItemRow* list = menu();
    ASSERT_NE(list, nullptr);
    int n = 0;
    // The row limit stops the count even if the end mark is missing; in that case n equals the
    // limit.
    while (n < kMaxModuleMenuRows && list[n].kind != MENU_KIND_END)
        ++n;
    EXPECT_EQ(n, 28);
    // With 28 rows before the end mark, indexes 26 and 27 are the last two entries.
    EXPECT_EQ(list[26].type, 155);
    EXPECT_EQ(list[27].type, 220);
}

TEST_F(CzechModuleTest, LoadedBesideTheProgramItIsLanguageTwoAndTheResourceModule)
{
    LoadTranslationModules(CzechFolder());
    ASSERT_NE(g_hTranslationModule, nullptr);
    EXPECT_EQ(g_nLanguage, 2);
    // AfxLoadString reads through this handle, so the texts checked next come from the module.
    EXPECT_EQ(AfxGetResourceHandle(), g_hTranslationModule);
    EXPECT_EQ(Wide(AfxLoadString(3000)), L"Položky zboží");
    EXPECT_EQ(Wide(AfxLoadString(3018)), L"Příznaky elektronického žurnálu");
    EXPECT_EQ(Wide(AfxLoadString(4101)), L"Počet vrácených položek");
    EXPECT_EQ(Wide(AfxLoadString(3412)), L"Zobrazit zprávu");
    // The quote marks are part of the stored string, so they are expected in the result.
    EXPECT_EQ(Wide(AfxLoadString(IDS_ERROR_CAPTION)), L"\"Chyba\"");

    // Its "New..." list, unfiltered: the journal flags, no re-registration.
    ASSERT_TRUE(IsMenuItemsExportBound());
    // The loop below has no bound of its own: it relies on the list ending with a MENU_KIND_END
    // row.
    MenuItemList list = GetMenuItems();
    ASSERT_TRUE(list);
    bool journal = false, reregister = false;
    for (int i = 0; list[static_cast<size_t>(i)].kind != MENU_KIND_END; ++i) {
        journal = journal || list[static_cast<size_t>(i)].type == 155;
        reregister = reregister || list[static_cast<size_t>(i)].type == 221;
    }
    EXPECT_TRUE(journal);
    EXPECT_FALSE(reregister);
}

TEST_F(CzechModuleTest, MenusCarryTheJournalAndTheCzechServiceItems)
{
    Module m;
    ASSERT_NE(m.h, nullptr);
    for (int id : {152, 230, 265, 266}) {
        std::vector<Item> items = MenuItems(m.h, id, kCzech);
        ASSERT_FALSE(items.empty()) << id;
        // The first item is the first top-level popup, as Collect adds a popup ahead of its
        // contents. The mnemonic mark is still in the text here.
        EXPECT_EQ(items.front().text, L"&Soubor") << id;
        for (int journal : {32929, 32930, 32931, 32932})
            EXPECT_TRUE(Has(items, journal)) << id << " " << journal;
        std::vector<std::wstring> top = TopTexts(m.h, id, kCzech);
        EXPECT_NE(std::find(top.begin(), top.end(), L"Žurnál"), top.end()) << id;
        // The list tables' menus: File first, Record second (the program
        // enables their items by position).
        if (id == 230 || id == 266) {
            // at() throws if the menu has fewer than two top-level entries, where an index would
            // read past the end.
            EXPECT_EQ(top.at(1), L"Záznam") << id;
        }
        EXPECT_FALSE(Has(items, 32962)) << id;
        EXPECT_FALSE(Has(items, 32963)) << id;
        bool service = id == 265 || id == 266;
        // Comparing with a bool checks presence and absence at once. Menu 265 must have 32961 but
        // not 32960, menu 266 must have both, and 152 and 230 neither.
        EXPECT_EQ(Has(items, 32961), service) << id;
        EXPECT_EQ(Has(items, 32960), id == 266) << id;
    }
    // The texts the Czech variant has always shown stand as they are.
    std::vector<std::wstring> texts;
    // The texts come from all levels of menu 266, so popups and commands are both searched.
    for (const Item& i : MenuItems(m.h, 266, kCzech)) {
        std::wstring t = i.text;
        t.erase(std::remove(t.begin(), t.end(), L'&'), t.end());
        texts.push_back(t);
    }
    for (const wchar_t* text : {L"Žurnál", L"Přečíst", L"Binární", L"Textový", L"Vymazat", L"Naprogramované údaje",
                                L"Příznaky elektronického žurnálu", L"Příznaky LOGu"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
}

TEST_F(CzechModuleTest, SlovakServiceMenuIsTheCzechOneWithoutLogFlags)
{
    Module m;
    ASSERT_NE(m.h, nullptr);
    std::vector<Item> czech = MenuItems(m.h, 266, kCzech);
    std::vector<Item> slovak = MenuItems(m.h, 266, kSlovak);
    ASSERT_FALSE(slovak.empty());
    // Built from the Czech list by leaving out 32960. The comparison covers ids, texts and order,
    // so any change to menu 266 must be made in both languages.
    std::vector<Item> expected;
    for (const Item& i : czech)
        if (i.id != 32960)
            expected.push_back(i);
    EXPECT_TRUE(slovak == expected);
    // Shows that menu 152 has no Slovak copy.
    EXPECT_TRUE(MenuItems(m.h, 152, kSlovak).empty());
}

TEST_F(CzechModuleTest, VersionBlockIsCzechInCodePage1250)
{
    CString path = CzechFolder() + "quintaro_czf.dll";
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeA(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, data.data()));
    // VerQueryValue returns pointers into data and copies nothing, so data must outlive
    // translations and value, and neither is freed.
    struct Translation {
        WORD language;
        WORD codePage;
    }* translations = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                               &length));
    // At least one whole pair must be there before the first is read.
    ASSERT_GE(length, sizeof(Translation));
    EXPECT_EQ(translations[0].language, 0x405);
    EXPECT_EQ(translations[0].codePage, 1250);
    char* value = nullptr;
    // The block's name is the language and code page above in hexadecimal: 0x0405, and 1250 as
    // 04e2. If either changes, this path must change with it.
    EXPECT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\040504e2\\OriginalFilename",
                               reinterpret_cast<void**>(&value), &length));
    ASSERT_NE(value, nullptr);
    EXPECT_STREQ(value, "quintaro_czf.dll");
}
