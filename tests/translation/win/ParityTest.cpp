// The Czech module carries a copy of every resource of the program (this
// test program links the program's resources) but the few it lacks, and
// nothing else but its own additions; its dialogs have the program's
// controls but their known differences, its menus the program's commands
// but the journal and service items, and every list of combo items names
// controls of its dialog.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/DlgInit.h"
#include "tests/translation/win/ResourceKinds.h"

namespace {

using namespace reskinds;

constexpr WORD kSlovak = MAKELANGID(LANG_SLOVAK, SUBLANG_DEFAULT);
constexpr WORD kDlgInit = 240;
constexpr WORD kToolbar = 241;

// What the module lacks: dialogs of the program's other register variants,
// strings of other variants, the second toolbar.
const std::set<int> kLackedDialogs = {196, 201, 212, 225, 269};
bool LackedString(int id) { return (id >= 1033 && id <= 1035) || id == 3036 || (id >= 5000 && id <= 5067); }
const std::set<int> kLackedToolbarsAndBitmaps = {267};

// Strings only the module has: "show the message" and the captions of the
// financial report's three rows it adds.
bool AddedString(int id) { return id == 3412 || (id >= 4100 && id <= 4102); }

// English templates not yet translated: dialogs of the modules that join the
// program after the translation was made. Each id leaves this list when its
// Czech copy is made; the translation is complete when the list is empty.
// Only an id listed here may be missing from the module.
const std::set<int> kNotYetTranslated = {
    243,   // external devices' second page
    273,   // fiscal memory request
};

std::string Key(LPCWSTR name)
{
    if (IS_INTRESOURCE(name))
        return std::to_string(reinterpret_cast<ULONG_PTR>(name));
    std::string s;
    for (; *name; ++name)
        s += static_cast<char>(*name);
    return s;
}

// Every (type, name) in the module in the given language.
struct Inventory {
    WORD language;
    std::map<int, std::set<std::string>> names;   // by numeric type
};

BOOL CALLBACK OnLanguage(HMODULE, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param)
{
    auto* inv = reinterpret_cast<Inventory*>(param);
    if (language == inv->language && IS_INTRESOURCE(type))
        inv->names[static_cast<int>(reinterpret_cast<ULONG_PTR>(type))].insert(Key(name));
    return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param)
{
    EnumResourceLanguagesW(module, type, name, OnLanguage, param);
    return TRUE;
}

BOOL CALLBACK OnType(HMODULE module, LPWSTR type, LONG_PTR param)
{
    EnumResourceNamesW(module, type, OnName, param);
    return TRUE;
}

Inventory Take(HMODULE module, WORD language)
{
    Inventory inv{language, {}};
    EnumResourceTypesW(module, OnType, reinterpret_cast<LONG_PTR>(&inv));
    return inv;
}

const BYTE* Data(HMODULE module, LPCWSTR type, int id, WORD language, DWORD* size = nullptr)
{
    HRSRC res = FindResourceExW(module, type, MAKEINTRESOURCEW(id), language);
    if (!res)
        return nullptr;
    if (size)
        *size = SizeofResource(module, res);
    return static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
}

// The strings of a module in a language, by id.
std::map<int, std::wstring> Strings(HMODULE module, const Inventory& inv)
{
    std::map<int, std::wstring> out;
    auto it = inv.names.find(reinterpret_cast<ULONG_PTR>(kRtString));
    if (it == inv.names.end())
        return out;
    for (const std::string& name : it->second) {
        int block = std::stoi(name);
        const BYTE* p = Data(module, kRtString, block, inv.language);
        if (!p)
            continue;
        auto w = reinterpret_cast<const WCHAR*>(p);
        for (int i = 0; i < 16; ++i) {
            WORD n = *w++;
            if (n)
                out[(block - 1) * 16 + i] = std::wstring(w, n);
            w += n;
        }
    }
    return out;
}

// ---- dialog templates ----

struct Control {
    int id;
    std::string cls;
    DWORD style;
};

const WORD* SkipSzOrOrd(const WORD* p, std::string* out = nullptr)
{
    if (*p == 0xFFFF) {
        if (out) {
            static const char* const kAtoms[] = {"button", "edit", "static", "listbox", "scrollbar", "combobox"};
            WORD atom = p[1];
            *out = atom >= 0x80 && atom <= 0x85 ? kAtoms[atom - 0x80] : "#" + std::to_string(atom);
        }
        return p + 2;
    }
    std::string s;
    while (*p)
        s += static_cast<char>(std::tolower(static_cast<unsigned char>(*p++ & 0x7F)));
    if (out)
        *out = s;
    return p + 1;
}

const WORD* Align4(const WORD* p, const BYTE* base)
{
    size_t off = reinterpret_cast<const BYTE*>(p) - base;
    return reinterpret_cast<const WORD*>(base + ((off + 3) & ~size_t(3)));
}

std::vector<Control> Controls(const BYTE* base, std::wstring* caption = nullptr)
{
    std::vector<Control> out;
    auto p = reinterpret_cast<const WORD*>(base);
    bool ex = p[0] == 1 && p[1] == 0xFFFF;
    DWORD style;
    WORD count;
    if (ex) {
        std::memcpy(&style, base + 12, 4);
        count = *reinterpret_cast<const WORD*>(base + 16);
        p = reinterpret_cast<const WORD*>(base + 26);
    } else {
        std::memcpy(&style, base, 4);
        count = *reinterpret_cast<const WORD*>(base + 8);
        p = reinterpret_cast<const WORD*>(base + 18);
    }
    p = SkipSzOrOrd(p);   // menu
    p = SkipSzOrOrd(p);   // class
    const WORD* title = p;
    while (*p)
        ++p;
    if (caption)
        *caption = std::wstring(reinterpret_cast<const WCHAR*>(title), reinterpret_cast<const WCHAR*>(p));
    ++p;
    if (style & (DS_SETFONT | DS_SHELLFONT)) {
        p += ex ? 3 : 1;   // size (and weight, italic and charset)
        while (*p)
            ++p;
        ++p;
    }
    for (WORD i = 0; i < count; ++i) {
        p = Align4(p, base);
        Control c{};
        const BYTE* b = reinterpret_cast<const BYTE*>(p);
        if (ex) {
            std::memcpy(&c.style, b + 8, 4);
            DWORD id;
            std::memcpy(&id, b + 20, 4);
            c.id = static_cast<int>(static_cast<short>(id & 0xFFFF));
            p = reinterpret_cast<const WORD*>(b + 24);
        } else {
            std::memcpy(&c.style, b, 4);
            c.id = static_cast<short>(*reinterpret_cast<const WORD*>(b + 16));
            p = reinterpret_cast<const WORD*>(b + 18);
        }
        p = SkipSzOrOrd(p, &c.cls);
        p = SkipSzOrOrd(p);   // title
        WORD extra = *p++;
        p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
        out.push_back(c);
    }
    return out;
}

// The controls of the module's templates where they differ from the
// program's: per dialog, each (id, what changes).
enum Change { kRenumbered1083, kRemoved, kHiddenDisabled, kHidden, kDisabled, kShown };
struct Difference {
    int dialog;
    int control;
    Change change;
};
const Difference kDifferences[] = {
    {190, 1081, kRenumbered1083},                       // "print the report"
    {222, 1082, kRemoved},                              // "do not print the report"
    {219, 1072, kHiddenDisabled},                       // invoice permission
    {237, 1047, kDisabled},                             // number 3 and every print position
    {237, 1060, kDisabled}, {237, 1061, kDisabled}, {237, 1064, kDisabled},
    {237, 1067, kDisabled}, {237, 1070, kDisabled}, {237, 1073, kDisabled},
    {237, 1076, kDisabled}, {237, 1078, kDisabled}, {237, 1079, kDisabled},
    {242, 1247, kShown},                                // report printing
    {245, 1073, kHidden},                               // invoice printing
    {245, 1060, kDisabled}, {245, 1062, kDisabled}, {245, 1078, kDisabled},
    {252, 1175, kHidden}, {252, 1177, kHidden}, {252, 1179, kHidden},   // demand texts
    {252, 1181, kHidden}, {252, 1183, kHidden}, {252, 1185, kHidden},
};

// The program's controls with the module's differences applied.
std::vector<Control> Expected(int dialog, std::vector<Control> controls)
{
    std::vector<Control> out;
    for (Control c : controls) {
        bool keep = true;
        for (const Difference& d : kDifferences) {
            if (d.dialog != dialog || d.control != c.id)
                continue;
            switch (d.change) {
            case kRenumbered1083: c.id = 1083; break;
            case kRemoved: keep = false; break;
            case kHiddenDisabled: c.style = (c.style & ~WS_VISIBLE) | WS_DISABLED; break;
            case kHidden: c.style &= ~WS_VISIBLE; break;
            case kDisabled: c.style |= WS_DISABLED; break;
            case kShown: c.style |= WS_VISIBLE; break;
            }
        }
        if (keep)
            out.push_back(c);
    }
    return out;
}

std::string Describe(const std::vector<Control>& cs)
{
    std::string s;
    for (const Control& c : cs)
        s += std::to_string(c.id) + ":" + c.cls + ((c.style & WS_VISIBLE) ? "" : "/hidden") +
             ((c.style & WS_DISABLED) ? "/disabled" : "") + " ";
    return s;
}

// ---- menus ----

void Commands(HMENU menu, std::vector<int>* out)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i))
            Commands(sub, out);
        else if (UINT id = GetMenuItemID(menu, i); id != 0 && id != UINT(-1))
            out->push_back(static_cast<int>(id));
    }
}

