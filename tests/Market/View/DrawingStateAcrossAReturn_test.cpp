// The views whose drawing or layout changes what their screen set: each is drawn, the screen
// sets it, and it leaves the window and comes back (another screen was shown over it). It must
// come back as it left, on screen and in its state.

#include "Market/CustomClasses/CustomToolBar.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/ScrollTextView.h"
#include "Market/CustomClasses/ToolBarFixtures.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/View/PanKouDetailView.h"
#include "Market/View/PanKouView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stock at 10.50 against a close of 10.00, with two ticks.
void holdStockAndTicks()
{
    // With median 2 the held prices are whole hundredths: newprice 1050 stands for 10.50 and
    // lastclose 1000 for 10.00.
    DataEngine& engine = DataEngine::Instance();
    auto security = std::make_shared<SecurityStatic>();
    security->type = 1;
    security->median = 2;
    security->unit = 100;
    security->lastclose = 1000;
    HeldSecurity::holdStatic(engine, security);
    auto quote = std::make_shared<Stkdynamic>();
    quote->newprice = 1050;
    quote->lastclose = 1000;
    quote->high = 1060;
    quote->low = 990;
    quote->vol = 1000;
    HeldSecurity::holdQuote(engine, quote);
    auto& ticks = EngineInternals::ticks(engine).mintradelistex;
    // The engine is one shared instance and two cases of the test below fill it, so the list is
    // emptied first; otherwise the second filling would leave four ticks instead of two.
    ticks.clear();
    for (int i = 0; i < 2; ++i) {
        auto tick = std::make_shared<SecurityMinDataItem>();
        // The list runs from the newest tick back: 1459 at 1050 with volume 10, then 1458 at 1049
        // with volume 11.
        tick->dtime = 1459 - i;
        tick->price = uint32_t(1050 - i);
        tick->volume = 10 + i;
        ticks.push_back(tick);
    }
}

// Gives the test a copy of the whole screen to compare before and after the return, and a tap
// aimed at a view wherever its layout put it.
class DrawingStateAcrossAReturnTest : public DrawnViewTest {
protected:
    std::vector<Surface::Pixel> screenPixels()
    {
        // Takes the surface as the last render left it, so the test renders before each call. The
        // pixels are copied row by row, which keeps the first picture while later renders draw
        // over the surface.
        const Surface& surface = host.surface();
        std::vector<Surface::Pixel> pixels;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x) {
                pixels.push_back(surface.pixel(x, y));
            }
        }
        return pixels;
    }
    void tapCentre(const UIView& view)
    {
        // Converting to a null view gives window coordinates, which the host's taps use. The frame
        // has to be laid out by then, so the tool bar case renders before it taps.
        const Rect f = view.convertRect(view.bounds(), nullptr);
        host.tap({f.x + f.width / 2, f.y + f.height / 2});
    }
};

TEST_F(DrawingStateAcrossAReturnTest, EachViewComesBackAsItLeft)
{
    // One view under test. An empty kept means that the state has no getter checked here and the
    // comparison of pixels alone decides.
    struct Case {
        const char* name;
        // Shows the view, lets it draw, then sets what the screen sets.
        std::function<std::shared_ptr<UIView>()> show;
        // What the screen set, still set.
        std::function<bool(const UIView&)> kept;
    };
    const Case cases[] = {
        {"the quote bar's price arrow, which its drawing hides",
            [this] {
                auto bar = std::make_shared<MinuteInfoBarEx>(Rect{0, 20, 320, 45}, nullptr);
                window->addSubview(bar);
                // The first drawing has to be over before the arrow is set, since that drawing
                // hides it; set earlier, the arrow would be gone before the view ever left the
                // window.
                host.render();
                bar->setPriceBGImage(UIImage::imageNamed("BG_UP_H45.png"));
                bar->showPriceArrow(PriceArrow::Up);
                return bar;
            },
            [](const UIView& view) {
                return !static_cast<const MinuteInfoBarEx&>(view).arrowView().isHidden();
            }},
        {"the ticker's message colour and place, which its drawing resets to white at 0",
            [this] {
                auto ticker = std::make_shared<ScrollTextView>(Rect{0, 348, 320, 28}, nullptr);
                window->addSubview(ticker);
                host.render();
                // The colour FF0000 is what the check below reads as {1, 0, 0, 1}. Neither it nor
                // the label's x of 5 can be mistaken for the white at 0 that the drawing resets
                // to.
                const std::string document =
                    "<wml><tlt t=\"0\" s=\"0\" c=\"FF0000\">上证指数最新3036.09点</tlt></wml>";
                ticker->parseXMLData(
                    {reinterpret_cast<const uint8_t*>(document.data()), document.size()});
                ticker->setDataInfo();
                return ticker;
            },
            [](const UIView& view) {
                const UILabel& label = static_cast<const ScrollTextView&>(view).label();
                return label.textColor() == UIColor{1, 0, 0, 1} && label.frame().x == 5;
            }},
        {"the quote panel emptied for the next security, which its drawing forgets",
            [this] {
                holdStockAndTicks();
                auto panel = std::make_shared<PanKouView>(Rect{0, 20, 320, 220}, nullptr);
                window->addSubview(panel);
                panel->responseDynamic(nullptr);
                host.render();
                // Emptied only after a drawing with the held stock, so a panel that filled itself
                // again on its return would differ from the picture taken before it left.
                panel->reset();
                return panel;
            },
            nullptr},
        {"the tick list emptied for the next security, which its drawing forgets",
            [this] {
                holdStockAndTicks();
                auto list = std::make_shared<PanKouDetailView>(Rect{0, 20, 160, 100}, nullptr);
                window->addSubview(list);
                host.render();
                list->reset();
                return list;
            },
            nullptr},
        {"the tool bar's group the user opened, which its layout closes",
            [this] {
                auto bar = std::make_shared<CustomToolBar>(Rect{0, 400, 320, 35}, nullptr);
                describeGroups(*bar, chartToolBarGroups());
                window->addSubview(bar);
                host.render();
                // The group's button has its place only after the render above has laid the bar
                // out.
                tapCentre(*bar->groupButton(2));
                // Runs the main loop through the opening time, so the group's container has
                // reached its open place, x 120, when it is checked and the picture is taken.
                RunLoop::main().advance(CustomToolBar::kOpenSeconds);
                return bar;
            },
            [](const UIView& view) {
                return static_cast<const CustomToolBar&>(view).groupContainer(2)->frame().x == 120;
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This pointer keeps the view alive while it is out of the window, so the same object
        // comes back with the state it had.
        const std::shared_ptr<UIView> view = c.show();
        host.render();
        // The state must survive an ordinary render before the return can be judged. A failure
        // here ends the whole test, so the cases after it do not run.
        ASSERT_TRUE(!c.kept || c.kept(*view));
        const std::vector<Surface::Pixel> shown = screenPixels();

        // The render without the view makes the absence a real frame; removing and adding it with
        // no render between would not show the other screen's turn.
        view->removeFromSuperview();
        host.render();
        window->addSubview(view);
        host.render();
        EXPECT_TRUE(!c.kept || c.kept(*view));
        // The whole screen is compared, so a single differing pixel fails the case.
        EXPECT_TRUE(screenPixels() == shown) << "the screen changed";
        // Taken out again so that the next case's view is not drawn together with this one.
        view->removeFromSuperview();
    }
}

}  // namespace
