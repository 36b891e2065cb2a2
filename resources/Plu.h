// Ids of the PLU table's dialog.
#pragma once

// Numbers the PLU dialog and its controls, so that a resource script and the code can name the
// same ones. Control ids need to differ only within one dialog: 1045 is the id control here and
// also in the promotion and surcharge/discount dialogs.
#define IDD_PLU                     214

#define IDC_PLU_ID                  1045
#define IDC_PLU_BARCODE             1046
#define IDC_PLU_NAME                1047
#define IDC_PLU_PRICE1              1048
#define IDC_PLU_PRICE2              1049
#define IDC_PLU_STOCK               1050
#define IDC_PLU_HAPPY_HOUR1         1053
#define IDC_PLU_HAPPY_HOUR2         1054
#define IDC_PLU_HAPPY_HOUR3         1055
#define IDC_PLU_HAPPY_HOUR4         1056
#define IDC_PLU_PROMOTION           1057
#define IDC_PLU_DPT                 1058
#define IDC_PLU_VAT                 1059
#define IDC_PLU_SALE_UNIT           1060
#define IDC_PLU_RETURNABLE          1062
#define IDC_PLU_PRINT_STOCK         1063
#define IDC_PLU_FRACTIONAL          1064
#define IDC_PLU_NEGATIVE_STOCK      1065
#define IDC_PLU_SCALES              1066
#define IDC_PLU_ASK_MESSAGE         1067
#define IDC_PLU_FORBID_SUR_DISC     1068
#define IDC_PLU_HALO                1069
#define IDC_PLU_EXT_PRINTER         1070
#define IDC_PLU_PROMOTION_MORE      1071
#define IDC_PLU_DPT_MORE            1072
#define IDC_PLU_VAT_MORE            1073
#define IDC_PLU_SALE_UNIT_MORE      1074
// 1075 to 1078 also number controls of the surcharge/discount dialog, so a handler has to know
// which dialog it serves before it acts on one of these values.
#define IDC_PLU_SALE_FORBIDDEN      1075
#define IDC_PLU_SALE_PRESET         1076
#define IDC_PLU_SALE_OPEN           1077
#define IDC_PLU_SALE_PRESET_OPEN    1078
#define IDC_PLU_POSITIVE_SALE       1079
#define IDC_PLU_NEGATIVE_SALE       1080
#define IDC_PLU_CHECK_LINK_PLU      1094
#define IDC_PLU_CHECK_LINK_TEXT     1095
#define IDC_PLU_RANGE_SET           1311
