// Ids of the customer-text dialog.
#pragma once

#define IDD_CUST_TEXT               200

#define IDC_CTX_ID                  1045
#define IDC_CTX_TEXT1               1046   /* texts 1-5: 1046-1050 */
