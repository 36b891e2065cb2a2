// Ids of the functional texts' dialog: the tabbed dialog and its four pages.
#pragma once

#define IDD_FTX                     240
// Templates and tab texts are both consecutive and in the same order, so one zero-based page index
// serves both: index 2 gives template 250 + 2 = 252 and text 1024 + 2 = 1026. Keep the two runs in
// step when changing pages.
#define IDD_FTX_TEXTS1              250
#define IDD_FTX_TEXTS2              251
#define IDD_FTX_TEXTS3              252
#define IDD_FTX_TEXTS4              253

#define IDC_FTX_TABS                1139

// The tabs' texts.
#define IDS_FTX_TEXTS1              1024
#define IDS_FTX_TEXTS2              1025
// The third tab's text is named after its content, while its template is IDD_FTX_TEXTS3.
#define IDS_FTX_CUSTOMER_TEXTS      1026
#define IDS_FTX_TEXTS4              1027

// The edits, each named after the text it shows.
#define IDC_FTX_PAID_OUT                    1061
// From here to IDC_FTX_TABLES the 52 ids have no gap and no repeat, across all four pages, so a
// number identifies its text without knowing the page.
#define IDC_FTX_CASH                        1148
#define IDC_FTX_CASHIER_NAME                1149
#define IDC_FTX_CHEQUE                      1150
#define IDC_FTX_CREDIT_CARD                 1151
#define IDC_FTX_CHANGE                      1152
#define IDC_FTX_PAY_AWAY                    1153
#define IDC_FTX_DUE                         1154
#define IDC_FTX_TOTAL                       1155
#define IDC_FTX_SUBTOTAL                    1156
#define IDC_FTX_RECEIPT_VOIDANCE            1157
#define IDC_FTX_SUBTOTAL_VOID               1158
#define IDC_FTX_VOID                        1159
#define IDC_FTX_REFUND                      1160
#define IDC_FTX_RECEIVED_ON_ACCOUNT         1161
#define IDC_FTX_CORRECTION_MODE             1162
#define IDC_FTX_SOLD_PACK                   1163
#define IDC_FTX_BOUGHT_PACK                 1164
#define IDC_FTX_PACK_ABBREVIATION           1165
#define IDC_FTX_INVOICE                     1166
#define IDC_FTX_INVALID_RECEIPT             1167
#define IDC_FTX_DUPLICATE_RECEIPT           1168
#define IDC_FTX_PRINTING_INTERRUPTED        1169
#define IDC_FTX_SALE_INTERRUPTED            1170
#define IDC_FTX_REPORT_INTERRUPTED          1171
#define IDC_FTX_VIP_DISCOUNT                1172
#define IDC_FTX_CUSTOMER_CREDIT             1173
// Up to the VAT number each text is followed by its prompt, so the prompt's id is the text's id
// plus 1: address 2 is 1180 and its prompt 1181.
#define IDC_FTX_NAME_1                      1174
#define IDC_FTX_ENTER_NAME_1                1175
#define IDC_FTX_NAME_2                      1176
#define IDC_FTX_ENTER_NAME_2                1177
#define IDC_FTX_ADDRESS_1                   1178
#define IDC_FTX_ENTER_ADDRESS_1             1179
#define IDC_FTX_ADDRESS_2                   1180
#define IDC_FTX_ENTER_ADDRESS_2             1181
#define IDC_FTX_ADDRESS_3                   1182
#define IDC_FTX_ENTER_ADDRESS_3             1183
#define IDC_FTX_VAT_NUMBER                  1184
#define IDC_FTX_ENTER_VAT_NUMBER            1185
// The pairing of text and prompt stops here: 1187 is another text, and the prompt for the bill
// number is 1188.
#define IDC_FTX_BILL                        1186
#define IDC_FTX_NEW_BILL                    1187
#define IDC_FTX_ENTER_BILL_NUMBER           1188
#define IDC_FTX_SUSPENDED_BILLS             1189
#define IDC_FTX_PUT_OFF_BILL                1190
#define IDC_FTX_CANCEL_BILL                 1191
#define IDC_FTX_GIVE_OVER_BILL              1192
#define IDC_FTX_DOCUMENT_NUMBER             1193
#define IDC_FTX_ENTER_DOCUMENT_NUMBER       1194
#define IDC_FTX_DOCUMENT_NUMBER_SHORT       1195
#define IDC_FTX_NEW_SUBTOTAL                1196
#define IDC_FTX_OLD_SUBTOTAL                1197
#define IDC_FTX_TABLE_NUMBER                1198
#define IDC_FTX_TABLES                      1199
