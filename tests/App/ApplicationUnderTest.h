#pragma once

#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/Device.h"
#include "Foundation/NotificationCenter.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"

#include <memory>

// The shared application with a fresh delegate for one test; on its way out the alerts, the
// delegate and the screens go, all before the engine.
class ApplicationUnderTest {
public:
    ApplicationUnderTest()
    {
        NotificationCenter::defaultCenter().reset();
        Device::setDefaultRouteForTesting(true);
        UIApplication::sharedApplication().reset();
        UIApplication::sharedApplication().setDelegate(&delegate());
    }
    ~ApplicationUnderTest()
    {
        UIAlertView::dismissAllVisibleAlerts();
        UIApplication::sharedApplication().reset();
        delegate_.reset();
        OrvViewControllerMgr::destroyInstance();
        Device::setDefaultRouteForTesting(std::nullopt);
    }
    ApplicationUnderTest(const ApplicationUnderTest&) = delete;
    ApplicationUnderTest& operator=(const ApplicationUnderTest&) = delete;

    Orv_IphoneAppDelegate& delegate() { return *delegate_; }

private:
    std::unique_ptr<Orv_IphoneAppDelegate> delegate_ = std::make_unique<Orv_IphoneAppDelegate>();
};