HMENU LoadMenuIn(HMODULE module, int id, WORD language)
{
    const BYTE* p = Data(module, kRtMenu, id, language);
    return p ? LoadMenuIndirectW(p) : nullptr;
}

class ParityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char full[MAX_PATH];
        GetFullPathNameA(CASMIRA_CZECH_DIR "/quintaro_czf.dll", sizeof full, full, nullptr);
        m_module = LoadLibraryExA(full, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_module, nullptr) << full;
        m_program = Take(m_self, kEnglish);
        m_czech = Take(m_module, kCzech);
        ASSERT_FALSE(m_program.names[6 /* strings */].empty());
    }
    void TearDown() override
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    const std::set<std::string>& Program(LPCWSTR type) { return m_program.names[reinterpret_cast<ULONG_PTR>(type)]; }
    const std::set<std::string>& Czech(LPCWSTR type) { return m_czech.names[reinterpret_cast<ULONG_PTR>(type)]; }

    HMODULE m_self = GetModuleHandleA(nullptr);
    HMODULE m_module = nullptr;
    Inventory m_program, m_czech;
};

}  // namespace

TEST_F(ParityTest, EveryDialogButTheLackedOnesAndNoOther)
{
    std::vector<std::string> pending;
    for (const std::string& name : Program(kRtDialog)) {
        int id = std::stoi(name);
        bool has = Czech(kRtDialog).count(name) != 0;
        if (kLackedDialogs.count(id))
            EXPECT_FALSE(has) << "dialog " << id << " is one the module lacks";
        else if (!has && kNotYetTranslated.count(id))
            pending.push_back(name);
        else
            EXPECT_TRUE(has) << "dialog " << id << " has no Czech copy";
    }
    for (const std::string& name : Czech(kRtDialog))
        EXPECT_TRUE(Program(kRtDialog).count(name)) << "dialog " << name << " is not the program's";
    if (!pending.empty()) {
        std::string list;
        for (const std::string& n : pending)
            list += n + " ";
        std::printf("English templates not yet translated: %s\n", list.c_str());
    }
}

