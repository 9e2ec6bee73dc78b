#pragma once

// A test of a toolkit widget shown in a 320 x 480 key window on the manual-clock main loop,
// with a fresh engine (drawn views register with it) and touches injected by a headless host.

#include "Host/HeadlessHost.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

#include <memory>

class WidgetTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setBackgroundColor({0.2f, 0.3f, 0.45f, 1});
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        window.reset();
        UIApplication::sharedApplication().reset();
        EngineTest::TearDown();
    }
    // Lays out and draws what changed, as the next frame would.
    void render() { host.render(); }
    static RunLoop& loop() { return RunLoop::main(); }
    void tapCentre(const UIView& view)
    {
        const Rect f = view.convertRect(view.bounds(), nullptr);
        host.tap({f.x + f.width / 2, f.y + f.height / 2});
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
};
