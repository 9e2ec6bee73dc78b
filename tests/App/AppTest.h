#pragma once

#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/Device.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"

#include <memory>
#include <vector>

// The application over an offline engine on the manual clock: what the start-up sends stays in
// the engine's queue. The screens and the delegate go before the engine.
class AppTest : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        NotificationCenter::defaultCenter().reset();
        Device::setDefaultRouteForTesting(true);
        UIApplication::sharedApplication().reset();
        delegate = std::make_unique<Orv_IphoneAppDelegate>();
        UIApplication::sharedApplication().setDelegate(delegate.get());
    }
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        UIApplication::sharedApplication().reset();
        delegate.reset();
        OrvViewControllerMgr::destroyInstance();
        Device::setDefaultRouteForTesting(std::nullopt);
        OfflineEngineTest::TearDown();
    }

    void launch() { UIApplication::sharedApplication().finishLaunching(); }
    void becomeActive() { UIApplication::sharedApplication().becomeActive(); }

    // The message types of the packets in each queued block, in order.
    std::vector<std::vector<int>> queuedTypes() const
    {
        std::vector<std::vector<int>> blocks;
        for (const Bytes& block : queued()) {
            std::vector<int> types;
            for (size_t at = 0; at + 7 <= block.size(); at += 7 + size_t(block[at + 5] | block[at + 6] << 8))
                types.push_back(block[at + 1] | block[at + 2] << 8);
            blocks.push_back(types);
        }
        return blocks;
    }

    std::unique_ptr<Orv_IphoneAppDelegate> delegate;
};
