#include "Market/ViewController/HomeFunctions.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <array>

namespace {

constexpr int kFirstFuturesTag = 1501;
constexpr int kLastSharedFuturesTag = 1504;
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

bool openSharedHomeFunction(ViewBaseController& screen, int tag)
{
    switch (tag) {
    case OwnStocks: screen.doChangeSelfSelView(); return true;
    case RecentlyViewed: screen.jumpToHistory(); return true;
    case DecisionSystem: screen.jumpToDecisionSystem(); return true;
    case GlobalMarket: screen.jumpToGlobalMarket(); return true;
    case IndexList: screen.jumpToDPIndex(); return true;
    case News: screen.jumpToBrowser(kNewsPage, ""); return true;
    case Account: screen.jumpToSystemSettings(kAccountSettings); return true;
    default: break;
    }
    if (tag >= kFirstFuturesTag && tag <= kLastSharedFuturesTag) {
        screen.jumpToFutures(futuresCategoryOfTag(tag));
        return true;
    }
    return false;
}

void openScreenOfTag(int tag)
{
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(tag, std::nullopt);
}
