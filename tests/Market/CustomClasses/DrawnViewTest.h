#pragma once

// A test of drawn views shown in a key window over a fresh engine, on the manual-clock main
// loop: the views draw as they would on screen, and touches come through the headless host.

#include "Foundation/NotificationCenter.h"
#include "Graphics/RecordingContext.h"
#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <memory>
#include <vector>

class DrawnViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Without a screen manager the screens' memory is the run's detached navigator's: each
        // case starts from a new installation's.
        ScreenNavigator::active().memory() = ScreenMemory{};
        NotificationCenter::defaultCenter().reset();
        UIApplication::sharedApplication().reset();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setBackgroundColor(UIColor::black());
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        UIApplication::sharedApplication().reset();
        NotificationCenter::defaultCenter().reset();
        EngineTest::TearDown();
    }

    // What the view draws of itself into its bounds, recorded.
    static RecordingContext record(UIView& view)
    {
        RecordingContext context;
        GraphicsContext::Scope scope(context);
        view.drawRect(view.bounds());
        return context;
    }
    static std::vector<RecordingContext::Operation> texts(const RecordingContext& context)
    {
        return context.operations(RecordingContext::Kind::Text);
    }

    // How many pixels of the area pass the test, as the ink of one colour in a band of rows.
    template <typename PixelTest>
    static int pixelsIn(const Surface& surface, const Rect& area, PixelTest test)
    {
        int found = 0;
        for (int y = int(area.y); y < int(area.maxY()); ++y) {
            for (int x = int(area.x); x < int(area.maxX()); ++x) {
                found += test(surface.pixel(x, y)) ? 1 : 0;
            }
        }
        return found;
    }
    static bool reddish(const Surface::Pixel& pixel)
    {
        return pixel.red > 150 && pixel.green < 100 && pixel.blue < 100;
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
};
