/*
 * Exercises the text helpers of the application as plain functions: fixed arguments go in and the
 * returned string is compared. No fixture, window or file takes part and no state is shared, so
 * the tests run in any order.
 */
#include <gtest/gtest.h>

#include "app/AppText.h"

TEST(AppText, HelpPathIsTheProgramsChmFile)
{
    EXPECT_EQ(MakeHtmlHelpPath("C:\\prog\\x.HLP"), "C:\\prog\\x.chm");
    EXPECT_EQ(MakeHtmlHelpPath("C:\\Program Files\\Casmira\\Casmira.HLP"),
              "C:\\Program Files\\Casmira\\Casmira.chm");
    // The last three characters give way to "chm". Two characters leave nothing in front, so the
    // extension stands alone.
    EXPECT_EQ(MakeHtmlHelpPath("ab"), "chm");
}

TEST(AppText, VersionTextTrimming)
{
    struct Case { const char* version; int language; const char* shown; };
    // The old suffix goes before the new one is added: "5.21 CZf" loses "f", then " CZ", and
    // language 4 adds " RO".
    const Case cases[] = {
        {"5.21 CZ", 0, "5.21 GBf"},
        {"5.21f", 2, "5.21 CZf"},
        {"5.21 CZf", 4, "5.21 RO"},     // "f", then " CZ"
        {"1.00 GBf", 0, "1.00 GBf"},
        {"f", 1, "f SK"},               // a single character stays
        {"5.21 Cz", 3, "5.21 Cz PT"},   // not two capitals
        {" AB", 0, " AB GBf"},          // three characters: not longer than 3
        {"5.21", 7, "5.21 "},           // a language outside 0..4 has no suffix
        {"5.21", -1, "5.21 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AboutVersionText(c.version, c.language), c.shown) << c.version << " / " << c.language;
}

TEST(AppText, LegalLine)
{
    EXPECT_EQ(LegalLineText("Copyright (C) 2026 Tessarin", "fallback"), "2026 Tessarin");
    EXPECT_EQ(LegalLineText("(C) 2001-2004", "fallback"), "2001-2004");
    EXPECT_EQ(LegalLineText("(C) 1998-2004", "fallback"), "2004");   // from the first "2"
    EXPECT_EQ(LegalLineText("Copyright", "fallback"), "fallback");
    EXPECT_EQ(LegalLineText("2", "fallback"), "fallback");         // only at the first character
    EXPECT_EQ(LegalLineText("2 and 2", "fallback"), "2 and 2");    // from the first "2" on
}

TEST(AppText, PortPane)
{
    EXPECT_EQ(PortPaneText(3, 9600, false, ""), "COM3:9600Bd");
    EXPECT_EQ(PortPaneText(1, 0, false, "123"), "COM1:0Bd");
    // The number appears only when the flag is true; "123" above is left out.
    EXPECT_EQ(PortPaneText(2, 19200, true, "0123 456"), "COM2:19200Bd  (0123 456)");
}
