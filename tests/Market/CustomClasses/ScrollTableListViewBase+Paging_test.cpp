#include "Market/CustomClasses/GridTest.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

// Pages of 20 rows of 40 points: the rows end at 800, the strip shows 425, so the rows rest at
// most 375 down; a pull past the bottom edge by 44 goes beyond 419.
class GridPagingTest : public GridTest {
protected:
    void showPage(int pos, int rows, int total)
    {
        grid->answer(0, 1, 0, pos, rows, total);
        settle();
    }
    // A pull up from the rows resting at the bottom, by the finger's distance (the rows follow
    // at half its pace past the edge).
    void pullUpFromBottom(double distance)
    {
        UIScrollView& rows = grid->outerScroller();
        rows.setContentOffset({0, rows.maximumContentOffset().y});
        drag({160, 440}, {160, 440 - distance}, 8);
    }
    void pullDownFromTop(double distance) { drag({160, 80}, {160, 80 + distance}, 8); }
    // Lets the release motion run out.
    void rest()
    {
        for (int i = 0; i < 300; ++i) {
            RunLoop::main().advance(kFrame);
        }
    }
};

TEST_F(GridPagingTest, IndicatorsNameTheNeighbouringPages)
{
    struct Case {
        int pos, total;
        const char* top;
        const char* bottom;
    };
    const Case cases[] = {
        {0, 100, "查看 81~100条(共 100条)", "查看 21~40条(共 100条)"},
        {40, 47, "查看 21~40条(共 47条)", "查看 1~20条(共 47条)"},
        {0, 47, "查看 41~47条(共 47条)", "查看 21~40条(共 47条)"},
    };
    for (const Case& c : cases) {
        showPage(c.pos, std::min(20, c.total - c.pos), c.total);
        EXPECT_FALSE(grid->topIndicator().isHidden());
        EXPECT_EQ(grid->topIndicator().bottomLine().text(), c.top) << c.pos << "/" << c.total;
        EXPECT_EQ(grid->bottomIndicator().bottomLine().text(), c.bottom) << c.pos << "/" << c.total;
        EXPECT_EQ(grid->topIndicator().topLine().text(), "下拉可翻到上一页...");
        EXPECT_EQ(grid->bottomIndicator().topLine().text(), "上拉可翻到下一页...");
    }
}

TEST_F(GridPagingTest, APullPastTheBottomLoadsTheNextPage)
{
    showPage(0, 20, 100);
    pullUpFromBottom(150);
    ASSERT_EQ(grid->requests.size(), 1u);
    EXPECT_EQ(grid->requests[0], (ListRequest{0, 1, 0, 20, 20}));
    EXPECT_EQ(grid->flipState(), int(FlipPage::LoadingNext));
    EXPECT_TRUE(grid->bottomIndicator().isLoading());
    EXPECT_EQ(grid->bottomIndicator().topLine().text(), "正在下载数据...");
    rest();
    // Held past the edge while the page loads, so the indicator stays in view.
    EXPECT_EQ(grid->outerScroller().contentOffset().y, 800 + 44 - 425);
    saveScreenshotForReview("grid-next-page-loading");

    // The page arrives: back at the top, the indicators name its neighbours.
    showPage(20, 20, 100);
    EXPECT_EQ(grid->outerScroller().contentOffset().y, 0);
    EXPECT_EQ(grid->flipState(), int(FlipPage::Idle));
    EXPECT_FALSE(grid->bottomIndicator().isLoading());
    EXPECT_EQ(grid->bottomIndicator().bottomLine().text(), "查看 41~60条(共 100条)");
    // And the rows move under the next drag at once.
    drag({160, 300}, {160, 200}, 6);
    EXPECT_GT(grid->outerScroller().contentOffset().y, 0);
}

TEST_F(GridPagingTest, APullPastTheTopLoadsThePreviousPageWrappingToTheLast)
{
    struct Case {
        int pos, total, pageSize;
        int asked;
    };
    const Case cases[] = {{0, 100, 20, 80}, {40, 47, 20, 20}, {0, 47, 20, 40}};
    for (const Case& c : cases) {
        grid->requests.clear();
        showPage(c.pos, std::min(20, c.total - c.pos), c.total);
        pullDownFromTop(150);
        ASSERT_EQ(grid->requests.size(), 1u) << c.pos << "/" << c.total;
        EXPECT_EQ(grid->requests[0].pos, c.asked) << c.pos << "/" << c.total;
        EXPECT_EQ(grid->requests[0].num, c.pageSize);
        EXPECT_EQ(grid->flipState(), int(FlipPage::LoadingPrevious));
        rest();
        EXPECT_EQ(grid->outerScroller().contentOffset().y, -44);
    }
}

TEST_F(GridPagingTest, ShortPullsAndSinglePagesSendNothing)
{
    showPage(0, 20, 100);
    // 70 points of finger: about 30 past the edge.
    pullUpFromBottom(70);
    EXPECT_TRUE(grid->requests.empty());
    EXPECT_EQ(grid->flipState(), int(FlipPage::Idle));
    rest();
    EXPECT_EQ(grid->bottomIndicator().topLine().text(), "上拉可翻到下一页...");
    EXPECT_EQ(grid->bottomIndicator().arrow().transform(), CGAffineTransform());

    showPage(0, 20, 20);
    EXPECT_TRUE(grid->topIndicator().isHidden());
    EXPECT_TRUE(grid->bottomIndicator().isHidden());
    pullUpFromBottom(150);
    pullDownFromTop(150);
    EXPECT_TRUE(grid->requests.empty());
    EXPECT_EQ(grid->flipState(), int(FlipPage::Idle));
}

TEST_F(GridPagingTest, TheLastShortPageWrapsToTheFirst)
{
    showPage(40, 7, 47);
    // Seven rows still scroll: the content is a row taller than the strip.
    EXPECT_GT(grid->outerScroller().contentSize().height, 425);
    pullUpFromBottom(150);
    ASSERT_EQ(grid->requests.size(), 1u);
    EXPECT_EQ(grid->requests[0].pos, 0);
}

TEST_F(GridPagingTest, ArrowTurnsOverOncePulledFarEnough)
{
    showPage(0, 20, 100);
    UIScrollView& rows = grid->outerScroller();
    rows.setContentOffset({0, rows.maximumContentOffset().y});
    host.touchDown({160, 440});
    for (int step = 1; step <= 8; ++step) {
        RunLoop::main().advance(kFrame);
        host.touchMove({160, 440 - 150.0 * step / 8});
    }
    EXPECT_EQ(grid->bottomIndicator().topLine().text(), "松开立即刷新数据...");
    EXPECT_NE(grid->bottomIndicator().arrow().transform(), CGAffineTransform());
    saveScreenshotForReview("grid-pulled-past-bottom");
    host.touchUp({160, 290});
}

}  // namespace
