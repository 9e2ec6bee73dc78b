// A view whose drawing changes state draws at its first display, after setNeedsDisplay and
// after a size change, and at no other time: back in the window or back in sight it shows the
// picture it kept, as a drawing at another time would undo what its screen set since. Any other
// view gives its picture up out of the window. A view shown during a turn of the run loop draws
// at the end of that turn, before the next task sees it.

#include "Foundation/RunLoop.h"
#include "Graphics/GraphicsContext.h"
#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const Color kInk{0.8f, 0.2f, 0.4f, 1};
const Surface::Pixel kInkPixel{204, 51, 102, 255};

class CountedView : public UIView {
public:
    using UIView::UIView;
    int draws = 0;
    void drawRect(const Rect& rect) override
    {
        ++draws;
        GraphicsContext::current()->setFillColor(kInk);
        GraphicsContext::current()->fillRect(rect);
    }
};

// Stands for a view whose drawing changes state.
class StatefulCountedView : public CountedView {
public:
    using CountedView::CountedView;

protected:
    bool drawingChangesState() const override { return true; }
};

// A page scroller under the status bar, three pages wide; the view on the first page.
struct Stage {
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<UIScrollView> pages = std::make_shared<UIScrollView>(Rect{0, 20, 320, 200});
    std::shared_ptr<CountedView> view =
        std::make_shared<StatefulCountedView>(Rect{10, 10, 300, 180});

    Stage()
    {
        pages->setContentSize({960, 200});
        pages->addSubview(view);
        window->addSubview(pages);
        window->makeKeyAndVisible();
    }
};

class WhenViewsDrawTest : public UIKitTest {
protected:
    HeadlessHost host{::testing::TempDir()};
};

