#pragma once

// A test of drawn views shown in a key window over a fresh engine, on the manual-clock main
// loop: the views draw as they would on screen, and touches come through the headless host.

#include "Foundation/NotificationCenter.h"
#include "Graphics/RecordingContext.h"
#include "Host/HeadlessHost.h"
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

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
};
