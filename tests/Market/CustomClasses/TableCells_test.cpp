/*
 * Checks three table cells on their own, without a table: button taps and their delegate, label
 * fonts and order, and the line breaks that place a description inside four lines. Taps go
 * straight to a key window as a began and an ended touch, so a cell needs a frame and a layout
 * pass first. The padding cases follow one rule, breaks = 4 - lines taken - 1 and none below zero,
 * with breaks already in the text counted as lines.
 */
#include "Market/CustomClasses/ImageLabelCell.h"
#include "Market/CustomClasses/customerLabelCell.h"
#include "Market/CustomClasses/hasDetailLabelCell.h"

#include "Graphics/TextLayout.h"
#include "UIKit/UIWindow.h"
#include "Util/Util.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class ButtonTaps : public customerLabelCellBtnOperation {
public:
    std::vector<int> rightTags;
    int leftTaps = 0;
    void cellLeftBtnClick(UIButton&) override { ++leftTaps; }
    void cellRightBtnClick(UIButton& button) override { rightTags.push_back(button.tag()); }
};

class TableCellsTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->makeKeyAndVisible();
    }
    void tap(Point at)
    {
        // Both phases carry the same finger and the same point, which makes the pair one tap.
        for (const UITouchPhase phase : {UITouchPhase::Began, UITouchPhase::Ended}) {
            const UIWindow::Finger finger{0, at, phase};
            window->sendTouches({&finger, 1});
        }
    }
    // A cell in the window with its button shown at (250, 5, 40, 30), tagged with row 7.
    std::shared_ptr<customerLabelCell> cellWithButton()
    {
        auto cell = std::make_shared<customerLabelCell>("result");
        cell->setFrame({0, 0, 320, 44});
        cell->setRightBtnFrame({250, 5, 40, 30});
        cell->setRightBtnTag(7);
        cell->setHiddenRightBtn(false);
        window->addSubview(cell);
        // Lays the button out now, since the taps look for it by its frame and no render comes
        // before them.
        cell->layoutIfNeeded();
        return cell;
    }
    static int lineCount(const std::string& text)
    {
        return int(std::count(text.begin(), text.end(), '\n'));
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(Rect{0, 0, 320, 480});
};

TEST_F(TableCellsTest, ButtonTapReachesTheDelegateWithTheRowInItsTag)
{
    auto cell = cellWithButton();
    ButtonTaps taps;
    cell->attach(&taps);
    // Inside the button, which covers x 250 to 290 and y 5 to 35.
    tap({270, 20});
    EXPECT_EQ(taps.rightTags, std::vector<int>{7});
    EXPECT_EQ(taps.leftTaps, 0);
}

TEST_F(TableCellsTest, ButtonTapWithoutDelegateOrAfterItWentDoesNothing)
{
    auto cell = cellWithButton();
    tap({270, 20});
    {
        // Destroyed at the closing brace while the cell is still attached to it, so the next tap
        // has to find no delegate.
        ButtonTaps gone;
        cell->attach(&gone);
    }
    tap({270, 20});
    // There is no state to compare; getting here without a fault is the check.
    SUCCEED();
}

TEST_F(TableCellsTest, HiddenButtonTakesNoTap)
{
    auto cell = cellWithButton();
    ButtonTaps taps;
    cell->attach(&taps);
    cell->setHiddenRightBtn(true);
    tap({270, 20});
    EXPECT_TRUE(taps.rightTags.empty());
}

TEST_F(TableCellsTest, RightTextIsRightAlignedWhateverWasSetBefore)
{
    customerLabelCell cell("result");
    // Set first so that setRightLabelText has something to override.
    cell.setRightTextAlignment(TextAlignment::Left);
    cell.setRightLabelText("600036");
    EXPECT_EQ(cell.rightLabel().textAlignment(), TextAlignment::Right);
    EXPECT_EQ(cell.rightLabel().text(), "600036");
}

