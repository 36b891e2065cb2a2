/*
 * Defines the shared language number, which is 0 until it is assigned.
 */
#include "records/Language.h"

int g_nLanguage = 0;