TEST_F(ParityTest, DialogsHaveTheProgramsControlsButTheirDifferences)
{
    for (const std::string& name : Czech(kRtDialog)) {
        int id = std::stoi(name);
        const BYTE* english = Data(m_self, kRtDialog, id, kEnglish);
        const BYTE* czech = Data(m_module, kRtDialog, id, kCzech);
        if (!english || !czech)
            continue;   // reported by the test above
        std::vector<Control> want = Expected(id, Controls(english));
        std::vector<Control> got = Controls(czech);
        bool same = want.size() == got.size();
        for (size_t i = 0; same && i < got.size(); ++i)
            same = got[i].id == want[i].id && got[i].cls == want[i].cls &&
                   (got[i].style & (WS_VISIBLE | WS_DISABLED)) == (want[i].style & (WS_VISIBLE | WS_DISABLED));
        EXPECT_TRUE(same) << "dialog " << id << "\n program: " << Describe(want) << "\n module:  " << Describe(got);
    }
}

TEST_F(ParityTest, StringsButTheLackedOnesAndTheModulesOwn)
{
    std::map<int, std::wstring> program = Strings(m_self, m_program);
    std::map<int, std::wstring> czech = Strings(m_module, m_czech);
    for (const auto& [id, text] : program) {
        if (LackedString(id))
            EXPECT_EQ(czech.count(id), 0u) << "string " << id << " is one the module lacks";
        else
            EXPECT_EQ(czech.count(id), 1u) << "string " << id << " has no Czech copy";
    }
    for (const auto& [id, text] : czech)
        EXPECT_TRUE(program.count(id) || AddedString(id)) << "string " << id << " is not the program's";
    for (int id : {3412, 4100, 4101, 4102})
        EXPECT_EQ(czech.count(id), 1u) << id;
}