TEST_F(WhenViewsDrawTest, OnlyAFirstDisplayARedrawRequestOrANewSizeDraws)
{
    struct Case {
        const char* name;
        std::function<void(Stage&, HeadlessHost&)> change;
        int draws;
    };
    const Case cases[] = {
        {"left the window and came back",
            [](Stage& s, HeadlessHost& host) {
                s.view->removeFromSuperview();
                host.render();
                s.pages->addSubview(s.view);
            },
            0},
        {"its screen left the window and came back",
            [](Stage& s, HeadlessHost& host) {
                s.pages->removeFromSuperview();
                host.render();
                s.window->addSubview(s.pages);
            },
            0},
        {"scrolled out of sight and back",
            [](Stage& s, HeadlessHost& host) {
                s.pages->setContentOffset({640, 0});
                host.render();
                s.pages->setContentOffset({0, 0});
            },
            0},
        {"hidden and shown",
            [](Stage& s, HeadlessHost& host) {
                s.view->setHidden(true);
                host.render();
                s.view->setHidden(false);
            },
            0},
        {"moved",
            [](Stage& s, HeadlessHost&) {
                s.view->setCenter({170, 110});
            },
            0},
        {"asked to redraw", [](Stage& s, HeadlessHost&) { s.view->setNeedsDisplay(); }, 1},
        {"asked to redraw out of the window",
            [](Stage& s, HeadlessHost& host) {
                s.view->removeFromSuperview();
                s.view->setNeedsDisplay();
                host.render();
                s.pages->addSubview(s.view);
            },
            1},
        {"given a new size",
            [](Stage& s, HeadlessHost&) {
                s.view->setFrame({10, 10, 280, 180});
            },
            1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        host.render();
        ASSERT_EQ(stage.view->draws, 1);
        c.change(stage, host);
        host.render();
        EXPECT_EQ(stage.view->draws, 1 + c.draws);
        const Surface::Pixel shown = host.surface().pixel(100, 100);
        EXPECT_EQ(shown, kInkPixel);
    }
}

// Out of the window a view whose drawing changes nothing gives its picture up and draws again
// when it comes back.
TEST_F(WhenViewsDrawTest, AViewWhoseDrawingChangesNothingDrawsAgainBackInTheWindow)
{
    Stage stage;
    auto plain = std::make_shared<CountedView>(Rect{0, 300, 100, 40});
    stage.window->addSubview(plain);
    host.render();
    ASSERT_EQ(plain->draws, 1);
    plain->removeFromSuperview();
    EXPECT_EQ(plain->picture().byteCount(), 0u);
    stage.window->addSubview(plain);
    host.render();
    EXPECT_EQ(plain->draws, 2);
    EXPECT_EQ(host.surface().pixel(50, 320), kInkPixel);
}

// A view put in the window, or shown in it, by a task of the run loop has drawn before the next
// task runs, with no frame between: a later task setting what its drawing resets then keeps it.
TEST_F(WhenViewsDrawTest, AViewShownDuringATurnDrawsBeforeTheNextTaskRuns)
{
    using Step = std::function<void(Stage&, const std::shared_ptr<CountedView>&)>;
    struct Case {
        const char* name;
        Step before;  // outside the turn, followed by a frame
        Step show;    // in the turn
    };
    const Case cases[] = {
        {"put in the window", [](Stage&, const std::shared_ptr<CountedView>&) {},
            [](Stage& s, const std::shared_ptr<CountedView>& view) { s.window->addSubview(view); }},
        {"shown in the window",
            [](Stage& s, const std::shared_ptr<CountedView>& view) {
                view->setHidden(true);
                s.window->addSubview(view);
            },
            [](Stage&, const std::shared_ptr<CountedView>& view) { view->setHidden(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage;
        auto shown = std::make_shared<StatefulCountedView>(Rect{0, 300, 100, 40});
        c.before(stage, shown);
        host.render();
        ASSERT_EQ(shown->draws, 0);
        int drawsSeenNext = -1;
        RunLoop::main().post([&] { c.show(stage, shown); });
        RunLoop::main().post([&] { drawsSeenNext = shown->draws; });
        RunLoop::main().runPending();
        EXPECT_EQ(drawsSeenNext, 1);
        host.render();
        EXPECT_EQ(shown->draws, 1);
        EXPECT_EQ(host.surface().pixel(50, 320), kInkPixel);
    }
}

// A view first shown out of sight (a page of a scroller not turned to) draws at once, as it
// would in sight, and not again when it comes into sight.
TEST_F(WhenViewsDrawTest, AViewFirstShownOutOfSightDrawsThenAndNotWhenItComesIntoSight)
{
    Stage stage;
    auto lastPage = std::make_shared<CountedView>(Rect{650, 10, 300, 180});
    stage.pages->addSubview(lastPage);
    host.render();
    EXPECT_EQ(lastPage->draws, 1);
    stage.pages->setContentOffset({640, 0});
    host.render();
    EXPECT_EQ(lastPage->draws, 1);
    EXPECT_EQ(host.surface().pixel(100, 100), kInkPixel);
}

// A view whose drawing changes state and that drew nothing gives up its pixels when it leaves
// the window, and draws a part into fresh ones later; one that drew keeps its pixels.
class InkedLater : public UIView {
public:
    using UIView::UIView;
    bool inked = false;
    void drawRect(const Rect& rect) override
    {
        if (inked) {
            GraphicsContext::current()->setFillColor(kInk);
            GraphicsContext::current()->fillRect(rect);
        }
    }

protected:
    bool drawsPartsAlike() const override { return true; }
    bool drawingChangesState() const override { return true; }
};

TEST_F(WhenViewsDrawTest, OutOfTheWindowOnlyBlankPicturesGiveUpTheirPixels)
{
    Stage stage;
    auto later = std::make_shared<InkedLater>(Rect{0, 300, 100, 40});
    later->setBackgroundColor({0.2f, 0.2f, 0.2f, 1});
    stage.window->addSubview(later);
    host.render();
    ASSERT_GT(later->picture().byteCount(), 0u);
    const size_t drawnBytes = stage.view->picture().byteCount();

    later->removeFromSuperview();
    stage.pages->removeFromSuperview();
    EXPECT_EQ(later->picture().byteCount(), 0u);
    EXPECT_EQ(stage.view->picture().byteCount(), drawnBytes);

    stage.window->addSubview(later);
    stage.window->addSubview(stage.pages);
    later->inked = true;
    later->setNeedsDisplayInRect({0, 0, 50, 40});
    host.render();
    EXPECT_EQ(host.surface().pixel(25, 320), kInkPixel);
    EXPECT_EQ(host.surface().pixel(75, 320), (Surface::Pixel{51, 51, 51, 255}));
    EXPECT_EQ(host.surface().pixel(100, 100), kInkPixel);
    EXPECT_EQ(stage.view->draws, 1);
}

}  // namespace
