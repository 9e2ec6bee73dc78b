/*
 * Turns the tag of a function button into a screen change through the active navigator. Tags with
 * a dedicated jump are handled first, then the range of futures tags; the boolean tells the caller
 * whether it still has to deal with the tag itself.
 */
#include "Market/ViewController/HomeFunctions.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <array>

namespace {

constexpr int kFirstFuturesTag = 1501;
constexpr int kLastSharedFuturesTag = 1504;
// The order is the mapping: a tag's distance from kFirstFuturesTag is the index here, so 1504
// gives index 3, "股指期货".
constexpr std::array<const char*, 7> kFuturesCategories = {
    "上海期货",
    "郑州商品",
    "大连商品",
    "股指期货",
    "商品期指",
    "上海黄金",
    "贵金属现货",
};

enum SharedTag : int {
    OwnStocks = 5,
    RecentlyViewed = 3,
    DecisionSystem = 1024,
    GlobalMarket = 1025,
    IndexList = 1003,
    News = 1016,
    Account = 1018,
};

constexpr int kNewsPage = 0;
constexpr int32_t kAccountSettings = 1;

}  // namespace

std::string futuresCategoryOfTag(int tag)
{
    const int index = tag - kFirstFuturesTag;
    if (index < 0 || index >= int(kFuturesCategories.size()))
        return {};
    return kFuturesCategories[size_t(index)];
}

bool openSharedHomeFunction(int tag)
{
    switch (tag) {
    case OwnStocks: ScreenNavigator::active().doChangeSelfSelView(); return true;
    case RecentlyViewed: ScreenNavigator::active().jumpToHistory(); return true;
    case DecisionSystem: ScreenNavigator::active().jumpToDecisionSystem(); return true;
    case GlobalMarket: ScreenNavigator::active().jumpToGlobalMarket(); return true;
    case IndexList: ScreenNavigator::active().jumpToDPIndex(); return true;
    case News: ScreenNavigator::active().jumpToBrowser(kNewsPage, ""); return true;
    case Account: ScreenNavigator::active().jumpToSystemSettings(kAccountSettings); return true;
    default: break;
    }
    // Only 1501 to 1504 open alike for both callers. Tags 1505 to 1507 have a category name too
    // but return false, which leaves their opening to the caller.
    if (tag >= kFirstFuturesTag && tag <= kLastSharedFuturesTag) {
        ScreenNavigator::active().jumpToFutures(futuresCategoryOfTag(tag));
        return true;
    }
    return false;
}

void openScreenOfTag(int tag)
{
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(tag, std::nullopt);
}
