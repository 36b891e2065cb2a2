// The main window's status bar: four panes, the progress bar over pane 1.
//   0 operation status text, 1 progress bar (id 1101, range 1..100 at
//   first), 2 model name of the current register device, 3 its port.
#pragma once

#include "app/win/FrameSeams.h"
#include "framework/win/Afx.h"

class CStatusProgressBar : public CStatusBarCtrl {
public:
    // Splits the bar and creates the progress bar the first time; sets
    // panes 2 and 3 from the current device every time.
    void UpdatePanes();
    void SetProgressRange(int low, int high);
    void SetProgressPos(int pos);             // -1: one step on
    void SetPaneText(UINT stringId, int pane);
    CProgressCtrl& GetProgress() { return m_progress; }

private:
    CProgressCtrl m_progress;
    bool m_split = false;
};
