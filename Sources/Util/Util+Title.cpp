/*
 * Finds titles by number in three constant tables, one for each public function, through one
 * shared search. The tables stay apart because their numbers overlap: 3 has one title in
 * kTagTitles and another in kCustomListTitles. A title does not lead back to one number, as "系统设置"
 * stands under both 4 and 1019.
 */
#include "Util/Util.h"

#include <array>
#include <utility>

namespace {

using Title = std::pair<int, std::string_view>;

// Screen ids, quote-list kinds and futures categories share one numbering.
constexpr std::array<Title, 38> kTagTitles{{
    {3, "最新浏览"},
    {4, "系统设置"},
    {5, "我的自选"},
    {7, "推荐好友"},
    {13, "基金"},
    {25, "决策系统"},
    {28, "委托交易"},
    {1001, "沪深股市"},
    {1002, "板块监测"},
    {1003, "沪深指数"},
    {1004, "债券"},
    {1005, "全球指数"},
    {1008, "港股行情"},
    {1009, "DDE决策"},
    {1010, "阶段统计"},
    {1011, "外汇市场"},
    {1016, "精品资讯"},
    {1017, "社区"},
    {1018, "账户管理"},
    {1019, "系统设置"},
    {1020, "5分钟涨幅"},
    {1021, "主题监控"},
    {1024, "决策系统"},
    {1025, "全球市场"},
    {1501, "上海期货"},
    {1502, "郑州商品"},
    {1503, "大连商品"},
    {1504, "股指期货"},
    {1505, "商品期指"},
    {1506, "上海黄金"},
    {1507, "贵金属现货"},
    {1508, "伦敦LME"},
    {1509, "纽约NYMEX"},
    {1510, "纽约COMEX"},
    {1511, "伦敦IPE"},
    {1512, "芝加哥CBOT"},
    {1513, "东京TOCOM"},
    {1514, "ICE原糖"},
}};

constexpr std::array<Title, 7> kCustomListTitles{{
    {0, "股池弹出设置"},
    {1, "短信预警设置"},
    {3, "默认开机页设置"},
    {4, "F10信息设置"},
    {5, "实时解盘弹出设置"},
    {6, "自动锁屏设置"},
    {7, "数据清除"},
}};

constexpr std::array<Title, 9> kTradeTitles{{
    {2001, "资产"},
    {2002, "交易"},
    {2003, "撤单"},
    {2004, "成交回报"},
    {2005, "当日委托"},
    {2006, "当日成交"},
    {2007, "银期转账"},
    {2008, "修改密码"},
    {2009, "退出"},
}};

// Scans in table order and returns the first match, so a repeated number would hide the later
// entry. N must equal the number of rows: a larger N leaves {0, ""} entries at the end, and key 0
// could then give an empty title instead of none.
template <size_t N> std::optional<std::string> findTitle(const std::array<Title, N>& table, int key)
{
    for (const auto& [number, title] : table) {
        if (number == key)
            return std::string(title);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Util::getTitleByTag(int tag)
{
    return findTitle(kTagTitles, tag);
}

std::optional<std::string> Util::getCustomListTitleByType(int type)
{
    return findTitle(kCustomListTitles, type);
}

std::optional<std::string> Util::getWTTitleByTag(int tag)
{
    return findTitle(kTradeTitles, tag);
}
