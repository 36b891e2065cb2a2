/*
 * Checks that the test program builds, links GoogleTest and runs.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
TEST(Smoke, Win) { EXPECT_NE(GetModuleHandleA(nullptr), nullptr); }
#endif
TEST(Smoke, Basic) { EXPECT_EQ(1 + 1, 2); }
