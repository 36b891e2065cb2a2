/*
 * Shows the logo held in a record, lets the user invert it and picks the half that a transfer
 * moves. LoadRecord copies the record's lines into m_lines, ShowPicture draws them, Invert changes
 * that buffer alone and StoreRecord writes it back. The top or bottom choice goes straight to the
 * table.
 */
#include "params/GraphLogo/win/GraphLogoDlg.h"

#include "params/GraphLogo/GraphLogoTable.h"
#include "resources/GraphLogo.h"

namespace {

// Screen lines of a one-bit bitmap are padded to whole words.
constexpr int kScreenLineBytes = kLogoLineBytes + 1;

} // namespace

// The picture starts as 10800 zero bytes, all white, so ShowPicture has a full buffer before a
// record is loaded.
CGraphLogoDlg::CGraphLogoDlg(CWnd* parent)
    : CParamSetDlg(IDD_GRAPHIC_LOGO, nullptr, 0, parent), m_lines(kLogoLinesBytes, 0)
{
}

CGraphLogoDlg::~CGraphLogoDlg()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

CGraphLogoTable* CGraphLogoDlg::Table() const
{
    return m_pRecord ? dynamic_cast<CGraphLogoTable*>(m_pRecord->GetOwner()) : nullptr;
}

BOOL CGraphLogoDlg::OnInitDialog()
{
    CParamSetDlg::OnInitDialog();
    ShowPicture();
    ::CheckRadioButton(m_hWnd, IDC_GLG_TOP, IDC_GLG_BOTTOM, IDC_GLG_TOP);
    return TRUE;
}

// Draws m_lines in the preview with every bit flipped: a line byte 80h, leftmost dot black,
// becomes 7Fh. The 46th byte of each screen line is padding and stays FFh.
void CGraphLogoDlg::ShowPicture()
{
    // The screen's one-bit bitmap takes 0 for black.
    std::vector<uint8_t> screen(static_cast<size_t>(kLogoHeight) * kScreenLineBytes, 0xFF);
    for (int y = 0; y < kLogoHeight; ++y)
        for (int x = 0; x < kLogoLineBytes; ++x)
            screen[y * kScreenLineBytes + x] = static_cast<uint8_t>(~m_lines[y * kLogoLineBytes + x]);
    HBITMAP shown = ::CreateBitmap(kLogoWidth, kLogoHeight, 1, 1, screen.data());
    if (!shown)
        return;
    ::SendDlgItemMessageA(m_hWnd, IDC_GLG_PREVIEW, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(shown));
    // The old bitmap goes only after the control has been given the new one; m_bitmap then owns
    // the new one until the next draw or the destructor.
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
    m_bitmap = shown;
}

void CGraphLogoDlg::LoadRecord()
{
    if (!m_hWnd || !GetLogoLines(m_pRecord, m_lines.data()))
        return;
    ShowPicture();
    if (CGraphLogoTable* table = Table()) {
        const bool bottom = table->GetActiveHalf() == kLogoBottom;
        ::CheckRadioButton(m_hWnd, IDC_GLG_TOP, IDC_GLG_BOTTOM, bottom ? IDC_GLG_BOTTOM : IDC_GLG_TOP);
    }
}

int CGraphLogoDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) { SetLogoLines(copy, m_lines.data()); });
}

BOOL CGraphLogoDlg::OnCommand(UINT id, UINT code)
{
    if (id == IDC_GLG_INVERT && code == BN_CLICKED) {
        for (uint8_t& b : m_lines)
            b = static_cast<uint8_t>(~b);
        ShowPicture();
        return TRUE;
    }
    if ((id == IDC_GLG_TOP || id == IDC_GLG_BOTTOM) && code == BN_CLICKED) {
        if (CGraphLogoTable* table = Table())
            table->SetActiveHalf(IsDlgButtonChecked(IDC_GLG_BOTTOM) ? kLogoBottom : kLogoTop);
        return TRUE;
    }
    return CParamSetDlg::OnCommand(id, code);
}

bool RegisterGraphLogoModule() { return RegisterGraphLogoSet(&CreateParamSetEditor<CGraphLogoDlg>); }
