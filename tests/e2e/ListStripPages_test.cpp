#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/ViewController/ProductListViewController.h"
#include "Market/ViewController/QuoteListKinds.h"
#include "Market/ViewController/StockListViewController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIScrollView.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kFiveMinuteGainers = 1020;
// As many categories as the five-minute gainers' strip has markets: three pages upright (four
// items a page), two turned (six a page).
constexpr int kCategories = 12;
constexpr int32_t kCategoryKind = 10;

enum class ListScreen { Quotes, Products };

std::string categoryName(int index)
{
    return "品种" + std::to_string(index);
}

// The quote list or the futures products, made anew in its slot over the home screen and opened
// upright with one item of its strip selected, then turned from there.
class ListStripPages : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        showInWindow();
        settle();
    }
    // The screen shown for the first time, opened as a jump opens it, on the list or category of
    // strip item `item`.
    ScrollViewToolBar& openOn(ListScreen screen, int item)
    {
        host.nav->popToRootViewControllerAnimated(false);
        turn(UIInterfaceOrientation::Portrait);
        quotes = makeScreenIn<StockListViewController>(ScreenId::QuoteList);
        products = makeScreenIn<ProductListViewController>(ScreenId::FuturesProducts);
        if (screen == ListScreen::Quotes) {
            const QuoteListKind& kind = quoteListKind(kFiveMinuteGainers);
            ScreenNavigator::active().jumpToZDF5Min(kind.strip[std::size_t(item)].list);
            settle();
            return quotes->marketStrip();
        }
        holdCategories(item);
        manager().switchCurView(ScreenId::FuturesProducts, std::nullopt);
        settle();
        return products->categoryStrip();
    }
    void holdCategories(int selected)
    {
        PlistValue::Array names, ids;
        for (int i = 0; i < kCategories; ++i) {
            names.push_back(PlistValue(categoryName(i)));
            ids.push_back(PlistValue(std::to_string(100 + i)));
        }
        FuturesProductState& state = EngineInternals::futuresProducts(*e);
        state.dicThirdCategory = {{"C3Name", PlistValue(names)}, {"C3Classid", PlistValue(ids)}};
        state.curCategoryName = categoryName(selected);
        state.prodcutListTile = "测试交易所";
        state.nKindid = kCategoryKind;
    }
    int selectedItem(ListScreen screen) const
    {
        return screen == ListScreen::Quotes ? quotes->selectedStripItem()
                                            : products->selectedCategory();
    }

    std::shared_ptr<StockListViewController> quotes;
    std::shared_ptr<ProductListViewController> products;
};

}  // namespace

// The strip shows the page of the selected item whole, whether the screen was first laid out
// upright or turned since (upright four items a page, turned six): the page is worked out from
// the strip's width as laid out for the orientation, not from the width it had before.
TEST_F(ListStripPages, TheSelectedItemIsInSight)
{
    using enum UIInterfaceOrientation;
    const std::vector<UIInterfaceOrientation> turnsAfterOpening[] = {
        {}, {LandscapeRight}, {LandscapeRight, Portrait}};
    // The first page, a later page both upright and turned, the last item.
    const int items[] = {0, 6, kCategories - 1};
    for (const ListScreen screen : {ListScreen::Quotes, ListScreen::Products}) {
        for (const int item : items) {
            for (const std::vector<UIInterfaceOrientation>& turns : turnsAfterOpening) {
                SCOPED_TRACE(testing::Message()
                    << (screen == ListScreen::Quotes ? "quote list" : "futures products")
                    << ", item " << item << ", turned " << turns.size() << " times");
                ScrollViewToolBar& strip = openOn(screen, item);
                for (const UIInterfaceOrientation orientation : turns)
                    ASSERT_TRUE(turn(orientation));
                ASSERT_FALSE(strip.isHidden());
                ASSERT_EQ(selectedItem(screen), item);
                ASSERT_EQ(strip.itemButtons().size(), std::size_t(kCategories));
                const Rect cell = strip.itemButtons()[std::size_t(item)]->frame();
                const Rect inSight = strip.getScrollBarObject().bounds();
                EXPECT_GE(cell.x, inSight.x);
                EXPECT_LE(cell.maxX(), inSight.maxX());
            }
        }
    }
}
