// Every text of the program's own dialogs shows whole: no label loses its
// second line, no check box or button the end of its text.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/records/win/DialogTextFit.h"
#include "tests/records/win/GuiTest.h"

TEST(DialogTextFit, EveryTextOfTheProgramsDialogsFitsItsControl)
{
    guitest::InitControls();
    int dialogs = 0, measured = 0;
    std::vector<textfit::Cut> cuts = textfit::CutTextsOfModule(
        GetModuleHandleW(nullptr), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), &dialogs, &measured);
    EXPECT_GT(dialogs, 50);
    EXPECT_GT(measured, 500);
    for (const textfit::Cut& c : cuts)
        ADD_FAILURE() << textfit::Describe(c);
}
