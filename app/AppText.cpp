/*
 * Builds each text from its arguments alone and keeps no state; AboutVersionText chains
 * TrimVersionText and LanguageSuffix.
 */
#include "app/AppText.h"

CString MakeHtmlHelpPath(const CString& frameworkHelpPath)
{
    // A path shorter than three characters keeps nothing and gives just "chm".
    int keep = frameworkHelpPath.GetLength() - 3;
    return frameworkHelpPath.Left(keep > 0 ? keep : 0) + "chm";
}

const char* LanguageSuffix(int language)
{
    static const char* const suffixes[] = {"GBf", "SK", "CZf", "PT", "RO"};
    if (language < 0 || language > 4)
        return "";
    return suffixes[language];
}

static bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

CString TrimVersionText(const CString& version)
{
    CString v = version;
    int n = v.GetLength();
    // n shrinks together with v, because the next test indexes from the new end: "2.10 SKf"
    // becomes "2.10 SK", then "2.10".
    if (n > 1 && v[n - 1] == 'f')
        v = v.Left(--n);
    if (n > 3 && v[n - 3] == ' ' && IsCapital(v[n - 2]) && IsCapital(v[n - 1]))
        v = v.Left(n - 3);
    return v;
}

CString AboutVersionText(const CString& version, int language)
{
    return TrimVersionText(version) + " " + LanguageSuffix(language);
}

CString LegalLineText(const CString& copyright, const CString& fallback)
{
    // The test skips position 0, but the cut starts at the first "2" anywhere: "(c) 2004 X" gives
    // "2004 X".
    if (copyright.Find('2', 1) < 1)
        return fallback;
    return copyright.Mid(copyright.Find('2'));
}

CString PortPaneText(unsigned long comPort, unsigned long baud, bool modem, const CString& phone)
{
    CString text;
    text.Format("COM%lu:%luBd", comPort, baud);
    if (modem) {
        CString withPhone;
        withPhone.Format("%s  (%s)", text.GetString(), phone.GetString());
        return withPhone;
    }
    return text;
}
