/*
 * Checks where a 320-point-wide navigation bar puts its title view and side items, and what its
 * back button says. Each test fills a navigation item, hands it to the bar with setItems and calls
 * layoutIfNeeded before it reads any frame. The title tests measure the drawn text rather than the
 * label, because the label starts out as wide as the bar and its frame alone says little about
 * overlap.
 */
#include "UIKit/UINavigationBar.h"

#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double kBarWidth = 320;

class UINavigationBarTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        bar = std::make_shared<UINavigationBar>(Rect{0, 0, kBarWidth, UINavigationBar::kHeight});
    }

    // A screen's title label as the screens make it: as wide as the bar, text centred.
    static std::shared_ptr<UILabel> titleLabel(const std::string& text)
    {
        auto label = std::make_shared<UILabel>(Rect{0, 0, kBarWidth, UINavigationBar::kHeight});
        label->setText(text);
        label->setFont(UIFont::boldSystem(19));
        label->setTextAlignment(TextAlignment::Center);
        label->setAdjustsFontSizeToFitWidth(true);
        label->setMinimumFontSize(14);
        return label;
    }

    // A bare view of a known width stands for the button, so the expected positions depend on that
    // width alone and not on a title's font.
    static std::shared_ptr<UIBarButtonItem> sideItem(double width)
    {
        return std::make_shared<UIBarButtonItem>(std::make_shared<UIView>(Rect{0, 0, width, 30}));
    }

    std::shared_ptr<UINavigationBar> bar;
};

// Where the title's text is drawn: the label's box narrowed to the text, centred in it.
Rect textSpan(const UILabel& label)
{
    const Rect box = label.frame();
    // Text wider than the label counts as filling it, since the label then shrinks its font to
    // fit. A text 80 wide in a box from 0 to 320 spans 120 to 200.
    const double width = std::min(box.width, label.sizeThatFits(box.size()).width);
    return {box.x + (box.width - width) / 2, box.y, width, box.height};
}

TEST_F(UINavigationBarTest, TitleTextStaysClearOfTheSideItems)
{
    struct Case {
        const char* what;
        double left;  // width of the left item, 0 for none
        double right;
        std::string title;
        bool centred;  // the text keeps the bar's middle
    };
    const Case cases[] = {
        {"short title between two buttons", 45, 45, "鸿岳期货", true},
        {"no side items", 0, 0, "鸿岳期货", true},
        {"greeting on the left", 180, 45, "鸿岳期货", false},
        {"long title beside the back button", 65, 45, "稳健成长混合 160105", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = std::make_shared<UINavigationItem>();
        auto label = titleLabel(c.title);
        item->setTitleView(label);
        // A width of 0 leaves the item unset, so the bar is tested with no item there, not with an
        // empty one.
        if (c.left > 0)
            item->setLeftBarButtonItem(sideItem(c.left));
        if (c.right > 0)
            item->setRightBarButtonItem(sideItem(c.right));
        bar->setItems({item});
        bar->layoutIfNeeded();

        // A frame is given in its superview's coordinates, so the text can be held against the
        // bar's middle only while the bar itself holds the label.
        ASSERT_EQ(label->superview(), bar.get());
        const Rect text = textSpan(*label);
        if (c.left > 0) {
            EXPECT_GE(text.x, item->leftBarButtonItem()->view()->frame().maxX());
        }
        if (c.right > 0) {
            EXPECT_LE(text.maxX(), item->rightBarButtonItem()->view()->frame().x);
        }
        if (c.centred) {
            EXPECT_NEAR(text.x + text.width / 2, kBarWidth / 2, 0.5);
        } else {
            // Both uncentred cases have the wider item on the left (180 or 65 against 45), so the
            // text can only give way to the right.
            EXPECT_GT(text.x + text.width / 2, kBarWidth / 2);
        }
    }
}

// A search field made as wide as the screen as the left item ends a margin short of what
// stands to its right; a narrower left item keeps its width.
TEST_F(UINavigationBarTest, LeftViewEndsShortOfTheRightItemAndTheEdge)
{
    struct Case {
        const char* what;
        double left;
        double right;  // 0 for none
        double end;    // where the left view ends
    };
    // The left view starts 5 in from the edge. The expected ends come to 265, 315 and 70.
    const Case cases[] = {
        {"screen-wide field beside a button", kBarWidth, 45, kBarWidth - 5 - 45 - 5},
        {"screen-wide field alone", kBarWidth, 0, kBarWidth - 5},
        {"button beside a button", 65, 45, 5 + 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = std::make_shared<UINavigationItem>();
        item->setLeftBarButtonItem(sideItem(c.left));
        if (c.right > 0)
            item->setRightBarButtonItem(sideItem(c.right));
        bar->setItems({item});
        bar->layoutIfNeeded();
        EXPECT_EQ(item->leftBarButtonItem()->view()->frame().maxX(), c.end);
    }
}

// Centred in the bar, a view 100 wide would start at 110, under a left item 180 wide. It has to
// move right, and unlike a label it may not be narrowed to make room.
TEST_F(UINavigationBarTest, TitleViewThatIsNoLabelKeepsItsWidth)
{
    auto item = std::make_shared<UINavigationItem>();
    auto segments = std::make_shared<UIView>(Rect{0, 0, 100, 30});
    item->setTitleView(segments);
    item->setLeftBarButtonItem(sideItem(180));
    bar->setItems({item});
    bar->layoutIfNeeded();

    EXPECT_EQ(segments->frame().width, 100);
    EXPECT_GE(segments->frame().x, item->leftBarButtonItem()->view()->frame().maxX());
}

TEST_F(UINavigationBarTest, BackButtonUnderAnUntitledScreenReadsInTheProgramsLanguage)
{
    // The last item is the one shown and the first is the one to go back to. The first has no
    // title to lend the button, so the bar's own word is used.
    bar->setItems({std::make_shared<UINavigationItem>(), std::make_shared<UINavigationItem>("B")});
    bar->layoutIfNeeded();

    ASSERT_NE(bar->backButton(), nullptr);
    EXPECT_EQ(bar->backButton()->currentTitle(), "返回");
}

}  // namespace
