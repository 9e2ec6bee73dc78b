#include "Trade/TradeScreensTest.h"

#include "Market/CustomClasses/GridRecords.h"
#include "Trade/View/WTScrollTableListView.h"
#include "Trade/ViewController/WTTitleViewController.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A trade screen that notes the rows its views report.
class ClickNotingScreen : public WTViewBaseController {
public:
    void onClicked(ViewBase*, const void* userdata) override
    {
        codes.push_back(static_cast<const ITEM_ROW*>(userdata)->code);
    }
    std::vector<std::string> codes;
};

// A trade list with one row, which no trade screen's list has.
class OneRowTradeList : public WTScrollTableListView {
public:
    OneRowTradeList()
        : WTScrollTableListView({0, 0, 320, 200})
    {
        addField("合约", UIColor::white(), FIELD::kNotSortable);
        m_rows.push_back(makeRow("SCRB2501", "螺纹2501"));
    }
};

}  // namespace

// The trade screens take their views' clicks as the market screens do; a picked row reaches the
// screen that attached itself.
TEST_F(TradeScreens, ATradeScreenHearsTheRowsItsListReports)
{
    ClickNotingScreen screen;
    auto list = std::make_shared<OneRowTradeList>();
    WTViewOperation& operation = screen;
    list->attachOperation(&operation);
    list->didSelectRow({0, 0});
    EXPECT_EQ(screen.codes, std::vector<std::string>{"SCRB2501"});
}

// The small trade title: the logo and the text beside it in a 90 by 44 view, white on clear.
TEST_F(TradeScreens, TheTradeTitleShowsTheLogoBesideItsText)
{
    WTTitleViewController title("交易");
    EXPECT_EQ(title.titleStr(), "交易");
    const std::shared_ptr<UIView>& view = title.view();
    EXPECT_EQ(view->frame(), (Rect{0, 0, 90, 44}));
    ASSERT_EQ(view->subviews().size(), 2u);
    const auto* logo = dynamic_cast<const UIImageView*>(view->subviews()[0].get());
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->frame(), (Rect{0, 11, 22, 22}));
    EXPECT_NE(logo->image(), nullptr);
    UILabel& label = title.titleLabel();
    EXPECT_EQ(label.frame(), (Rect{30, 7, 80, 30}));
    EXPECT_EQ(label.text(), "交易");
    EXPECT_EQ(label.textColor(), UIColor::white());
}
