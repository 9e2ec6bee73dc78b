#include "Market/CustomClasses/ScrollListViewEx.h"

#include "Foundation/RunLoop.h"
#include "Graphics/RecordingContext.h"
#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UILabel.h"

#include <gtest/gtest.h>

namespace {

// The rows lie between a header line and a footer line, one row high each; the content is all
// of them, as wide as the rows or the view.
TEST(ScrollListViewEx, RowsLieBetweenTheHeaderAndTheFooter)
{
    RunLoop::main().reset(RunLoop::ClockKind::Manual);
    ScrollListViewEx list({0, 0, 320, 200});
    list.setRowSize({480, 30});
    list.setRowCount(5);
    EXPECT_EQ(list.contentSize(), (Size{480, 210}));
    EXPECT_EQ(list.headerLabel().frame(), (Rect{0, 0, 480, 30}));
    EXPECT_EQ(list.rowRect(0), (Rect{0, 30, 480, 30}));
    EXPECT_EQ(list.rowRect(4), (Rect{0, 150, 480, 30}));
    EXPECT_EQ(list.footerLabel().frame(), (Rect{0, 180, 480, 30}));
    // Each spinner at the right end of its line, within it.
    const Rect spinner = list.footerSpinner().frame();
    EXPECT_LE(spinner.maxX(), 480);
    EXPECT_GE(spinner.y, 180);
    EXPECT_LE(spinner.maxY(), 210);
    // Narrow rows in a wider view: the lines take the view's width; no rows, the two lines.
    list.setRowSize({100, 20});
    list.setRowCount(-3);
    EXPECT_EQ(list.contentSize(), (Size{320, 40}));
    EXPECT_EQ(list.footerLabel().frame(), (Rect{0, 20, 320, 20}));
}

// The spinners show only while a load runs at their end; the lines' texts are 14-point.
TEST(ScrollListViewEx, SpinnersShowWhileTheirEndLoads)
{
    RunLoop::main().reset(RunLoop::ClockKind::Manual);
    ScrollListViewEx list({0, 0, 320, 200});
    EXPECT_TRUE(list.headerSpinner().isHidden());
    EXPECT_TRUE(list.footerSpinner().isHidden());
    list.footerSpinner().startAnimating();
    EXPECT_FALSE(list.footerSpinner().isHidden());
    EXPECT_TRUE(list.headerSpinner().isHidden());
    list.footerSpinner().stopAnimating();
    EXPECT_TRUE(list.footerSpinner().isHidden());

    list.headerLabel().setText("下拉刷新");
    RecordingContext context;
    {
        GraphicsContext::Scope scope(context);
        list.headerLabel().drawRect(list.headerLabel().bounds());
    }
    const auto drawn = context.operations(RecordingContext::Kind::Text);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "下拉刷新");
    EXPECT_EQ(drawn[0].font.size(), ScrollListViewEx::kFontSize);
}

}  // namespace
