/*
 * Checks the grid's row and column records as plain objects, then the page indicator, which needs
 * the UIKit fixture because it is a real view.
 */
#include "Market/CustomClasses/GridRecords.h"
#include "Market/CustomClasses/ListViewAnimation.h"

#include "support/UIKitTest.h"

#include <gtest/gtest.h>

namespace {

TEST(GridRecords, RowsHaveACellPerColumnAndCopiesShareThem)
{
    EXPECT_TRUE(ITEM_ROW(0).m_items.empty());
    // A negative count yields an empty row just as zero does.
    EXPECT_TRUE(ITEM_ROW(-2).m_items.empty());
    ITEM_ROW row(3);
    ASSERT_EQ(row.m_items.size(), 3u);
    EXPECT_EQ(row.cell(3), nullptr);
    EXPECT_EQ(row.cell(-1), nullptr);
    row.code = "SH600000";
    row.pid = 4;
    row.rowId = 9;
    row.bInfoMine = true;
    const auto copy = row.copy();
    EXPECT_EQ(copy->code, "SH600000");
    EXPECT_EQ(copy->pid, 4);
    // The copy takes code and pid but starts afresh on rowId and bInfoMine: 9 becomes 0, true
    // becomes false.
    EXPECT_EQ(copy->rowId, 0);
    EXPECT_FALSE(copy->bInfoMine);
    // Row and copy point at the same cell objects, so a title written through one shows in the
    // other.
    copy->m_items[1]->m_title = "10.05";
    EXPECT_EQ(row.cell(1)->m_title, "10.05");
}

TEST(GridRecords, AnUnmarkedColumnReadsAsTheSortColumn)
{
    const FIELD field;
    EXPECT_TRUE(field.isSortColumn());
    EXPECT_TRUE(field.isSortable());
    EXPECT_EQ(field.index, 0);
}

class PageIndicatorTest : public UIKitTest {};

TEST_F(PageIndicatorTest, ThePageCountVariantNamesHowManyRowsCome)
{
    ListViewAnimation indicator({0, 0, 320, 44});
    // True picks the pull-down wording for earlier rows, false the pull-up wording for later ones.
    indicator.endRefreshAction(true, 5);
    EXPECT_EQ(indicator.topLine().text(), "");
    EXPECT_EQ(indicator.bottomLine().text(), "下拉查看前5条数据");
    indicator.endRefreshAction(false, 12);
    EXPECT_EQ(indicator.bottomLine().text(), "上拉查看后12条数据");
    indicator.startRefreshAction(false, 12);
    EXPECT_TRUE(indicator.isLoading());
    EXPECT_TRUE(indicator.arrow().isHidden());
    EXPECT_EQ(indicator.bottomLine().text(), "正在下载数据...");
    indicator.resetAnimateView();
    EXPECT_FALSE(indicator.isLoading());
}

TEST_F(PageIndicatorTest, LinesKeepTheirLeftAndBottomEdgesWhenResized)
{
    ListViewAnimation indicator({0, 0, 320, 44});
    const Rect before = indicator.bottomLine().frame();
    // Only a size is given, so y must shift by the change in height to hold the bottom edge.
    indicator.setBottomLabelFrameSize({100, 10});
    const Rect after = indicator.bottomLine().frame();
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.maxY(), before.maxY());
    EXPECT_EQ(after.size(), (Size{100, 10}));
}

}  // namespace
