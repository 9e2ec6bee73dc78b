#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WebPageScreen.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"

#include <memory>
#include <string>
#include <vector>

// A drawn view that counts how often its data was cleared.
class CountingView : public ViewBase {
public:
    CountingView()
        : ViewBase({0, 0, 10, 10}, nullptr)
    {
    }
    void clearViewData() override { ++cleared; }
    int cleared = 0;
};

// A screen that notes the configuration the screen manager gave it.
class RecordingScreen : public ViewBaseController {
public:
    void setListType(int32_t v) override { calls.push_back("list:" + std::to_string(v)); }
    void setMenuType(int32_t v) override { calls.push_back("menu:" + std::to_string(v)); }
    void setResetStatusType(int32_t v) override { calls.push_back("reset:" + std::to_string(v)); }
    void setNType(int32_t v) override { calls.push_back("n:" + std::to_string(v)); }
    void setViewType(int32_t v) override { calls.push_back("view:" + std::to_string(v)); }
    void setSettingType(int32_t v) override { calls.push_back("setting:" + std::to_string(v)); }
    void loadViewDataStatus() override { calls.push_back("reload"); }
    std::vector<std::shared_ptr<UIView>> getShowViews() override { return {chart}; }

    std::vector<std::string> calls;
    std::shared_ptr<CountingView> chart = std::make_shared<CountingView>();
};

// The application delegate's navigation controller, which screens are pushed on.
class NavigationHost : public UIApplicationDelegate {
public:
    UINavigationController* navigationController() const override { return nav.get(); }
    void applicationWillTerminate(UIApplication&) override { ++terminations; }
    std::shared_ptr<UINavigationController> nav;
    int terminations = 0;
};

// A web page screen that notes the addresses it was asked to load.
class RecordingWebPage : public RecordingScreen, public WebPageScreen {
public:
    void loadUrl(const std::string& address) override { loaded.push_back(address); }
    std::string convertGuessURL() const override { return "?u=neo&m=&p=ab12"; }

    std::vector<std::string> loaded;
};
