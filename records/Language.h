// The program's language number: 0 English, 2 Czech, 4 Romanian. The
// application sets it once at start-up from the translation module that
// loaded; it picks the register character table, some defaults and some
// dialog variants. Portable: no Windows headers.
#pragma once

extern int g_nLanguage;
