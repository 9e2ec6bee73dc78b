/*
 * Types into, drags and draws a 280 by 80 UITextView, and checks its scrolling, its focus and the
 * place of its lines and caret. The fixture makes the window and the view anew for each test, and
 * gestures go through the host in window coordinates. The alignment test works on rendered pixels,
 * comparing the dark columns found before and after the view takes focus.
 */
#include "UIKit/UITextView.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Placeholder : public UITextViewDelegate {
public:
    void textViewDidChange(UITextView& view) override
    {
        placeholderShown = view.text().empty();
        ++changes;
    }
    // Refuses any text that contains "#". In the typing test this leaves the line meant for it
    // empty, so two newlines follow each other.
    bool textViewShouldChangeTextInRange(UITextView&, NSRange, const std::string& text) override
    {
        return text.find('#') == std::string::npos;
    }
    bool placeholderShown = true;
    int changes = 0;
};

class UITextViewTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        view = std::make_shared<UITextView>(Rect{20, 40, 280, 80});
        view->setFont(UIFont::named("Helvetica", 15));
        view->layer().setBorderWidth(1.5);
        window->addSubview(view);
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextView> view;
};

TEST_F(UITextViewTest, TypingManyLinesScrollsToTheCaretAndADragScrollsBack)
{
    Placeholder delegate;
    view->setDelegate(&delegate);
    host.tap({160, 80});
    ASSERT_TRUE(view->isFirstResponder());
    host.typeText("13800138000,\n13900139000,\n13700137000,\n13600136000,\n#\n13500135000,");
    EXPECT_EQ(
        view->text(), "13800138000,\n13900139000,\n13700137000,\n13600136000,\n\n13500135000,");
    EXPECT_FALSE(delegate.placeholderShown);
    EXPECT_GT(view->contentOffset(), 0);
    // The furthest the text can scroll: its height less the height of the view.
    EXPECT_NEAR(view->contentOffset(), view->contentHeight() - view->bounds().height, 1);
    saveScreenshotForReview("textview-scrolled");
    // 240 points is three times the view's height, and the offset must still stop at 0.
    host.drag({160, 60}, {160, 300});
    EXPECT_EQ(view->contentOffset(), 0);
    EXPECT_TRUE(view->isFirstResponder());
}

TEST_F(UITextViewTest, ReadOnlyUnscrollableTextTakesNoFocusAndStays)
{
    view->setEditable(false);
    view->setScrollEnabled(false);
    view->setText("提示:\n推荐好友，可增加您的积分。\n第三行\n第四行\n第五行");
    // An upward drag, which would move the text if scrolling were on.
    host.drag({160, 100}, {160, 40});
    host.tap({160, 80});
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_EQ(view->contentOffset(), 0);
}

// Each line sits where the alignment puts it between the insets, and the caret of an editable
// view follows: at the end of a centred or right-aligned line, not at its left.
TEST_F(UITextViewTest, LinesAndTheCaretFollowTheAlignment)
{
    struct Case {
        TextAlignment alignment;
        // Read only for the centred case, where it is (20 + 300) / 2 = 160.
        double textMiddle;  // in the window
    };
    // The view spans x 20 to 300; its text 28 to 292.
    const Case cases[] = {
        {TextAlignment::Left, 0}, {TextAlignment::Center, 160}, {TextAlignment::Right, 0}};
    // The columns are searched from the view's own left edge, where a border could be taken for
    // text.
    view->layer().setBorderWidth(0);
    for (const Case& c : cases) {
        view->setTextAlignment(c.alignment);
        view->setText("客服电话");
        const Surface& screen = host.render();
        SavePictureOnFailure keep(screen);
        // Measured before the tap, so these edges belong to the text alone and the caret can be
        // judged against them.
        const auto [left, right] = darkColumns(screen, 20, 44, 300, 64);
        ASSERT_GE(left, 0) << int(c.alignment);
        if (c.alignment == TextAlignment::Left)
            EXPECT_NEAR(left, 28, 2);
        else if (c.alignment == TextAlignment::Right)
            EXPECT_NEAR(right, 291, 2);
        else
            EXPECT_NEAR((left + right) / 2.0, c.textMiddle, 2);

        host.tap({160, 80});
        ASSERT_TRUE(view->isFirstResponder());
        const Surface& editing = host.render();
        const auto [caretLeft, caretRight] = darkColumns(editing, 20, 44, 300, 64);
        EXPECT_NEAR(caretRight, right + 2, 3) << "the caret ends the line";
        EXPECT_EQ(caretLeft, left);
        // Gives focus up so that the next case's first picture has no caret in it.
        view->resignFirstResponder();
    }
}

}  // namespace
