/*
 * Holds the constant tables that tell the quote list screen how to present each list kind, and the
 * lookups over them. quoteListKind picks a row by kind number, and the row then gives its title
 * and the strip position of a list. The rows view the static strip arrays through spans, so the
 * arrays have to outlive them.
 */
#include "Market/ViewController/QuoteListKinds.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kForeignExchangeList = 104;
constexpr int32_t kEditButton = 1;
constexpr int32_t kInformationButton = 13;

// The five-minute strip below skips the first two items by position, so the two index lists must
// stay in front.
constexpr QuoteListStripItem kRankingStrip[] = {
    {"全球指数", 102},
    {"沪深指数", 101},
    {"沪深A股", 0},
    {"上证Ａ股", 11},
    {"深证Ａ股", 21},
    {"上证Ｂ股", 12},
    {"深证Ｂ股", 22},
    {"上证基金", 14},
    {"深证基金", 24},
    {"中小板块", 1},
    {"创业板", 25},
    {"沪深300", 26},
    {"上证国债", 13},
    {"深证国债", 23},
};
constexpr QuoteListStripItem kDDEStrip[] = {
    {"沪深A股", 0},
    {"上证Ａ股", 11},
    {"上证Ｂ股", 12},
    {"深证Ａ股", 21},
    {"深证Ｂ股", 22},
    {"中小板块", 1},
    {"创业板", 25},
    {"最新浏览", 106},
    {"我的自选", 107},
};
constexpr QuoteListStripItem kStageStatisticsStrip[] = {
    {"沪深A股", 0},
    {"上证Ａ股", 11},
    {"上证Ｂ股", 12},
    {"深证Ａ股", 21},
    {"深证Ｂ股", 22},
    {"中小板块", 1},
    {"最新浏览", 106},
    {"我的自选", 107},
};
constexpr QuoteListStripItem kHongKongStrip[] = {
    {"香港指数", 30},
    {"国企股", 31},
    {"红筹股", 32},
    {"蓝筹股", 33},
    {"AH股", 34},
    {"香港主板", 35},
};
// The three kinds named here are also the three rows of kKinds that use this strip, so switching
// among them keeps the same items.
constexpr QuoteListStripItem kIndexStrip[] = {
    {"沪深指数", 101, 1003},
    {"上证重指", 17, 1007},
    {"全球指数", 102, 1005},
};
// The five-minute list's strip is the ranking's without its two index lists.
constexpr auto kFiveMinuteStrip = std::span(kRankingStrip).subspan(2);

using Kind = QuoteListKind;

// The row with kind 0 must stay last: quoteListKind leaves it out of the search and returns it
// when nothing matches.
const QuoteListKind kKinds[] = {
    {1001, "沪深股市", 1, 162, 86, kRankingStrip, Kind::kRankingMask, kEditButton},
    {1004, "债券", 1, 131, 86, {}, Kind::kNoMask, Kind::kBondButtons},
    {1009, "DDE决策", 10, 162, 35, kDDEStrip, 2177, kInformationButton},
    {1010, "阶段统计", 5, 162, 86, kStageStatisticsStrip, 1025, kInformationButton},
    {1003, "沪深指数", 0, 162, 55, kIndexStrip, 233, kInformationButton},
    {1007, "上证重指", 0, 162, 55, kIndexStrip, 17, kInformationButton},
    {1005, "全球指数", 0, 162, 55, kIndexStrip, 17, kInformationButton},
    {1002, "板块监测", 1, 131, 55, {}, Kind::kNoMask, kInformationButton},
    {1006, "标的股", 1, 131, 86, {}, Kind::kNoMask, kInformationButton},
    {1008, "港股行情", 0, 162, 86, kHongKongStrip, 17, kInformationButton},
    {1020, "5分钟涨幅", 25, 162, 86, kFiveMinuteStrip, 32, kInformationButton},
    {0, nullptr, 0, 131, 55, {}, Kind::kNoMask, kInformationButton},
};

}  // namespace

std::string QuoteListKind::titleFor(int32_t list) const
{
    if (title != nullptr)
        return title;
    return list == kForeignExchangeList ? "外汇市场" : "列表";
}

int QuoteListKind::indexOfList(int32_t list) const
{
    // The first match wins: list 101 is at 0 on the index strip but at 1 on the ranking strip.
    const auto found = std::find_if(strip.begin(), strip.end(),
        [list](const QuoteListStripItem& item) { return item.list == list; });
    return found != strip.end() ? int(std::distance(strip.begin(), found)) : -1;
}

const QuoteListKind& quoteListKind(int32_t kind)
{
    // The search stops one short of the end, so a miss such as 1011 yields the last row and the
    // dereference below is valid.
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds) - 1,
        [kind](const QuoteListKind& row) { return row.kind == kind; });
    return *found;
}
