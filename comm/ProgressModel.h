// The arithmetic of the progress window (CProgressDlg): the bar's range, the
// permille done, the remaining-time estimate and the percent line, and when
// the texts are redrawn. Ticks are milliseconds from the caller's clock
// (GetTickCount in the window), so the rules are tested without waiting.
#pragma once

#include <cstdint>
#include <string>

struct ProgressRange {
    int lo = 0;
    int hi = 1;
};

// The bar's range for lo..hi: lo..lo + 1 when hi is not above lo.
ProgressRange MakeProgressRange(int lo, int hi);
// Permille done at pos: (pos - lo) * 1000 / (hi - lo) in 64-bit arithmetic;
// up to hi + 4 it is at most 1000; below lo it is 0.
int ProgressPermille(int pos, int lo, int hi);
// Remaining time after elapsedMs at pos, "" before 2500 ms or at pos == lo.
// Forms: "m:ss", "h:mm:ss", "Dd Hh Mm".
std::string RemainingTimeText(int pos, int lo, int hi, uint32_t elapsedMs);
// "12.5%" or "12.5% ( 0:30 )"; "" when the permille exceeds 1000.
std::string PercentText(int permille, const std::string& timeText);

// The state of one showing of the window.
class ProgressModel {
public:
    // Showing the window: bar at 0, texts cleared, clocks reset.
    void Reset();
    // SetRange: clocks reset; the stored range is normalised.
    void SetRange(int lo, int hi);

    struct Step {
        int pos = 0;              // the bar's new position
        int previous = 0;         // the bar's position before
        std::string percentText;  // the new percent line
        bool redraw = false;      // true when the texts are to be redrawn now
    };
    // SetPos(pos) at tick now; pos -1 is one step on.
    Step SetPos(int pos, uint32_t now);

    ProgressRange Range() const { return m_range; }
    int Pos() const { return m_pos; }
    uint32_t StartTick() const { return m_start; }

private:
    ProgressRange m_range;
    int m_pos = 0;
    uint32_t m_start = 0;   // 0: not started
    uint32_t m_redraw = 0;  // tick of the last redraw
};
