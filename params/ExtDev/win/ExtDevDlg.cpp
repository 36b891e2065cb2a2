#include "params/ExtDev/win/ExtDevDlg.h"

#include <string>
#include <utility>
#include <vector>

#include "params/ExtDev/ExtDevSet.h"
#include "params/ExtDev/win/DeviceLists.h"
#include "resources/ParamExtDev.h"

namespace {

constexpr int64_t kDataBits[] = {7, 8};
constexpr RadioChoice kParity[] = {
    {IDC_EXD_S_PARITY_NONE, 0}, {IDC_EXD_S_PARITY_EVEN, 1}, {IDC_EXD_S_PARITY_ODD, 2}};
constexpr RadioChoice kStop[] = {{IDC_EXD_S_STOP_1, 1}, {IDC_EXD_S_STOP_2, 2}};   // "1,5" is never shown
constexpr RadioChoice kData[] = {{IDC_EXD_S_DATA_7, 7}, {IDC_EXD_S_DATA_8, 8}};

bool IsScales(int device) { return device == EXD_SCALES1 || device == EXD_SCALES2; }

std::vector<ControlRow> SerialRows(int device)
{
    const uint16_t m = ExtDevSerialMember(device, 0);
    ControlRow speed = ListRow(IDC_EXD_S_SPEED, m + EXD_S_BAUD);
    speed = device == EXD_PC    ? speed.Values(kPcBauds).Fill(&FillPcSpeeds)
            : device == EXD_ECM ? speed.Values(kEcmBauds).Fill(&FillEcmSpeeds)
                                : speed.Values(kAllBauds).Fill(&FillAllSpeeds);
    std::vector<ControlRow> rows = {
        CheckRow(IDC_EXD_S_ACTIVE, m + EXD_S_ACTIVE), speed, RadioRow(m + EXD_S_PARITY, kParity),
        RadioRow(m + EXD_S_STOP, kStop), RadioRow(m + EXD_S_DATA, kData)};
    if (IsScales(device))
        rows.push_back(ListRow(IDC_EXD_S_TYPE, m + EXD_S_TYPE).Fill(&FillScalesModels).Offset(1));
    return rows;
}

std::vector<ControlRow> PrinterRows(int printer, bool showSequence)
{
    const uint16_t m = ExtDevPrinterMember(printer, 0);
    std::vector<ControlRow> rows = {
        CheckRow(IDC_EXD_P_ACTIVE, m + EXD_P_ACTIVE),
        CheckRow(IDC_EXD_P_SLIP, m + EXD_P_SLIP),
        TextRow(IDC_EXD_P_NAME, m + EXD_P_NAME, kExtDevPrinterNameLen),
        ListRow(IDC_EXD_P_PORT, m + EXD_P_PORT).Offset(1),   // items from the template
        ListRow(IDC_EXD_P_MODEL, m + EXD_P_MODEL).Fill(&FillPrinterModels).Offset(1),
        ByteRow(IDC_EXD_P_FEED_BILLS, m + EXD_P_FEED_BILLS, 0, 255),
        ByteRow(IDC_EXD_P_FEED_ROWS, m + EXD_P_FEED_ROWS, 0, 255),
        ListRow(IDC_EXD_P_SPEED, m + EXD_P_BAUD).Values(kAllBauds).Fill(&FillAllSpeeds),
        ListRow(IDC_EXD_P_PARITY, m + EXD_P_PARITY),
        ListRow(IDC_EXD_P_STOP, m + EXD_P_STOP).Offset(1),
        ListRow(IDC_EXD_P_DATA, m + EXD_P_DATA).Values(kDataBits)};
    if (showSequence)
        rows.push_back(HexRow(IDC_EXD_P_SEQUENCE, m + EXD_P_SEQUENCE, kExtDevSequenceBytes));
    return rows;
}

const ControlRow kInLineRows[] = {
    CheckRow(IDC_EXD_L_ACTIVE, EXD_INLINE_ACTIVE),
    TextCutRow(IDC_EXD_L_NAME, EXD_INLINE_NAME, kExtDevSlaveNameLen),   // any length typed
    ByteRow(IDC_EXD_L_ADDRESS, EXD_INLINE_ADDRESS, 0, 255),
};

// A page over rows made for one device, hiding the controls it does not use.
class CDevicePage : public CParamSetPage {
public:
    CDevicePage(UINT templateId, const std::vector<ControlRow>& rows, std::vector<int> hidden)
        : CParamSetPage(templateId, rows.data(), static_cast<int>(rows.size())), m_hidden(std::move(hidden))
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CParamSetPage::OnInitDialog();
        for (int id : m_hidden)
            ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
        return TRUE;
    }

private:
    std::vector<int> m_hidden;
};

} // namespace

CExtDevDlg::CExtDevDlg(CWnd* parent, bool showSequence)
    : CTabbedRecordDlg(IDD_EXD, IDC_EXD_TABS, POINT{3, 58}, parent)
{
    for (int k = 0; k < kExtDevSerialCount; ++k) {
        std::vector<int> hidden;
        if (!IsScales(k))
            hidden = {IDC_EXD_S_TYPE, IDC_EXD_S_TYPE_LABEL};
        m_pages.push_back(std::make_unique<CDevicePage>(IDD_EXD_SERIAL, SerialRows(k), hidden));
        AddPage(static_cast<UINT>(IDS_EXD_TAB_PC + k), *m_pages.back());
    }
    m_pages.push_back(std::make_unique<CParamSetPage>(IDD_EXD_INLINE, kInLineRows));
    AddPage(IDS_EXD_TAB_INLINE, *m_pages.back());
    for (int p = 0; p < kExtDevPrinterCount; ++p) {
        std::vector<int> hidden;
        if (!showSequence)
            hidden = {IDC_EXD_P_SEQUENCE, IDC_EXD_P_SEQUENCE_LABEL};
        m_pages.push_back(std::make_unique<CDevicePage>(IDD_EXD_PRINTER, PrinterRows(p, showSequence), hidden));
        AddPage(static_cast<UINT>(IDS_EXD_TAB_PRINTER1 + p), *m_pages.back());
    }
}

// The pages' windows go with the dialog's (they are its tab control's children).
CExtDevDlg::~CExtDevDlg() = default;

bool RegisterExtDevModule() { return RegisterExtDevSet(&CreateParamSetEditor<CExtDevDlg>); }
