// What pictures cost: only what can be seen is drawn, and a screen off the window keeps only the
// pictures of the views whose drawing changes state.

#include "Graphics/GraphicsContext.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITableView.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// A list drawn as one view: a band of colour per 20-point row, its shade from the row number,
// drawing only the rows the rectangle meets.
class DrawnList : public UIView {
public:
    explicit DrawnList(const Rect& frame)
        : UIView(frame)
    {
    }
    std::vector<Rect> asked;
    static Color shade(int row) { return {float(row % 7) / 7, float(row % 5) / 5, 0.5f, 1}; }
    void drawRect(const Rect& rect) override
    {
        asked.push_back(rect);
        GraphicsContext* g = GraphicsContext::current();
        for (int row = int(rect.y / 20); row * 20 < rect.maxY(); ++row) {
            g->setFillColor(shade(row));
            g->fillRect({0, row * 20.0, bounds().width, 20});
        }
    }
};

Surface::Pixel pixelOf(const Color& c)
{
    return {uint8_t(std::lround(c.red * 255)), uint8_t(std::lround(c.green * 255)),
        uint8_t(std::lround(c.blue * 255)), 255};
}

// The view and every view below it.
size_t pictureBytes(const UIView& view)
{
    size_t bytes = view.picture().byteCount();
    for (const auto& subview : view.subviews()) {
        bytes += pictureBytes(*subview);
    }
    return bytes;
}

class PictureMemoryTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    HeadlessHost host{::testing::TempDir()};
};

TEST_F(PictureMemoryTest, ATallDrawnViewIsDrawnAndKeptOnlyWhereItIsSeen)
{
    auto scroller = std::make_shared<UIScrollView>(Rect{0, 20, 320, 460});
    auto list = std::make_shared<DrawnList>(Rect{0, 0, 320, 20000});
    scroller->addSubview(list);
    scroller->setContentSize({320, 20000});
    window->addSubview(scroller);
    for (const double offset : {0.0, 15010.0, 19540.0}) {
        scroller->setContentOffset({0, offset});
        list->asked.clear();
        host.render();
        // Each row shows its own shade on screen, where it lies under the scroll.
        for (const double y : {30.0, 250.0, 470.0}) {
            const int row = int((offset + y - 20) / 20);
            EXPECT_EQ(host.surface().pixel(160, int(y)), pixelOf(DrawnList::shade(row)))
                << offset << " " << y;
        }
        for (const Rect& rect : list->asked) {
            EXPECT_LE(rect.height, ViewPicture::kTileSide);
        }
        // Never more than the tiles that meet the visible 460 points.
        EXPECT_LE(list->picture().byteCount(), size_t(320) * ViewPicture::kTileSide * 2 * 4)
            << offset;
    }
    ASSERT_TRUE(host.saveScreenshot("tall_drawn_list"));
}

// An expensive drawing with a crosshair over it: the crosshair is its own small view, so moving
// it recomposes the screen but never redraws the chart.
// The chart stands for one whose drawing changes state (it works its bar window out again), so
// it keeps its picture off the window.
class Chart : public UIView {
public:
    using UIView::UIView;
    int draws = 0;
    void drawRect(const Rect& rect) override
    {
        ++draws;
        GraphicsContext::current()->setFillColor({0.1f, 0.1f, 0.4f, 1});
        GraphicsContext::current()->fillRect(rect);
    }

protected:
    bool drawingChangesState() const override { return true; }
};

class Crosshair : public UIView {
public:
    using UIView::UIView;
    void drawRect(const Rect& rect) override
    {
        GraphicsContext::current()->setFillColor(Color::white());
        GraphicsContext::current()->fillRect({bounds().width / 2, rect.y, 1, rect.height});
    }
};

TEST_F(PictureMemoryTest, AMovingOverlayInItsOwnViewLeavesTheChartAlone)
{
    auto chart = std::make_shared<Chart>(Rect{0, 20, 320, 300});
    auto cross = std::make_shared<Crosshair>(Rect{100, 0, 10, 300});
    chart->addSubview(cross);
    window->addSubview(chart);
    host.render();
    for (const double x : {40.0, 200.0, 280.0}) {
        cross->setCenter({x, 150});
        host.render();
        EXPECT_EQ(host.surface().pixel(int(x), 200), (Surface::Pixel{255, 255, 255, 255}));
        EXPECT_NE(host.surface().pixel(int(x) + 8, 200), (Surface::Pixel{255, 255, 255, 255}));
    }
    EXPECT_EQ(chart->draws, 1);
}

long residentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// A screen of a drawn chart over a table of rows.
class ChartScreen : public UIViewController, public UITableViewDataSource {
public:
    void loadView() override
    {
        auto root = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
        chart = std::make_shared<Chart>(Rect{0, 0, 320, 200});
        root->addSubview(chart);
        auto table = std::make_shared<UITableView>(Rect{0, 200, 320, 260});
        table->setDataSource(this);
        root->addSubview(table);
        setView(root);
    }
    int numberOfRowsInSection(UITableView&, int) override { return 200; }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView& table, NSIndexPath path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("c");
        if (cell == nullptr) {
            cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Value1, "c");
        }
        cell->textLabel()->setText("合约 " + std::to_string(path.row));
        cell->detailTextLabel()->setText(std::to_string(3000 + path.row));
        return cell;
    }
    std::shared_ptr<Chart> chart;
};

// Off the window a screen keeps its chart's picture and gives up its table's; visiting the
// screens again draws no chart again and adds no memory.
TEST_F(PictureMemoryTest, ScreensOffTheWindowKeepOnlyTheChartsPicture)
{
    std::vector<std::shared_ptr<ChartScreen>> screens;
    for (int i = 0; i < 30; ++i) {
        screens.push_back(std::make_shared<ChartScreen>());
    }
    auto navigation = std::make_shared<UINavigationController>(screens.front());
    window->setRootViewController(navigation);
    host.render();
    const size_t oneScreen = pictureBytes(*window);
    const auto visitAll = [&] {
        for (size_t i = 1; i < screens.size(); ++i) {
            navigation->pushViewController(screens[i], false);
            host.render();
        }
        navigation->popToRootViewControllerAnimated(false);
        host.render();
    };
    const auto held = [&] {
        size_t bytes = 0;
        for (const auto& screen : screens) {
            bytes += pictureBytes(*screen->view());
        }
        return bytes;
    };
    const auto chartDraws = [&] {
        int draws = 0;
        for (const auto& screen : screens) {
            draws += screen->chart->draws;
        }
        return draws;
    };
    visitAll();
    const size_t afterFirstVisits = held();
    const long before = residentKilobytes();
    visitAll();
    const long after = residentKilobytes();
    std::printf("[ memory   ] one screen's pictures %zu KiB; all 30 screens hold %zu KiB; resident "
                "%ld KiB before the second visits, %ld KiB after\n",
        oneScreen / 1024, afterFirstVisits / 1024, before, after);
    EXPECT_EQ(chartDraws(), 30);
    EXPECT_EQ(held(), afterFirstVisits);
    const size_t chartBytes = screens.front()->chart->picture().byteCount();
    EXPECT_LE(afterFirstVisits, oneScreen + (screens.size() - 1) * chartBytes);
}

}  // namespace
