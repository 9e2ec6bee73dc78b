#include "Market/ViewController/ScreenChrome.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/ViewController/RecordingScreen.h"
#include "UIKit/UIBarButtonItem.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UISegmentedControl.h"
#include "UIKit/UIToolbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A screen whose chrome is the one it is given, on a root view below the bars.
class DescribedScreen : public RecordingScreen {
public:
    explicit DescribedScreen(ScreenChrome chrome)
        : chrome_(std::move(chrome))
    {
    }
    void loadSelfView() override
    {
        setView(std::make_shared<UIView>(Rect{0, 0, 320, 416}));
        foot = addScreenChrome(*this, chrome_);
    }
    void btnAction(UIControl& sender) override
    {
        calls.push_back("button:" + std::to_string(sender.tag()));
    }
    const std::shared_ptr<UIToolbar>& toolbar() const { return toolbar2; }

    FootIndexStrip foot;

private:
    ScreenChrome chrome_;
};

std::string rightButtonTitle(DescribedScreen& screen)
{
    const std::shared_ptr<UIBarButtonItem>& item = screen.navigationItem().rightBarButtonItem();
    if (item == nullptr)
        return "(none)";
    const auto* segment = dynamic_cast<const UISegmentedControl*>(item->customView().get());
    return segment != nullptr ? segment->titleForSegmentAtIndex(0) : "(other)";
}

std::ptrdiff_t placeAmongSubviews(const UIView& parent, const UIView* child)
{
    const auto& views = parent.subviews();
    return std::find_if(views.begin(), views.end(), [child](const std::shared_ptr<UIView>& view) {
        return view.get() == child;
    }) - views.begin();
}

class ScreenChromeTest : public DrawnViewTest {
protected:
    void TearDown() override
    {
        UIApplication::sharedApplication().setStatusBarOrientation(
            UIInterfaceOrientation::Portrait);
        DrawnViewTest::TearDown();
    }
};

// Each part the description names stands in its place on the upright 320 x 480 screen, whichever
// way the screen is turned when it is built; the menu hides behind the tool bar and shows on the
// index strip, as tall as its rows. Parts not named are not made.
TEST_F(ScreenChromeTest, BuildsTheNamedPartsInTheirUprightPlaces)
{
    const ScreenChrome listScreen{.toolbar = ScreenChrome::Toolbar::AtFoot,
        .strip = ScreenChrome::Strip::AtFoot,
        .menu = ViewBaseController::standardMenu(),
        .rightButton = ScreenChrome::RightButton::Search};
    const ScreenChrome twoRowMenuAlone{
        .menu = FunctionMenuItems{2, 4, {{"a", "a.png"}, {"b", "b.png"}}}};
    const ScreenChrome toolbarMenuAndSave{.toolbar = ScreenChrome::Toolbar::AtFoot,
        .menu = ViewBaseController::standardMenu(),
        .rightButton = ScreenChrome::RightButton::Save};
    struct Case {
        const char* name;
        const ScreenChrome* chrome;
        UIInterfaceOrientation builtIn;
        std::optional<Rect> toolbar, strip, menu;
        double menuShownY;
        std::string rightButton;
    };
    const Case cases[] = {
        {"list screen", &listScreen, UIInterfaceOrientation::Portrait, Rect{0, 376, 320, 40},
            Rect{0, 349, 320, 27}, Rect{0, 445, 320, 60}, 284, "查询"},
        {"menu of two rows alone", &twoRowMenuAlone, UIInterfaceOrientation::Portrait, std::nullopt,
            std::nullopt, Rect{0, 445, 320, 120}, 224, "(none)"},
        {"built turned", &toolbarMenuAndSave, UIInterfaceOrientation::LandscapeRight,
            Rect{0, 376, 320, 40}, std::nullopt, Rect{0, 445, 320, 60}, 284, "保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIApplication::sharedApplication().setStatusBarOrientation(c.builtIn);
        const auto described = std::make_shared<DescribedScreen>(*c.chrome);
        DescribedScreen& screen = *described;
        const UIView& root = *screen.view();
        UIApplication::sharedApplication().setStatusBarOrientation(
            UIInterfaceOrientation::Portrait);

        ASSERT_EQ(screen.toolbar() != nullptr, c.toolbar.has_value());
        if (c.toolbar) {
            EXPECT_EQ(screen.toolbar()->frame(), *c.toolbar);
            EXPECT_EQ(screen.toolbar()->items().size(), 5u);
        }
        ASSERT_EQ(screen.foot.strip.view != nullptr, c.strip.has_value());
        if (c.strip) {
            EXPECT_EQ(screen.foot.strip.view->frame(), *c.strip);
            EXPECT_EQ(screen.foot.ticker->frame(), IndexStrip::tickerFrame(c.strip->y, 320));
            EXPECT_EQ(screen.foot.ticker->superview(), &root);
        }
        ASSERT_EQ(screen.functionMenu() != nullptr, c.menu.has_value());
        if (c.menu) {
            const CustomMenuView& menu = *screen.functionMenu();
            EXPECT_EQ(menu.frame(), *c.menu);
            EXPECT_EQ(menu.menuShowPos().y, c.menuShownY);
            if (c.toolbar) {
                EXPECT_EQ(placeAmongSubviews(root, &menu) + 1,
                    placeAmongSubviews(root, screen.toolbar().get()));
            }
        }
        EXPECT_EQ(rightButtonTitle(screen), c.rightButton);
    }
}

// Both strip buttons reach the screen's btnAction, told apart by their tags.
TEST_F(ScreenChromeTest, TheStripButtonsReachTheScreensAction)
{
    const auto screen = std::make_shared<DescribedScreen>(ScreenChrome{
        .toolbar = ScreenChrome::Toolbar::AtFoot, .strip = ScreenChrome::Strip::AtFoot});
    screen->view();
    screen->foot.strip.information->sendActionsForControlEvents(UIControlEventTouchUpInside);
    screen->foot.strip.refresh->sendActionsForControlEvents(UIControlEventTouchUpInside);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"button:1", "button:0"}));
}

}  // namespace
