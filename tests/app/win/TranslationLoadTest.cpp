// The translation module is loaded only from the program's own folder.
#include <gtest/gtest.h>

#include "app/win/CasmiraApp.h"
#include "records/Language.h"
#include "records/Translation.h"
#include "resources/CasmiraRes.h"

namespace {

CString Folder(const char* path)
{
    char full[MAX_PATH];
    DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
    CString f(full, static_cast<int>(n));
    f.Replace('/', '\\');
    if (f.Right(1) != "\\")
        f += "\\";
    return f;
}

class TranslationLoadTest : public ::testing::Test {
protected:
    void SetUp() override { GetCurrentDirectoryA(sizeof m_cwd, m_cwd); }
    void TearDown() override
    {
        SetCurrentDirectoryA(m_cwd);
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }
    char m_cwd[MAX_PATH];
};

}  // namespace

TEST_F(TranslationLoadTest, ModuleInTheCurrentDirectoryOnlyIsNotLoaded)
{
    CString stub = Folder(CASMIRA_STUB_DIR);
    ASSERT_NE(GetFileAttributesA(stub + "quintaro_czf.dll"), INVALID_FILE_ATTRIBUTES);
    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, sizeof self);
    CString programFolder = PathFolder(self);
    ASSERT_EQ(GetFileAttributesA(programFolder + "quintaro_czf.dll"), INVALID_FILE_ATTRIBUTES);

    ASSERT_TRUE(SetCurrentDirectoryA(stub));
    LoadTranslationModules(programFolder);
    EXPECT_EQ(g_hTranslationModule, nullptr);
    EXPECT_EQ(g_nLanguage, 0);
    EXPECT_EQ(GetModuleHandleA("quintaro_czf.dll"), nullptr);
    EXPECT_EQ(AfxLoadString(IDS_OPERATION_OK), "Operation executed successfully.");
    EXPECT_FALSE(IsMenuItemsExportBound());

    // Relative or empty folders never reach the loader's search path.
    LoadTranslationModules("");
    LoadTranslationModules(".\\");
    EXPECT_EQ(g_hTranslationModule, nullptr);
    EXPECT_EQ(GetModuleHandleA("quintaro_czf.dll"), nullptr);
}

TEST_F(TranslationLoadTest, ModuleBesideTheProgramBecomesTheResourceModule)
{
    // The stub's folder stands for the program's folder here.
    LoadTranslationModules(Folder(CASMIRA_STUB_DIR));
    ASSERT_NE(g_hTranslationModule, nullptr);
    EXPECT_EQ(g_nLanguage, 2);
    EXPECT_EQ(AfxGetResourceHandle(), g_hTranslationModule);
    EXPECT_EQ(AfxLoadString(3000), "Polozky zbozi");
    EXPECT_EQ(AfxLoadString(IDS_ERROR_CAPTION), "\"Chyba\"");
    // No fall-back to the program's own strings.
    EXPECT_EQ(AfxLoadString(IDS_OPERATION_OK), "");
    // Its "New..." list replaces the built-in one.
    ASSERT_TRUE(IsMenuItemsExportBound());
    MenuItemList list = GetMenuItems();
    ASSERT_TRUE(list);
    EXPECT_EQ(list[2].type, 155);
    EXPECT_EQ(list[3].kind, MENU_KIND_END);
    // The stub lacks the other two exports: the built-in tables stay.
    uint16_t count = 0;
    FieldDefRow* rows = nullptr;
    EXPECT_FALSE(CallImportGetRecordMembers(212, &count, &rows));
}
