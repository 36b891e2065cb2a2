// Every resource asked of the resource module and not found there is
// counted: texts, dialog templates, menus and toolbars. Resources that are
// there count nothing.
#include <gtest/gtest.h>

#include <functional>

#include "framework/win/Afx.h"
#include "tests/framework/win/DlgInitTestRes.h"

namespace {

// Ids no resource of this test program has.
constexpr UINT kNoString = 9599;
constexpr UINT kNoDialog = 9598;
constexpr UINT kNoMenu = 9597;
constexpr UINT kNoToolbar = 9596;

}  // namespace

TEST(MissingResource, EachKindOfFailedLoadCountsOnce)
{
    struct Case {
        const char* what;
        std::function<void()> load;
    };
    const Case cases[] = {
        {"string", [] { EXPECT_EQ(AfxLoadString(kNoString), ""); }},
        {"modal dialog", [] { EXPECT_EQ(CDialog(kNoDialog).DoModal(), -1); }},
        {"modeless dialog", [] { EXPECT_FALSE(CDialog(kNoDialog).Create(kNoDialog, nullptr)); }},
        {"menu", [] { EXPECT_FALSE(CMenu().LoadMenu(kNoMenu)); }},
        {"toolbar", [] { EXPECT_FALSE(CToolBar().LoadToolBar(kNoToolbar)); }},
    };
    for (const Case& c : cases) {
        unsigned before = AfxMissingResourceCount();
        c.load();
        EXPECT_EQ(AfxMissingResourceCount(), before + 1) << c.what;
    }
}

TEST(MissingResource, ResourcesThatAreThereCountNothing)
{
    unsigned before = AfxMissingResourceCount();
    CDialog dlg(IDD_TEST_INIT_NONE);
    ASSERT_TRUE(dlg.Create(IDD_TEST_INIT_NONE, nullptr));
    dlg.DestroyWindow();
    // Text 0 is no text: callers ask for it where a step has none.
    EXPECT_EQ(AfxLoadString(0), "");
    EXPECT_EQ(AfxMissingResourceCount(), before);
}
