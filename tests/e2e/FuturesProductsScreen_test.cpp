#include "Market/ViewController/ProductListViewController.h"
#include "Market/DataProvider/Quote/SecurityState.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/View/ProductListView.h"
#include "Market/ViewController/FuturesMinuteViewController.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace screen_requests;

constexpr int kRebarClass = 801;
constexpr int kSoybeanMealClass = 802;

Bytes productPage(int classId, int sort, int direction, int pos, int num)
{
    return body({le16(classId), u8(direction), u8(sort), le16(pos), le16(num)});
}

PlistValue::Array texts(const std::vector<std::string>& values)
{
    PlistValue::Array array;
    for (const std::string& v : values)
        array.push_back(PlistValue(v));
    return array;
}

// The products screen in its slot over the home screen, the category tree of the local quote
// server in the engine; the screens it opens are recording ones.
class FuturesProductsScreen : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        screen = makeScreenIn<ProductListViewController>(ScreenId::FuturesProducts);
        showInWindow();
        e->requestProductCategory();
        ASSERT_NO_FATAL_FAILURE(exchange());
        EngineInternals::futuresProducts(*e).pdtMarketArray = {"上海期货", "大连商品"};
        settle();
    }
    // Opens the market as another screen's jump does and lets its first page come.
    void openMarket(const std::string& market)
    {
        ScreenNavigator::active().jumpToFutures(market);
        ASSERT_NO_FATAL_FAILURE(exchange());
        settle();
        ASSERT_EQ(host.nav->topViewController(), screen.get());
    }
    // The market's categories as a tree of several would leave them.
    void holdCategories(
        const std::vector<std::string>& names, const std::vector<std::string>& ids, int kind)
    {
        EngineInternals::futuresProducts(*e).dicThirdCategory = {
            {"C3Name", PlistValue(texts(names))}, {"C3Classid", PlistValue(texts(ids))}};
        EngineInternals::futuresProducts(*e).curCategoryName = names.front();
        EngineInternals::futuresProducts(*e).prodcutListTile = "测试交易所";
        EngineInternals::futuresProducts(*e).nKindid = kind;
    }
    // The screen opened again over the home screen on those categories.
    void reopenWithCategories(
        const std::vector<std::string>& names, const std::vector<std::string>& ids, int kind)
    {
        holdCategories(names, ids, kind);
        host.nav->popToRootViewControllerAnimated(false);
        manager().switchCurView(ScreenId::FuturesProducts, std::nullopt);
        settle();
    }
    void tapStripItem(int item)
    {
        ScreensOverQuoteServer::tapStripItem(screen->categoryStrip(), item);
    }
    // A tap on the strip's third item, which has no class to ask for, asks for no page; one on
    // the first asks for the first page of its class.
    void expectOnlyTheFirstItemAsks(int classId)
    {
        e->clearRequestQueue(true);
        ASSERT_NO_FATAL_FAILURE(tapStripItem(2));
        EXPECT_TRUE(ofType(carryToServer(), 2938).empty());
        ASSERT_NO_FATAL_FAILURE(tapStripItem(0));
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, productPage(classId, 1, 0, 0, 20));
    }
    void tapHeader(int column)
    {
        ProductListView& grid = screen->listView();
        UIButton* button = grid.headerButton(column);
        ASSERT_NE(button, nullptr);
        grid.headerScroller().setContentOffset({button->frame().x, 0});
        settle();
        headless.tap(centreInWindow(*button));
        RunLoop::main().advance(0.1);
    }
    void tapRow(int row) { tapListRow(screen->listView(), row); }
    void tapSheetItem(int tag)
    {
        for (const auto& item : screen->marketSheetBar().items()) {
            if (item->tag() == tag && !item->title().empty()) {
                headless.tap(centreInWindow(*item->view()));
                RunLoop::main().advance(0.1);
                return;
            }
        }
        FAIL() << "no item " << tag;
    }

    // The market picker from the "市场" half of the control, nothing asked before it.
    void openPicker()
    {
        e->clearRequestQueue(true);
        const Point centre = centreInWindow(screen->marketSearchControl());
        headless.tap({centre.x - 25, centre.y});
        settle();
        ASSERT_NE(screen->marketSheet(), nullptr);
        EXPECT_TRUE(screen->marketSheet()->isVisible());
    }
    // "确定" opens the market and asks for the first page of its first class.
    void expectConfirmingOpens(const std::string& market, int classId)
    {
        ASSERT_NO_FATAL_FAILURE(tapSheetItem(ProductListViewController::kConfirmItem));
        EXPECT_EQ(e->futuresProducts().prodcutListTile, market);
        const std::vector<QuoteRequest> sent = carryToServer();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, productPage(classId, 1, 0, 0, 20));
    }

    std::shared_ptr<ProductListViewController> screen;
};

}  // namespace