// A string of two words or more is Czech (the stored quote marks kept).
TEST_F(ParityTest, StringsOfTwoWordsOrMoreAreNotTheProgramsEnglish)
{
    // Terms Czech writes as English does.
    const std::set<std::wstring> kSameInBoth = {L"Text 1", L"Text 2", L"Text 3", L"Text 4", L"Text 5", L"Text 6"};
    auto words = [](const std::wstring& text) {
        int n = 0;
        bool in = false;
        for (wchar_t c : text) {
            const bool blank = c == L' ' || c == L'\t' || c == L'\r' || c == L'\n';
            n += !blank && !in;
            in = !blank;
        }
        return n;
    };
    std::map<int, std::wstring> program = Strings(m_self, m_program);
    std::map<int, std::wstring> czech = Strings(m_module, m_czech);
    auto quoted = [](const std::wstring& t) { return t.size() >= 2 && t.front() == L'"' && t.back() == L'"'; };
    for (const auto& [id, text] : czech) {
        auto english = program.find(id);
        if (english == program.end())
            continue;
        EXPECT_EQ(quoted(text), quoted(english->second)) << "string " << id << " keeps the stored quote marks";
        if (words(text) < 2 || kSameInBoth.count(text))
            continue;
        EXPECT_NE(text, english->second) << "string " << id << " is the program's English";
    }
}

TEST_F(ParityTest, ToolbarsBitmapsIconsAndAccelerators)
{
    for (LPCWSTR type : {static_cast<LPCWSTR>(MAKEINTRESOURCEW(kToolbar)), kRtBitmap, kRtGroupIcon}) {
        for (const std::string& name : Program(type)) {
            bool lacked = type != kRtGroupIcon && kLackedToolbarsAndBitmaps.count(std::stoi(name));
            EXPECT_EQ(Czech(type).count(name) != 0, !lacked) << Key(type) << " " << name;
        }
        for (const std::string& name : Czech(type))
            EXPECT_TRUE(Program(type).count(name)) << Key(type) << " " << name;
    }
    // Each icon shows the program's pictures: the images its group names
    // are the program's, byte for byte (images numbered alike in two
    // scripts would leave one icon with the other's picture).
    auto images = [](HMODULE module, int group, WORD language) {
        std::vector<std::vector<BYTE>> out;
        DWORD size = 0;
        const BYTE* dir = Data(module, kRtGroupIcon, group, language, &size);
        if (!dir || size < 6)
            return out;
        WORD entries;
        std::memcpy(&entries, dir + 4, 2);
        for (WORD i = 0; i < entries && 6u + (i + 1) * 14u <= size; ++i) {
            WORD image;
            std::memcpy(&image, dir + 6 + i * 14 + 12, 2);
            DWORD bytes = 0;
            const BYTE* p = Data(module, MAKEINTRESOURCEW(3), image, language, &bytes);
            out.push_back(p ? std::vector<BYTE>(p, p + bytes) : std::vector<BYTE>());
        }
        return out;
    };
    for (const std::string& name : Czech(kRtGroupIcon)) {
        auto mine = images(m_module, std::stoi(name), kCzech);
        EXPECT_FALSE(mine.empty()) << "icon " << name;
        EXPECT_TRUE(mine == images(m_self, std::stoi(name), kEnglish)) << "icon " << name << " has other pictures";
    }
    // The accelerators 150: the program has none of its own.
    EXPECT_EQ(Czech(kRtAccelerator), std::set<std::string>{"150"});
    EXPECT_TRUE(Program(kRtAccelerator).empty());
    EXPECT_EQ(Czech(kRtVersion), std::set<std::string>{"1"});
}

