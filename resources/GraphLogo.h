// Resource ids of the graphical logo's dialog: the preview, Invert and the
// choice of the register's top or bottom logo.
#pragma once

#define IDD_GRAPHIC_LOGO            224

#define IDC_GLG_PREVIEW             1130
#define IDC_GLG_INVERT              1073
#define IDC_GLG_TOP                 1075
#define IDC_GLG_BOTTOM              1076
