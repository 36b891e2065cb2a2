/*
 * Turns a position within a range into permille, a percent text and an estimate of the time left.
 * ProgressModel holds the range, last position, start time and last redraw time; each SetPos
 * computes the texts from them and then stores the new position.
 */
#include "comm/ProgressModel.h"

#include <cstdio>

ProgressRange MakeProgressRange(int lo, int hi)
{
    ProgressRange r;
    r.lo = lo;
    // An empty or reversed range becomes one step long, so 5..5 is kept as 5..6.
    r.hi = hi > lo ? hi : lo + 1;
    return r;
}

int ProgressPermille(int pos, int lo, int hi)
{
    if (hi == lo)
        lo = hi - 1;
    int64_t span = int64_t(hi) - lo;
    int64_t done = int64_t(pos) - lo;
    if (done <= 0 || span <= 0)
        return 0;
    int64_t p = done * 1000 / span;
    // Up to 4 positions past the end still count as 100%: in 0..100, position 104 gives 1000, but
    // 105 gives 1050, for which PercentText returns no text.
    if (p > 1000 && int64_t(pos) < int64_t(hi) + 5)
        p = 1000;
    // Capped while still 64 bits wide, so the narrowing to int cannot overflow.
    return p > 1000000 ? 1000000 : int(p);
}

std::string RemainingTimeText(int pos, int lo, int hi, uint32_t elapsedMs)
{
    if (hi == lo)
        lo = hi - 1;
    if (pos == lo || elapsedMs <= 2500)
        return std::string();
    int64_t done = int64_t(pos) - lo;
    int64_t span = int64_t(hi) - lo;
    if (done <= 0)
        return std::string();
    // Assumes a steady pace: 25 of 100 after 10000 ms makes a total of 40000, so 30000 remain. The
    // added 999 rounds a part second up; here the text is "0:30".
    int64_t total = span * int64_t(elapsedMs) / done;
    int64_t r = total - int64_t(elapsedMs) + 999;
    if (r < 0)
        r = 0; // past the end: nothing remains
    int64_t s = r / 1000;
    char buf[64];
    if (s > 86399)
        std::snprintf(buf, sizeof buf, "%lldd %lldh %lldm", (long long)(r / 86400000),
                      (long long)((s % 86400) / 3600), (long long)((s % 3600) / 60));
    else if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%lld:%.2lld:%.2lld", (long long)(r / 3600000),
                      (long long)((s % 3600) / 60), (long long)(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%lld:%.2lld", (long long)(r / 60000),
                      (long long)(s % 60));
    return buf;
}

std::string PercentText(int permille, const std::string& timeText)
{
    if (permille > 1000)
        return std::string();
    char buf[160];
    if (!timeText.empty())
        std::snprintf(buf, sizeof buf, "%d.%d%% ( %s )", permille / 10, permille % 10,
                      timeText.c_str());
    else
        std::snprintf(buf, sizeof buf, "%d.%d%%", permille / 10, permille % 10);
    return buf;
}

void ProgressModel::Reset()
{
    m_pos = 0;
    m_start = 0;
    m_redraw = 0;
}

void ProgressModel::SetRange(int lo, int hi)
{
    m_range = MakeProgressRange(lo, hi);
    // Zero marks the clock as not started; the next SetPos starts it. The last position is kept,
    // unlike in Reset.
    m_start = 0;
    m_redraw = 0;
}

ProgressModel::Step ProgressModel::SetPos(int pos, uint32_t now)
{
    Step step;
    const int lo = m_range.lo, hi = m_range.hi;
    // -1 means one step on from the last position.
    if (pos == -1)
        pos = m_pos + 1;
    int permille = ProgressPermille(pos, lo, hi);
    std::string time;
    // The first call after a reset or new range has no start time yet, so its text shows the
    // percentage alone.
    if (m_start != 0)
        time = RemainingTimeText(pos, lo, hi, now - m_start);
    step.percentText = PercentText(permille, time);
    // Unsigned subtraction stays right when the millisecond counter wraps; redraws are asked for
    // at most about once a second.
    if (now - m_redraw > 1000) {
        step.redraw = true;
        m_redraw = now;
    }
    if (m_start == 0)
        m_start = now;
    step.previous = m_pos;
    step.pos = pos;
    m_pos = pos;
    return step;
}
