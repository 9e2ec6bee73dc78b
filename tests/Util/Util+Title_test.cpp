/*
 * Pins three separate tables that turn a number into a Chinese title: screens and lists, settings
 * rows, and trade functions. A number without a title yields nullopt, so callers must check before
 * using the result. The cases probe the gaps inside the tables as well as numbers just outside
 * them.
 */
#include "Util/Util.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    int number;
    // Compared as an optional, so an empty string returned for an unknown number would fail the
    // test.
    std::optional<std::string> title;
};

TEST(UtilTitle, ScreenAndListTitles)
{
    // Two numbers may share a title, as 4 and 1019 do, so a title cannot be mapped back to its
    // number.
    const TitleCase cases[] = {
        {3, "最新浏览"},
        {4, "系统设置"},
        {1019, "系统设置"},
        {28, "委托交易"},
        {1009, "DDE决策"},
        {1020, "5分钟涨幅"},
        {1514, "ICE原糖"},
        {1006, std::nullopt},
        {0, std::nullopt},
        {1515, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::getTitleByTag(c.number), c.title) << c.number;
}

TEST(UtilTitle, SettingsListTitles)
{
    // The rows are not contiguous: 2 has no title although 1 and 3 do.
    const TitleCase cases[] = {
        {0, "股池弹出设置"},
        {1, "短信预警设置"},
        {2, std::nullopt},
        {3, "默认开机页设置"},
        {7, "数据清除"},
        {8, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::getCustomListTitleByType(c.number), c.title) << c.number;
}

TEST(UtilTitle, TradeFunctionTitles)
{
    const TitleCase cases[] = {
        {2001, "资产"},
        {2004, "成交回报"},
        {2009, "退出"},
        {2000, std::nullopt},
        {2010, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Util::getWTTitleByTag(c.number), c.title) << c.number;
}

}  // namespace
