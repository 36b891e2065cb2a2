// Resource ids of the register-device and serial-port dialogs.
#pragma once

#include "SharedIds.h"   // the texts

#define IDD_ECR_SETTINGS        168
#define IDD_SERIAL_PORT         208
#define IDD_ECR_PROPERTIES      223

// "Serial Port Properties"
#define IDC_PORT_NUMBER         1045
#define IDC_PORT_SPEED          1057
#define IDC_PORT_USE_MODEM      1094
#define IDC_PORT_PHONE          1046

// "Settings"
#define IDC_SETTINGS_MODEL      1057
#define IDC_SETTINGS_PORT       1058
#define IDC_SETTINGS_MODEL_PROP 1120
#define IDC_SETTINGS_PORT_PROP  1129

// Register properties
#define IDC_ECR_TYPE            1045
#define IDC_ECR_NAME            1046
#define IDC_ECR_ADDRESS         1047
#define IDC_ECR_ADDRESS_SPIN    1099