TEST_F(TableCellsTest, LabelsStartClearWithTheirFontsInTheContentView)
{
    hasDetailLabelCell detail("Cell1");
    EXPECT_EQ(detail.subjectLabel().font(), UIFont::boldSystem(19));
    EXPECT_EQ(detail.detailLabel().font(), UIFont::system(14));
    EXPECT_EQ(detail.subjectLabel().backgroundColor(), UIColor::clear());
    EXPECT_EQ(detail.subjectLabel().superview(), detail.contentView());

    customerLabelCell customer("result");
    // Over the platform cell's own parts, in the order left, right, memo, button.
    const auto& parts = customer.contentView()->subviews();
    ASSERT_GE(parts.size(), 4u);
    // Counted from the end, because the platform cell's own subviews come first and their number
    // is not fixed here.
    const size_t first = parts.size() - 4;
    EXPECT_EQ(parts[first].get(), &customer.leftLabel());
    EXPECT_EQ(parts[first + 1].get(), &customer.rightLabel());
    EXPECT_EQ(parts[first + 2].get(), &customer.rightMemo());
    EXPECT_EQ(parts[first + 3].get(), &customer.rightButton());
    EXPECT_EQ(customer.rightMemo().font(), UIFont::boldSystem(13));
    EXPECT_TRUE(customer.rightButton().isHidden());
}

TEST_F(TableCellsTest, OneLineDescriptionIsPaddedToTheTopOfItsFourLines)
{
    ImageLabelCell cell("menu");
    cell.setLabelText("沪深行情");
    // One line of four: (4 - 1) lines of room, one less break than that.
    EXPECT_EQ(cell.descriptionLabel().text(), "沪深行情\n\n");
    EXPECT_EQ(cell.descriptionLabel().frame().origin(), (Point{90, 10}));
}

// A description wider than its column runs on over the next line, and is padded for two lines.
TEST_F(TableCellsTest, LongDescriptionWrapsOntoTheNextLine)
{
    ImageLabelCell cell("menu");
    const std::string examples = "上证指数、深证成数、中小板指、上证B股、深证B指...";
    cell.setLabelText(examples);
    // Two lines are taken, so 4 - 2 - 1 = 1 break is added.
    EXPECT_EQ(cell.descriptionLabel().text(), examples + "\n");
}

TEST_F(TableCellsTest, FullDescriptionIsNotPadded)
{
    ImageLabelCell cell("menu");
    const std::string full = "一\n二\n三\n四";
    cell.setLabelText(full);
    // All four lines are taken, so nothing is added.
    EXPECT_EQ(cell.descriptionLabel().text(), full);
}

TEST_F(TableCellsTest, AlignmentPadsAnEmptyDescriptionBeforeOrAroundIt)
{
    struct Case {
        DescriptionAlignment alignment;
        std::string expected;
    };
    // An empty text still counts as one line, which gives 2 breaks. With no text between them,
    // breaks before and after look the same, so Top and Bottom match; Middle adds 2 on each side,
    // 4 in all.
    const Case cases[] = {
        {DescriptionAlignment::Top, "\n\n"},
        {DescriptionAlignment::Bottom, "\n\n"},
        {DescriptionAlignment::Middle, "\n\n\n\n"},
    };
    for (const Case& c : cases) {
        ImageLabelCell cell("menu");
        cell.setVerticalAlignment(c.alignment);
        EXPECT_EQ(cell.descriptionLabel().text(), c.expected) << int(c.alignment);
    }
}

TEST_F(TableCellsTest, AlignmentCountsBreaksAddedBefore)
{
    ImageLabelCell cell("menu");
    // This call already appends two breaks.
    cell.setLabelText("一");
    cell.setVerticalAlignment(DescriptionAlignment::Bottom);
    // Three lines of four are taken now: no room for another break.
    EXPECT_EQ(cell.descriptionLabel().text(), "一\n\n");
}

}  // namespace
