// Texts of the program's frame: the help path, the About box's version and
// legal lines, the status bar's port pane. Portable.
#pragma once

#include "framework/CString.h"

// The help file: the framework's help path with its last three characters
// replaced by "chm" (C:\prog\x.HLP -> C:\prog\x.chm).
CString MakeHtmlHelpPath(const CString& frameworkHelpPath);

// The suffix of a language number: 0 "GBf", 1 "SK", 2 "CZf", 3 "PT",
// 4 "RO"; "" for any other number.
const char* LanguageSuffix(int language);

// The About box's version text: a trailing "f" dropped, then a trailing
// blank and two capitals A-Z dropped, then a blank and the language suffix.
CString TrimVersionText(const CString& version);
CString AboutVersionText(const CString& version, int language);

// The legal line: the copyright text from its first "2" on when it has a
// "2" after its first character; otherwise the fallback.
CString LegalLineText(const CString& copyright, const CString& fallback);

// Status pane 3: "COM%lu:%luBd", and for a modem port "%s  (%s)" with the
// telephone number.
CString PortPaneText(unsigned long comPort, unsigned long baud, bool modem, const CString& phone);
