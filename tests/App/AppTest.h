#pragma once

#include "App/ApplicationUnderTest.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/OfflineEngineTest.h"

#include <memory>
#include <vector>

// The application over an offline engine on the manual clock: what the start-up sends stays in
// the engine's queue.
class AppTest : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        // Before the screen manager is made the screens' memory is the run's detached
        // navigator's: each case starts from a new installation's.
        ScreenNavigator::active().memory() = ScreenMemory{};
        app = std::make_unique<ApplicationUnderTest>();
        delegate = &app->delegate();
    }
    void TearDown() override
    {
        app.reset();
        OfflineEngineTest::TearDown();
    }

    static void launch() { UIApplication::sharedApplication().finishLaunching(); }
    static void becomeActive() { UIApplication::sharedApplication().becomeActive(); }

    std::unique_ptr<ApplicationUnderTest> app;
    Orv_IphoneAppDelegate* delegate = nullptr;
};
