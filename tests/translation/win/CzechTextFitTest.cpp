// Every text of the Czech module's dialogs shows whole in its control, in
// the Czech locale the module runs in.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/records/win/DialogTextFit.h"
#include "tests/records/win/GuiTest.h"
#include "tests/translation/win/ResourceKinds.h"

TEST(CzechDialogTextFit, EveryTextOfTheModulesDialogsFitsItsControl)
{
    ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
    guitest::InitControls();
    char full[MAX_PATH];
    GetFullPathNameA(CASMIRA_CZECH_DIR "/quintaro_czf.dll", sizeof full, full, nullptr);
    HMODULE module = LoadLibraryA(full);
    ASSERT_NE(module, nullptr) << full;
    int dialogs = 0, measured = 0;
    std::vector<textfit::Cut> cuts = textfit::CutTextsOfModule(module, reskinds::kCzech, &dialogs, &measured);
    EXPECT_GT(dialogs, 50);
    EXPECT_GT(measured, 500);
    for (const textfit::Cut& c : cuts)
        ADD_FAILURE() << textfit::Describe(c);
    FreeLibrary(module);
}
