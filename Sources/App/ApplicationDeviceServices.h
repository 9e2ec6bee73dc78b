#pragma once

#include "Market/DataProvider/EngineDeviceServices.h"
#include "UIKit/UIApplication.h"

// The engine's device services, carried out by the shared application (the host shows the
// activity indicator in the status bar).
class ApplicationDeviceServices : public EngineDeviceServices {
public:
    void setIdleTimerDisabled(bool disabled) override
    {
        application().setIdleTimerDisabled(disabled);
    }
    bool isNetworkActivityShown() const override
    {
        return application().isNetworkActivityIndicatorVisible();
    }
    void setNetworkActivityShown(bool shown) override
    {
        application().setNetworkActivityIndicatorVisible(shown);
    }

private:
    static UIApplication& application() { return UIApplication::sharedApplication(); }
};
