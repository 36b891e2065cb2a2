/*
 * Runs modal dialogs over the live port and device objects. The port and register dialogs copy an
 * object's values into members, let the data exchange move them to and from the controls, and have
 * them stored after OK, by EditSerialPort for a port and by the dialog's own OnOK for a register.
 * The settings dialog passes each choice to a model as it is made, and the model's result replaces
 * the current device only after OK. The rest of the program reaches these dialogs through hooks.
 */
#include "comm/win/DeviceDialogs.h"

#include "comm/EcrCommDevice.h"
#include "resources/Devices.h"

#include <commctrl.h>

namespace {
// The order is the speed index of SpeedIndexFromBaud and BaudFromSpeedIndex: 0 is 9600, 1 is
// 19200, 2 is 38400.
const char* const kSpeedItems[] = {"  9 600 Bd", "19 200 Bd", "38 400 Bd"};
constexpr int kNameChars = 20;
constexpr int kSpinLow = 2;
constexpr int kSpinHigh = 32;
}

// ------------------------------------------------------ Serial Port Properties

CSerialPortDlg::CSerialPortDlg(CSerialPort& port, CWnd* parent)
    : CDialog(IDD_SERIAL_PORT, parent), m_port(port)
{
    // A stored rate of 57600 gives -1, so no speed is selected; if OK is accepted that way,
    // EditSerialPort stores 38400.
    m_nSpeedIndex = SpeedIndexFromBaud(port.GetBaudRate());
    m_bUseModem = port.GetUseModem() ? 1 : 0;
    m_strPhone = port.GetPhoneNumber().c_str();
}

BOOL CSerialPortDlg::OnInitDialog()
{
    // The list is filled before the base call, because an index cannot be selected in a list that
    // is still empty.
    CComboBox speed(::GetDlgItem(m_hWnd, IDC_PORT_SPEED));
    for (const char* item : kSpeedItems)
        speed.AddString(item);
    CDialog::OnInitDialog();   // the data exchange selects the speed
    SetDlgItemText(IDC_PORT_NUMBER, FormatString("COM%d", static_cast<int>(m_port.GetComNumber())));
    // Has to follow the data exchange, which sets the check box this reads.
    EnablePhone();
    return TRUE;
}

void CSerialPortDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_CBIndex(dx, IDC_PORT_SPEED, m_nSpeedIndex);
    DDX_Check(dx, IDC_PORT_USE_MODEM, m_bUseModem);
    DDX_Text(dx, IDC_PORT_PHONE, m_strPhone);
}

// Asks the check box itself, since m_bUseModem does not follow a click until the next data
// exchange.
void CSerialPortDlg::EnablePhone()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_PORT_PHONE),
                   IsDlgButtonChecked(IDC_PORT_USE_MODEM) == BST_CHECKED);
}

BOOL CSerialPortDlg::OnCommand(UINT id, UINT code)
{
    if (id == IDC_PORT_USE_MODEM && code == BN_CLICKED) {
        EnablePhone();
        return TRUE;
    }
    return FALSE;
}

void CSerialPortDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Judges the values just read from the controls. A refused choice leaves the dialog open and
    // the port unchanged.
    int message = CheckSerialPortChoice(m_bUseModem != 0, m_nSpeedIndex);
    if (message) {
        AfxShowMessageBox(m_hWnd, AfxLoadString(static_cast<UINT>(message)), "", MB_OK | MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

void EditSerialPort(int index, CWnd* parent)
{
    // The index can be -1 when the settings combo has no selection; a null port ends the call
    // without a dialog.
    CSerialPort* port = GetSerialPort(index);
    if (!port)
        return;
    CSerialPortDlg dlg(*port, parent);
    if (dlg.DoModal() != IDOK)
        return;
    // The window is gone by now, but the members still hold what OnOK read from it.
    port->SetBaudRate(BaudFromSpeedIndex(dlg.m_nSpeedIndex));
    port->SetPhoneNumber(dlg.m_strPhone.GetString());
    port->SetUseModem(dlg.m_bUseModem ? 1 : 0);
}

// ---------------------------------------------------------- ECR properties

CEcrPropertiesDlg::CEcrPropertiesDlg(CEcrDevice& device, CWnd* parent)
    : CDialog(IDD_ECR_PROPERTIES, parent), m_device(device)
{
    m_strName = device.GetName().c_str();
    m_nAddress = static_cast<int>(device.GetLinkAddress());
}

BOOL CEcrPropertiesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_ECR_TYPE, GetEcrModelName(m_device.GetModelCode()).c_str());
    // The limit applies to typing only; a longer name already in the field stays whole.
    CEdit(::GetDlgItem(m_hWnd, IDC_ECR_NAME)).SetLimitText(kNameChars);
    HWND spin = ::GetDlgItem(m_hWnd, IDC_ECR_ADDRESS_SPIN);
    ::SendMessageA(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, IDC_ECR_ADDRESS)), 0);
    ::SendMessageA(spin, UDM_SETRANGE32, kSpinLow, kSpinHigh);
    // Only the arrows keep to 2..32; the field shows the device's value.
    SetDlgItemInt(IDC_ECR_ADDRESS, static_cast<UINT>(m_nAddress), TRUE);
    return TRUE;
}

void CEcrPropertiesDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, IDC_ECR_NAME, m_strName);
    DDX_Text(dx, IDC_ECR_ADDRESS, m_nAddress);
}

void CEcrPropertiesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_device.SetName(m_strName.GetString());
    m_device.SetLinkAddress(static_cast<uint32_t>(m_nAddress));
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- Settings

CEcrSettingsDlg::CEcrSettingsDlg(CEcrDevice& device, CWnd* parent)
    : CDialog(IDD_ECR_SETTINGS, parent), m_model(device)
{
}

BOOL CEcrSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CComboBox models(::GetDlgItem(m_hWnd, IDC_SETTINGS_MODEL));
    for (const EcrModelRow& row : GetEcrModelList()) {
        if (!row.listed)
            continue;
        // Unlisted rows are skipped, so a row's number can differ from its combo position; the
        // position is taken from AddString.
        int item = models.AddString(row.name);
        models.SetItemData(item, row.code);
        if (row.code == kModelNorva900RK4)
            models.SetCurSel(item);
    }
    CComboBox ports(::GetDlgItem(m_hWnd, IDC_SETTINGS_PORT));
    // Ports are added in list order, because ChoosePort and EditSerialPort are given the combo
    // position as the port index.
    for (int i = 0; i < GetSerialPortCount(); ++i)
        ports.AddString(FormatString("COM%d", static_cast<int>(GetSerialPort(i)->GetComNumber())));
    ports.SetCurSel(m_model.GetPortIndex());
    if (GetSerialPortCount() == 0) {
        ports.EnableWindow(FALSE);
        ::EnableWindow(::GetDlgItem(m_hWnd, IDC_SETTINGS_PORT_PROP), FALSE);
    }
    return TRUE;
}

BOOL CEcrSettingsDlg::OnCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_SETTINGS_MODEL:
        if (code == CBN_SELCHANGE) {
            m_model.ChooseModel();
            return TRUE;
        }
        break;
    case IDC_SETTINGS_PORT:
        if (code == CBN_SELCHANGE) {
            m_model.ChoosePort(CComboBox(::GetDlgItem(m_hWnd, IDC_SETTINGS_PORT)).GetCurSel());
            return TRUE;
        }
        break;
    case IDC_SETTINGS_MODEL_PROP:
        if (code == BN_CLICKED) {
            // For a CEcrCommDevice this comes back through the installed hook to
            // ConfigureWithDialog, as a second dialog over this one.
            if (m_model.GetEdited())
                m_model.GetEdited()->Configure();
            return TRUE;
        }
        break;
    case IDC_SETTINGS_PORT_PROP:
        if (code == BN_CLICKED) {
            int index = CComboBox(::GetDlgItem(m_hWnd, IDC_SETTINGS_PORT)).GetCurSel();
            // Changes the shared port entry at once, so a later Cancel of the settings does not
            // undo it.
            EditSerialPort(index, this);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// No data exchange is needed, as the model already has the choices.
void CEcrSettingsDlg::OnOK()
{
    EndDialog(IDOK);
}

// -------------------------------------------------------------- the hooks

namespace {

void ConfigureWithDialog(CEcrCommDevice& device)
{
    CEcrPropertiesDlg dlg(device, CWnd::FromHandlePermanent(::GetActiveWindow()));
    // The result can be ignored: OnOK has already written to the device, and Cancel leaves it
    // untouched.
    dlg.DoModal();
}

void EditSettingsWithDialog()
{
    CEcrDevice* current = GetCurrentEcr();
    if (!current)
        return;
    // The model lives inside this object, so TakeResult must be called before the function
    // returns.
    CEcrSettingsDlg dlg(*current, AfxGetMainWnd());
    if (dlg.DoModal() == IDOK)
        ReplaceCurrentEcr(dlg.GetModel().TakeResult());
    // On Cancel the model deletes the edited device with the dialog.
}

} // namespace

void InstallDeviceDialogs()
{
    SetConfigureDeviceHook(&ConfigureWithDialog);
    SetEditSettingsHook(&EditSettingsWithDialog);
}
