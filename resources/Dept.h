// Ids of the department table's dialog.
#pragma once

#define IDD_DEPT                    217

#define IDC_DEPT_ID                 1045
#define IDC_DEPT_NAME               1046
#define IDC_DEPT_GROUP              1057
#define IDC_DEPT_GROUP_MORE         1071