// Another screen's jump opens the market on its first class: the strip names and highlights
// it, the first column is headed by it, and the first page comes by the default order.
TEST_F(FuturesProductsScreen, AJumpOpensTheMarketOnItsFirstClass)
{
    ScreenNavigator::active().jumpToFutures("上海期货");
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 1u);
    const std::optional<Frame> asked = frameOf(blocks[0]);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->type, 2938);
    EXPECT_EQ(asked->body, productPage(kRebarClass, 1, 0, 0, 20));
    settle();
    EXPECT_EQ(host.nav->topViewController(), screen.get());
    EXPECT_EQ(screen->titleC->titleStr(), "上海期货");
    EXPECT_EQ(screen->categories(), (std::vector<std::string>{"螺纹钢"}));
    EXPECT_EQ(screen->selectedCategory(), 0);
    EXPECT_EQ(screen->selectedClassId(), kRebarClass);
    EXPECT_FALSE(screen->categoryStrip().isHidden());
    EXPECT_FALSE(screen->stripButton(ProductListViewController::kInformationButton).isHidden());
    EXPECT_TRUE(screen->stripButton(ProductListViewController::kUnderlyingButton).isHidden());

    ASSERT_NO_FATAL_FAILURE(exchange());
    settle();
    ProductListView& grid = screen->listView();
    ASSERT_EQ(grid.fields().size(), 12u);
    EXPECT_EQ(grid.fields()[0]->m_title, "螺纹钢");
    EXPECT_EQ(grid.fields()[2]->m_direct, SortMark::Direction0) << "涨幅% marked";
    EXPECT_EQ(grid.rows().size(), 2u);
    EXPECT_EQ(grid.rows()[1]->code, "SCRB2501");
    saveScreenshotForReview("futures-products");
}

// "确定" on the market picker untouched chooses the first market and asks for its first class.
TEST_F(FuturesProductsScreen, ConfirmingThePickerUntouchedPicksTheFirstMarket)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("大连商品"));
    ASSERT_NO_FATAL_FAILURE(openPicker());
    saveScreenshotForReview("futures-products-market-picker");
    EXPECT_EQ(screen->pickedMarket(), std::optional<std::string>("上海期货"));
    ASSERT_NO_FATAL_FAILURE(expectConfirmingOpens("上海期货", kRebarClass));
    settle();
    EXPECT_FALSE(screen->marketSheet()->isVisible());
}

// A market the user turns the wheel to stays picked however often the wheel is drawn, and
// "确定" opens it on its first class.
TEST_F(FuturesProductsScreen, TheMarketTurnedToOnTheWheelIsTheOneOpened)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    ASSERT_NO_FATAL_FAILURE(openPicker());
    const UIPickerView& wheel = screen->marketWheel();
    const Rect frame = wheel.convertRect(wheel.bounds(), nullptr);
    headless.tap(
        {frame.x + frame.width / 2, frame.y + frame.height / 2 + UIPickerView::kRowHeight});
    settle();
    settle();
    EXPECT_EQ(screen->pickedMarket(), std::optional<std::string>("大连商品"));
    ASSERT_NO_FATAL_FAILURE(expectConfirmingOpens("大连商品", kSoybeanMealClass));
}

// The "市场/查询" control stands on the black navigation bar in the bar style, grey on a clear
// ground, as the other navigation-bar buttons do, not as a white box.
TEST_F(FuturesProductsScreen, TheMarketSearchControlIsABarButton)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("大连商品"));
    UISegmentedControl& segment = screen->marketSearchControl();
    EXPECT_EQ(segment.segmentedControlStyle(), UISegmentedControlStyle::Bar);
    EXPECT_EQ(segment.backgroundColor(), UIColor::clear());
    const Rect frame = segment.convertRect(segment.bounds(), nullptr);
    const Surface& screenPicture = headless.render();
    saveScreenshotForReview("futures-products-navigation-bar");
    const Surface::Pixel inside = screenPicture.pixel(int(frame.x) + 4, int(frame.y) + 4);
    EXPECT_LT(inside.red, 160);
    EXPECT_LT(inside.green, 160);
    EXPECT_LT(inside.blue, 160);
}

// A category tap asks for its class from the first row in the default order; the grid empties
// until the answer.
TEST_F(FuturesProductsScreen, ACategoryTapAsksForItsClass)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    reopenWithCategories({"铜", "铝", "锌"}, {"11", "12", "13"}, 10);
    ASSERT_EQ(screen->categories().size(), 3u);
    e->clearRequestQueue(true);
    ASSERT_NO_FATAL_FAILURE(tapStripItem(2));
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2938);
    EXPECT_EQ(sent[0].body, productPage(13, 1, 0, 0, 20));
    EXPECT_EQ(screen->selectedClassId(), 13);
    EXPECT_EQ(e->futuresProducts().curCategoryName, "锌");
    EXPECT_TRUE(screen->listView().rows().empty());
    EXPECT_EQ(screen->listView().fields()[0]->m_title, "铜")
        << "the header changes with the answer";
}