TEST_F(ParityTest, MenusHaveTheProgramsCommandsButTheJournalAndServiceItems)
{
    const std::set<std::string> menus = {"152", "230", "265", "266"};
    EXPECT_EQ(Program(kRtMenu), menus);
    EXPECT_EQ(Czech(kRtMenu), menus);
    for (int id : {152, 230, 265, 266}) {
        HMENU english = LoadMenuIn(m_self, id, kEnglish);
        HMENU czech = LoadMenuIn(m_module, id, kCzech);
        ASSERT_TRUE(english && czech) << id;
        std::vector<int> want, got;
        Commands(english, &want);
        Commands(czech, &got);
        // Without master currency and registration number; with the journal,
        // and in the service menus the journal flags (and in 266 the LOG flags).
        want.erase(std::remove_if(want.begin(), want.end(), [](int c) { return c == 32962 || c == 32963; }), want.end());
        bool service = id == 265 || id == 266;
        auto at = std::find(want.begin(), want.end(), 32958);   // "Memory ranges" ends the service items
        if (service) {
            ASSERT_NE(at, want.end());
            at = want.insert(at + 1, 32961);
            if (id == 266)
                at = want.insert(at + 1, 32960);
        }
        auto execute = std::find(want.begin(), want.end(), 32915);   // the last report; the journal follows
        ASSERT_NE(execute, want.end());
        want.insert(execute + 1, {32929, 32930, 32931, 32932});
        EXPECT_EQ(got, want) << id;

        // One more top-level menu; File (and in the list tables' menus Record)
        // in the program's places with the program's items.
        EXPECT_EQ(GetMenuItemCount(czech), GetMenuItemCount(english) + 1) << id;
        int places = (id == 230 || id == 266) ? 2 : 1;
        for (int pos = 0; pos < places; ++pos) {
            std::vector<int> a, b;
            Commands(GetSubMenu(english, pos), &a);
            Commands(GetSubMenu(czech, pos), &b);
            EXPECT_EQ(a, b) << id << " popup " << pos;
            EXPECT_EQ(GetMenuItemCount(GetSubMenu(english, pos)), GetMenuItemCount(GetSubMenu(czech, pos)));
        }
        DestroyMenu(english);
        DestroyMenu(czech);
    }
    // Menu 266 once more in Slovak, and only that one.
    Inventory slovak = Take(m_module, kSlovak);
    EXPECT_EQ(slovak.names[reinterpret_cast<ULONG_PTR>(kRtMenu)], std::set<std::string>{"266"});
    EXPECT_EQ(slovak.names.size(), 1u);
}

TEST_F(ParityTest, EveryComboItemListNamesControlsOfItsDialog)
{
    EXPECT_EQ(Czech(MAKEINTRESOURCEW(kDlgInit)), Program(MAKEINTRESOURCEW(kDlgInit)));
    for (const std::string& name : Czech(MAKEINTRESOURCEW(kDlgInit))) {
        int id = std::stoi(name);
        DWORD size = 0;
        const BYTE* p = Data(m_module, MAKEINTRESOURCEW(kDlgInit), id, kCzech, &size);
        const BYTE* dialog = Data(m_module, kRtDialog, id, kCzech);
        ASSERT_TRUE(p && dialog) << id;
        std::set<int> controls;
        for (const Control& c : Controls(dialog))
            controls.insert(c.id);
        std::vector<DlgInitItem> items;
        EXPECT_TRUE(ParseDlgInit(p, size, &items)) << "dialog " << id;
        for (const DlgInitItem& item : items)
            EXPECT_TRUE(controls.count(item.control)) << "dialog " << id << " control " << item.control;
        EXPECT_FALSE(items.empty()) << id;
    }
}
