#pragma once

#include <cstddef>
#include <optional>

// The screen manager's slots: each top-level screen is made once and kept in the slot of its id.
// Buttons, menus and web links carry these ids as plain numbers (besides the list and menu ids
// that the manager maps onto the list and menu screens); `screenIdOf` reads such a number.
enum class ScreenId : int {
    Home = 0,
    SearchResults = 1,
    QuoteList = 2,
    RecentlyViewed = 3,
    SystemSettings = 4,
    OwnStocks = 5,
    Keypad = 6,
    Recommend = 7,
    StockChart = 8,
    IndexChart = 9,
    SectorList = 10,
    RealTimeCommentary = 11,
    QuoteDetail = 12,
    FundList = 13,
    FundChart = 14,
    IndexAnalysis = 15,
    FundDetail = 16,
    FundNewsList = 17,
    AccountInfo = 18,
    Registration = 19,
    VerifyCode = 20,
    Login = 21,
    OwnStockEditor = 22,
    FuturesProducts = 23,
    FuturesChart = 24,
    MarketCategoryMenus = 25,
    ListColumnSettings = 26,
    WebPage = 27,
    TradeGrid = 28,
    RefreshRate = 29,
    MultipleChoiceSettings = 30,
    SingleChoiceSettings = 31,
    Attention = 32,
    HomeButtonEditor = 33,
};

inline constexpr std::size_t kScreenSlotCount = 34;

constexpr std::size_t slotIndex(ScreenId id)
{
    return static_cast<std::size_t>(id);
}

// The slot of a number that names one directly; nothing for any other number.
constexpr std::optional<ScreenId> screenIdOf(int number)
{
    if (number < 0 || number >= int(kScreenSlotCount))
        return std::nullopt;
    return static_cast<ScreenId>(number);
}
