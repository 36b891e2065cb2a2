// Resource ids of the electronic-journal flags' dialog: the line length,
// the occupancy, the journal check boxes, the two group boxes and the tab
// control whose five tabs show the groups' check boxes (a flag's control
// id is named after its member).
#pragma once

#define IDD_JFL                     249

#define IDC_JFL_LINE_LENGTH         1045
#define IDC_JFL_OCCUPANCY           1046
#define IDC_JFL_TABS                1139
#define IDC_JFL_BINARY_GROUP        1305    // "Store in binary journal"
#define IDC_JFL_Z_GROUP             1306    // "Store Z report in EJ"

#define IDC_JFL_FLAG_2              1152    // "store binary journal"
#define IDC_JFL_FLAG_3              1151    // "store text journal"
#define IDC_JFL_FLAG_5              1153    // "store training mode"
#define IDC_JFL_FLAG_6              1154    // "receipt"
#define IDC_JFL_FLAG_7              1155    // "RA"
#define IDC_JFL_FLAG_8              1156    // "PO"
#define IDC_JFL_FLAG_9              1157    // "daily"
#define IDC_JFL_FLAG_10             1158    // "monthly"
#define IDC_JFL_FLAG_11             1159    // "annual"
#define IDC_JFL_FLAG_12             1160    // "bill items"
#define IDC_JFL_FLAG_13             1161    // "payments info"
#define IDC_JFL_FLAG_14             1162    // "taxes info"
#define IDC_JFL_FLAG_15             1106    // "customers info"
#define IDC_JFL_FLAG_16             1107    // "financial records"
#define IDC_JFL_FLAG_17             1108    // "bill item type"
#define IDC_JFL_FLAG_18             1163    // "tax ID"
#define IDC_JFL_FLAG_19             1164    // "department ID"
#define IDC_JFL_FLAG_20             1165    // "ID PLU"
#define IDC_JFL_FLAG_21             1112    // "programmed PLU price"
#define IDC_JFL_FLAG_22             1113    // "total quantity"
#define IDC_JFL_FLAG_23             1114    // "price"
#define IDC_JFL_FLAG_24             1115    // "total price"
#define IDC_JFL_FLAG_25             1116    // "surcharge / discount"
#define IDC_JFL_FLAG_26             1117    // "subtotal surcharge / discount"
#define IDC_JFL_FLAG_27             1118    // "promo discount"
#define IDC_JFL_FLAG_28             1119    // "PLU tax rate"
#define IDC_JFL_FLAG_29             1166    // "payment ID"
#define IDC_JFL_FLAG_30             1121    // "currency type"
#define IDC_JFL_FLAG_31             1122    // "payment value"
#define IDC_JFL_FLAG_32             1123    // "descriptive text 1"
#define IDC_JFL_FLAG_33             1124    // "descriptive text 2"
#define IDC_JFL_FLAG_34             1167    // "tax type"
#define IDC_JFL_FLAG_35             1126    // "taxable"
#define IDC_JFL_FLAG_36             1168    // "net"
#define IDC_JFL_FLAG_37             1134    // "tax"
#define IDC_JFL_FLAG_38             1129    // "tax rate"
#define IDC_JFL_FLAG_39             1169    // "customer credit val."
#define IDC_JFL_FLAG_40             1131    // "customer credit limit"
#define IDC_JFL_FLAG_41             1135    // "customer discount"
#define IDC_JFL_FLAG_42             1136    // "customer discount type"
#define IDC_JFL_FLAG_43             1170    // "difference"
#define IDC_JFL_FLAG_44             1171    // "void quantity"
#define IDC_JFL_FLAG_45             1172    // "void value"
#define IDC_JFL_FLAG_46             1173    // "refund quantity"
#define IDC_JFL_FLAG_47             1174    // "refund value"
#define IDC_JFL_FLAG_48             1175    // "surcharge quantity"
#define IDC_JFL_FLAG_49             1176    // "surcharge value"
#define IDC_JFL_FLAG_50             1177    // "discount quantity"
#define IDC_JFL_FLAG_51             1145    // "discount value"
#define IDC_JFL_FLAG_52             1146    // "pack sold quantity"
#define IDC_JFL_FLAG_53             1147    // "pack sold value"
#define IDC_JFL_FLAG_54             1148    // "pack returned quantity"
#define IDC_JFL_FLAG_55             1149    // "pack returned value"

// The tabs' texts: "bill items" ... "financial records".
#define IDS_JFL_TAB_FIRST           1028
