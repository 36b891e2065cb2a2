/*
 * Lays out the status bar and drives the progress bar inside it. Splitting and creating the child
 * wait for the first UpdatePanes call that finds a window; until then the two progress methods do
 * nothing.
 */
#include "app/win/StatusProgressBar.h"

#include "app/AppText.h"
#include "resources/CasmiraRes.h"

void CStatusProgressBar::UpdatePanes()
{
    if (!m_hWnd)
        return;
    if (!m_split) {
        RECT client;
        GetClientRect(&client);
        int w = (client.right - client.left) / 4;
        // A client area 800 wide gives edges 200, 400 and 600; -1 extends the last pane to the
        // border.
        int edges[4] = {w, 2 * w, 3 * w, -1};
        SetParts(4, edges);
        RECT bar = {w + 2, 2, 2 * w, client.bottom};
        m_progress.Create(WS_VISIBLE, bar, this, IDC_PROGRESSBAR);
        m_progress.SetRange32(1, 100);
        m_split = true;
    }
    FrameDeviceInfo device;
    if (GetFrameDevices().GetCurrent(&device)) {
        SetText(device.modelName, 2);
        SetText(PortPaneText(device.comPort, device.baudRate, device.modem, device.phone), 3);
    } else {
        // Blanked so that a device no longer current does not stay on show.
        SetText("", 2);
        SetText("", 3);
    }
}

void CStatusProgressBar::SetProgressRange(int low, int high)
{
    if (m_progress.m_hWnd)
        m_progress.SetRange32(low, high);
}

void CStatusProgressBar::SetProgressPos(int pos)
{
    if (!m_progress.m_hWnd)
        return;
    if (pos == -1)
        pos = m_progress.GetPos() + 1;
    // The control clamps a position beyond its range to the nearest limit.
    m_progress.SetPos(pos);
}

void CStatusProgressBar::SetPaneText(UINT stringId, int pane)
{
    if (m_hWnd)
        SetText(AfxLoadString(stringId), pane);
}
