/*
 * Checks the values a fresh ScreenMemory starts with and that the memory belongs to the navigator
 * holding it. The second test writes through the active navigator, then installs another and finds
 * the default again.
 */
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/DetachedNavigator.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenMemory, StartsWithTheDefaultsOfANewInstallation)
{
    DetachedNavigator navigator;
    // A reference into the navigator, which must therefore outlive it.
    const ScreenMemory& m = navigator.memory();
    struct Row {
        const char* field;
        double actual;
        double expected;
    };
    // Flags and numbers are widened to double so that one table can hold both; a true flag
    // compares as 1.
    const Row rows[] = {
        {"isBulletinAlert", double(m.isBulletinAlert), 0},
        {"list_infoMine", double(m.list_infoMine), 0},
        {"isMinShowTag", double(m.isMinShowTag), 1},
        {"isKlineShowTag", double(m.isKlineShowTag), 1},
        {"nMainScreenPageNumber", double(m.nMainScreenPageNumber), 0},
        {"nMinViewPageNumber", double(m.nMinViewPageNumber), 0},
        {"isGetTitleFromStaicData", double(m.isGetTitleFromStaicData), 0},
        {"kline_cycleIndex", double(m.kline_cycleIndex), 5},
        {"kline_indIndex", double(m.kline_indIndex), 0},
        {"kline_ddeIndex", double(m.kline_ddeIndex), -1},
        {"futuersKline_cycleIndex", double(m.futuersKline_cycleIndex), 5},
        {"futureskline_indIndex", double(m.futureskline_indIndex), 0},
        {"nFuturesMinViewPageNumber", double(m.nFuturesMinViewPageNumber), 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.field;
}

// The screens reach the memory of the navigator installed, and a navigator made anew keeps
// nothing of an earlier one.
TEST(ScreenMemory, IsTheInstalledNavigatorsAndGoesWithIt)
{
    {
        DetachedNavigator first;
        ScreenNavigator::install(&first);
        ScreenNavigator::active().memory().kline_cycleIndex = 7;
        EXPECT_EQ(first.memory().kline_cycleIndex, 7);
        // Uninstalls before the scope ends, or the active navigator would point at a destroyed
        // object.
        ScreenNavigator::install(nullptr);
    }
    DetachedNavigator second;
    ScreenNavigator::install(&second);
    // The 7 written through the first navigator is gone, and the default 5 is back.
    EXPECT_EQ(ScreenNavigator::active().memory().kline_cycleIndex, 5);
    ScreenNavigator::install(nullptr);
}

}  // namespace
