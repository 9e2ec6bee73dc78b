#include "Market/CustomClasses/ViewBaseController.h"

#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIScreen.h"

#include <array>

// The five-item bottom toolbar every market screen may show; the screen makes and places the
// bar, the base fills it and answers its taps.

namespace {

enum class ToolbarItem { Home = 0, Ranking = 1, News = 2, Trade = 3, More = 4 };

struct ToolbarEntry {
    ToolbarItem item;
    const char* title;
};

constexpr std::array<ToolbarEntry, 5> kToolbarItems{{
    {ToolbarItem::Home, "首页"},
    {ToolbarItem::Ranking, "排行"},
    {ToolbarItem::News, "资讯"},
    {ToolbarItem::Trade, "交易"},
    {ToolbarItem::More, "更多"},
}};

constexpr int kItemsPerScreenWidth = 6;
constexpr const char* kRankingCategory = "上海期货";
constexpr int kNewsFrontPage = 0;

} // namespace

void ViewBaseController::loadToolbar2()
{
    if (toolbar2 == nullptr)
        return;
    const double width = double(int(UIScreen::mainScreen().bounds().width) / kItemsPerScreenWidth);
    std::vector<std::shared_ptr<UIBarButtonItem>> items;
    for (const ToolbarEntry& entry : kToolbarItems) {
        auto item = std::make_shared<UIBarButtonItem>(entry.title, UIBarButtonItemStyle::Plain);
        item->setTag(int(entry.item));
        item->setWidth(width);
        item->setTarget(lifetime(), [this](UIBarButtonItem& sender) { toolbarAction(sender); });
        items.push_back(std::move(item));
    }
    toolbar2->setItems(std::move(items), true);
}

void ViewBaseController::toolbarAction(UIBarButtonItem& item)
{
    switch (ToolbarItem(item.tag())) {
    case ToolbarItem::Home: doChangeHomePage(); break;
    case ToolbarItem::Ranking: jumpToFutures(kRankingCategory); break;
    case ToolbarItem::News: jumpToBrowser(kNewsFrontPage, ""); break;
    case ToolbarItem::Trade: doChangeBussinessView(); break;
    case ToolbarItem::More: doPopMenuMore(); break;
    }
}
