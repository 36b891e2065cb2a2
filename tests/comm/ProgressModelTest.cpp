#include "comm/ProgressModel.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgressModel, Range)
{
    ProgressRange r = MakeProgressRange(0, 0);
    EXPECT_EQ(0, r.lo);
    EXPECT_EQ(1, r.hi);
    r = MakeProgressRange(10, 3);
    EXPECT_EQ(10, r.lo);
    EXPECT_EQ(11, r.hi);
    r = MakeProgressRange(-5, 5);
    EXPECT_EQ(-5, r.lo);
    EXPECT_EQ(5, r.hi);
}

TEST(ProgressModel, PercentLine)
{
    struct Case {
        int pos, lo, hi;
        const char* text;
    } cases[] = {
        {0, 0, 100, "0.0%"},     {25, 0, 100, "25.0%"},    {1, 0, 3, "33.3%"},
        {100, 0, 100, "100.0%"}, {104, 0, 100, "100.0%"},  {105, 0, 100, ""},
        {-3, 0, 100, "0.0%"},    {5, 5, 5, "100.0%"},
        // Large key ranges: no overflow of the product.
        {999999999, 1, 999999999, "100.0%"}, {500000000, 0, 1000000000, "50.0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, PercentText(ProgressPermille(c.pos, c.lo, c.hi), ""))
            << c.pos << ' ' << c.lo << ' ' << c.hi;
    EXPECT_EQ("25.0% ( 0:30 )", PercentText(250, "0:30"));
}

TEST(ProgressModel, RemainingTime)
{
    struct Case {
        int pos, lo, hi;
        uint32_t elapsed;
        const char* text;
    } cases[] = {
        {25, 0, 100, 2500, ""},          // not before 2500 ms
        {25, 0, 100, 10000, "0:30"},     // 10 s at 25 %
        {0, 0, 100, 10000, ""},          // nothing done yet
        {1, 0, 100, 3000, "4:57"},
        {1, 0, 2, 3600000, "1:00:00"},
        {1, 0, 3, 45030000, "1d 1h 1m"}, // 90061 s remaining
        {200, 0, 100, 10000, "0:00"},    // past the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, RemainingTimeText(c.pos, c.lo, c.hi, c.elapsed))
            << c.pos << ' ' << c.elapsed;
}

TEST(ProgressModel, ClocksAndRedraws)
{
    ProgressModel m;
    m.Reset();
    m.SetRange(0, 100);
    // The estimate measures from the first SetPos.
    ProgressModel::Step s = m.SetPos(0, 5000);
    EXPECT_TRUE(s.redraw);
    EXPECT_EQ(5000u, m.StartTick());
    EXPECT_EQ("0.0%", s.percentText);
    s = m.SetPos(10, 7000); // 2000 ms in: percentage only
    EXPECT_EQ("10.0%", s.percentText);
    EXPECT_TRUE(s.redraw);
    s = m.SetPos(20, 7500); // within a second of the last redraw
    EXPECT_FALSE(s.redraw);
    EXPECT_EQ(10, s.previous);
    s = m.SetPos(-1, 15000); // one step on: 21, 10000 ms in
    EXPECT_EQ(21, s.pos);
    EXPECT_EQ("21.0% ( 0:38 )", s.percentText);
    EXPECT_TRUE(s.redraw);
    // SetRange restarts the clock.
    m.SetRange(0, 0);
    EXPECT_EQ(0u, m.StartTick());
    s = m.SetPos(1, 20000);
    EXPECT_EQ("100.0%", s.percentText);
}

} // namespace