// A class of underlying stocks keeps the strip of the market before it: an item past the new
// market's categories asks for nothing instead of reading past them.
TEST_F(FuturesProductsScreen, AStaleStripItemAsksForNothing)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    reopenWithCategories({"铜", "铝", "锌"}, {"11", "12", "13"}, 10);
    holdCategories({"股票"}, {"21"}, 127);
    screen->loadViewDataStatus();
    settle();
    EXPECT_EQ(screen->categoryStrip().itemButtons().size(), 3u) << "the strip keeps its items";
    EXPECT_FALSE(screen->stripButton(ProductListViewController::kUnderlyingButton).isHidden());
    EXPECT_TRUE(screen->stripButton(ProductListViewController::kInformationButton).isHidden());
    expectOnlyTheFirstItemAsks(21);
}

// A garbled tree with fewer class ids than names: a name without its id asks for nothing.
TEST_F(FuturesProductsScreen, ACategoryWithoutAClassIdAsksForNothing)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    reopenWithCategories({"铜", "铝", "锌"}, {"11"}, 10);
    ASSERT_EQ(screen->categoryStrip().itemButtons().size(), 3u);
    expectOnlyTheFirstItemAsks(11);
}

// Header taps: the columns the server cannot sort send nothing; a sortable one asks for its
// order at the page shown, the marked one for the other direction.
TEST_F(FuturesProductsScreen, OnlySortableHeadersAsk)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    struct Case {
        int column;
        std::optional<Bytes> request;
    };
    // Left to right: the header strip scrolls on to bring each column in.
    const Case cases[] = {
        {2, productPage(kRebarClass, 1, 1, 0, 20)},
        {3, std::nullopt},
        {6, productPage(kRebarClass, 4, 0, 0, 20)},
        {7, std::nullopt},
        {8, std::nullopt},
        {9, std::nullopt},
        {10, std::nullopt},
        {11, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        e->clearRequestQueue(true);
        ASSERT_NO_FATAL_FAILURE(tapHeader(c.column));
        const std::vector<QuoteRequest> sent = ofType(carryToServer(), 2938);
        if (!c.request) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].body, *c.request);
    }
}

// A product row opens the futures chart on that contract, the walk's place in the engine, after
// an emptied queue.
TEST_F(FuturesProductsScreen, AProductRowOpensTheFuturesChart)
{
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    e->requestDynamic("SH600519");
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    EXPECT_EQ(opened(), 24);
    EXPECT_EQ(e->futuresProducts().curIndex, 1);
    EXPECT_EQ(e->security().stk_curType, 8);
    EXPECT_EQ(e->futuresProducts().productCode, "SCRB2501");
    EXPECT_EQ(e->security().stk_tmpCode, "SCRB2501");
    EXPECT_EQ(e->futuresProducts().securityMinuteTitle, "螺纹钢2501");
    EXPECT_EQ(ScreenNavigator::active().memory().futuersKline_cycleIndex, 5);
    const std::string code = "SCRB2501";
    const std::vector<QuoteRequest> sent = carryToServer();
    ASSERT_EQ(sent.size(), 3u) << "the dynamic quote asked before went with the cleared queue";
    EXPECT_EQ(sent[0].type, 2939);
    EXPECT_EQ(sent[1].type, 2940);
    EXPECT_EQ(sent[2].type, 2942);
    EXPECT_EQ(sent[2].body, body({text(code), le16(0)}));
}

// With the real futures chart in its slot, a product row brings it up on its minute page and
// the contract's minute group goes out once: the opener asks, the appearing screen adds nothing.
TEST_F(FuturesProductsScreen, AProductRowBringsUpTheRealChartAskingOnce)
{
    auto chart = makeScreenIn<FuturesMinuteViewController>(ScreenId::FuturesChart);
    ASSERT_NO_FATAL_FAILURE(openMarket("上海期货"));
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    settle();
    EXPECT_EQ(host.nav->topViewController(), chart.get());
    EXPECT_EQ(chart->currentPage(), FuturesMinuteViewController::Page::Minute);
    EXPECT_EQ(chart->titleC->titleStr(), "螺纹钢2501 RB2501");
    const std::vector<QuoteRequest> sent = carryToServer();
    EXPECT_EQ(typesOf(sent), (std::vector<uint16_t>{2939, 2940, 2942}));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body, text("SCRB2501"));
    EXPECT_EQ(sent[2].body, body({text("SCRB2501"), le16(0)}));
    settle();
    EXPECT_TRUE(queued().empty()) << "no second group";
}
