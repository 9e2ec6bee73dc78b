#include "Market/CustomClasses/ViewBaseController.h"

#include "Market/CustomClasses/ToolbarItems.h"

#include <array>

// The five-item bottom toolbar every market screen may show; the screen makes and places the
// bar, the base fills it and answers its taps.

namespace {

enum class ToolbarItem { Home = 0, Ranking = 1, News = 2, Trade = 3, More = 4 };

constexpr std::array<ToolbarEntry, 5> kToolbarItems{{
    {int(ToolbarItem::Home), "首页"},
    {int(ToolbarItem::Ranking), "排行"},
    {int(ToolbarItem::News), "资讯"},
    {int(ToolbarItem::Trade), "交易"},
    {int(ToolbarItem::More), "更多"},
}};

constexpr const char* kRankingCategory = "上海期货";
constexpr int kNewsFrontPage = 0;

}  // namespace

void ViewBaseController::loadToolbar2()
{
    if (toolbar2 == nullptr)
        return;
    toolbar2->setItems(makeToolbarItems(kToolbarItems, lifetime(),
                           [this](UIBarButtonItem& sender) { toolbarAction(sender); }),
        true);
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
