// Ids of the fiscal core parameters' dialog (its five pages) and of the
// master currency settings' dialog.
#pragma once

#define IDD_FCP                     227
// The page templates are numbered in another order than the tab texts at the end, so neither can
// be computed from the other: text 1019 belongs to template 246, 1020 to 247, 1021 to 239, 1022 to
// 242 and 1023 to 238.
#define IDD_FCP_PAGE_FORMAT         238
#define IDD_FCP_PAGE_HARDWARE       239
#define IDD_FCP_PAGE_LIMITS         242
#define IDD_FCP_PAGE_SEC_CURRENCY   246
#define IDD_FCP_PAGE_VARIOUS        247
#define IDD_FCP_MASTER_CURRENCY     270

#define IDC_FCP_TABS                1139

// The master currency dialog.
#define IDC_FCP_PRICE_DECIMALS      1200
#define IDC_FCP_PRICE_ROUNDING      1201
#define IDC_FCP_TAX_DECIMALS        1202
#define IDC_FCP_TAX_ROUNDING        1203
#define IDC_FCP_TOTAL_DECIMALS      1204
#define IDC_FCP_TOTAL_ROUNDING      1205
#define IDC_FCP_DISPLAY_DECIMALS    1206
#define IDC_FCP_NEGATIVE_DRAWER     1207
#define IDC_FCP_TAX_EUROPEAN        1208
#define IDC_FCP_TAX_AMERICAN        1209
#define IDC_FCP_TEXT_BEHIND         1210
#define IDC_FCP_TEXT_IN_FRONT       1211
#define IDC_FCP_TEXT_NONE           1212
#define IDC_FCP_CURRENCY_TEXT       1213
// The password and the print side keep low ids outside the 1200 run. The tax rates' dialog has its
// password at 1052, so code serving both dialogs must be given the id.
#define IDC_FCP_PASSWORD            1045
#define IDC_FCP_SIDE_BOTH           1075
#define IDC_FCP_SIDE_LEFT           1076

// Secondary currency.
#define IDC_FCP_SEC_ACTIVE          1214
#define IDC_FCP_SEC_TOTAL_DECIMALS  1215
#define IDC_FCP_SEC_TOTAL_ROUNDING  1216
#define IDC_FCP_SEC_DISPLAY_DECIMALS 1217
#define IDC_FCP_SEC_NEGATIVE_DRAWER 1218
// The secondary currency has two places for its text, 1219 and 1220; the master currency has a
// third choice, none, at 1212.
#define IDC_FCP_SEC_BEHIND          1219
#define IDC_FCP_SEC_IN_FRONT        1220
#define IDC_FCP_SEC_CURRENCY_TEXT   1221
#define IDC_FCP_EXCHANGE_RATE       1222
#define IDC_FCP_RATE_EXPONENT       1223
#define IDC_FCP_RATE_FORMAT         1320

// Various.
#define IDC_FCP_QTY_DECIMALS        1224
#define IDC_FCP_QTY_ROUNDING        1225
#define IDC_FCP_PAY_OVERLOAD        1226
#define IDC_FCP_DAILY_REPORT        1227
#define IDC_FCP_ZERO_SUBTOTAL       1228
#define IDC_FCP_TRAINING_PRINTING   1229
#define IDC_FCP_REG_PRINTING        1230
#define IDC_FCP_NEGATIVE_DAILY      1231
#define IDC_FCP_RECEIPT_COUNTING    1232
#define IDC_FCP_TRAINING_COUNTING   1233
#define IDC_FCP_UNPRINTED_COUNTING  1234
#define IDC_FCP_INVOICES_REG        1235
#define IDC_FCP_INVOICES_TRAINING   1236
// The number 1237 also belongs to the first control of the Hardware page. The two are on different
// pages, so look the control up through its own page's window, not by the number alone.
#define IDC_FCP_NEGATIVE_SALE       1237
// These three continue after the Format page's last id, 1272, so this page's ids are not one run.
#define IDC_FCP_OTHER_CURRENCY      1273
#define IDC_FCP_STOCK_AFTER_SALE    1274
#define IDC_FCP_BAN_ZERO_PRICE      1275

// Hardware.
#define IDC_FCP_NON_FISCAL_CHAR     1237
#define IDC_FCP_RECEIPT_FONT        1238
#define IDC_FCP_JOURNAL_FONT        1239
#define IDC_FCP_RECEIPT_HEIGHT      1240
#define IDC_FCP_JOURNAL_HEIGHT      1241
#define IDC_FCP_CHARS_PER_LINE      1242
#define IDC_FCP_INTERNAL_DISPLAY    1243
#define IDC_FCP_CUSTOMER_DISPLAY    1244
#define IDC_FCP_CUTTER              1245
// This id and the next stand apart from the page's run 1237-1245.
#define IDC_FCP_HEAD_RESISTANCE     1309
#define IDC_FCP_PAPER_TYPE          1310

// Reports and limits.
#define IDC_FCP_INTERRUPTED_REPORT  1246
#define IDC_FCP_REPORT_PRINTING     1247
#define IDC_FCP_REPORT_DECIMALS     1248
// The six limits are consecutive, 1249-1254; a new one cannot simply follow, as 1255 is the first
// id of the Format page.
#define IDC_FCP_LIMIT_QUANTITY      1249
#define IDC_FCP_LIMIT_UNIT_PRICE    1250
#define IDC_FCP_LIMIT_PLU_TOTAL     1251
#define IDC_FCP_LIMIT_SALE          1252
#define IDC_FCP_LIMIT_DAILY         1253
#define IDC_FCP_LIMIT_GT            1254

// Format.
#define IDC_FCP_TAX_INFO            1255
#define IDC_FCP_DECIMAL_SEPARATOR   1256
#define IDC_FCP_PRINT_THOUSANDS     1257
#define IDC_FCP_DISPLAY_THOUSANDS   1258
#define IDC_FCP_TIME_DATE_PLACE     1259
#define IDC_FCP_PRINT_TIME          1260
#define IDC_FCP_DATE_FORMAT         1261
#define IDC_FCP_TAX_ASSIGNMENT      1262
#define IDC_FCP_UNIT_PRICE_PRINT    1263
#define IDC_FCP_DUPLICATE_TITLE     1264
#define IDC_FCP_PLU_PRINTING        1265
#define IDC_FCP_PLU_NUMBER          1266
#define IDC_FCP_EQUALS_SIGN         1267
#define IDC_FCP_TAX_INFO_FORMAT     1268
#define IDC_FCP_TAXABLE_REPORT      1269
#define IDC_FCP_NET_REPORT          1270
#define IDC_FCP_TAX_REPORT          1271
#define IDC_FCP_PRINT_COURSE        1272

// Strings: the tabs and the exchange rate formats.
#define IDS_FCP_TAB_SEC_CURRENCY    1019
#define IDS_FCP_TAB_VARIOUS         1020
#define IDS_FCP_TAB_HARDWARE        1021
#define IDS_FCP_TAB_LIMITS          1022
#define IDS_FCP_TAB_FORMAT          1023
// The stored value runs against the id order: it is 1042 minus the string id, so 1041 gives 1 and
// 1042 gives 0. A list filled in id order therefore has positions that differ from the values.
#define IDS_FCP_RATE_MAIN_FIRST     1041   // "1 Main Currency = rate Sec. Currency": value 1
#define IDS_FCP_RATE_SEC_FIRST      1042   // "1 Sec. Currency = rate Main Currency": value 0
