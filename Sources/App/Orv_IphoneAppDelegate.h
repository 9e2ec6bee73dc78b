#pragma once

#include "App/ApplicationDeviceServices.h"
#include "App/EngineAlertViews.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/StartupDelegate.h"
#include "UIKit/UIApplicationDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DataEngine;
class MainBGView;
class UIActivityIndicatorView;
class UIImageView;
class UINavigationController;
class UIView;
class UIViewController;
class UIWindow;

// The application: its window and navigation controller, the welcome view with the start-up
// progress that covers the screen until the start-up data has come, and the answers to the
// application's life events. The start-up step (progFlag) rises as MainBGView hears the
// start-up answers; a 0.1 s progress tick ends the start-up once it passes 9.
class Orv_IphoneAppDelegate : public UIApplicationDelegate, public StartupDelegate {
public:
    Orv_IphoneAppDelegate();
    ~Orv_IphoneAppDelegate() override;
    Orv_IphoneAppDelegate(const Orv_IphoneAppDelegate&) = delete;
    Orv_IphoneAppDelegate& operator=(const Orv_IphoneAppDelegate&) = delete;

    void applicationDidFinishLaunching(UIApplication& application) override;
    void applicationDidBecomeActive(UIApplication& application) override;
    void applicationWillResignActive(UIApplication& application) override;
    void applicationDidEnterBackground(UIApplication& application) override;
    void applicationWillEnterForeground(UIApplication& application) override;
    // Gives up the network and ends the run loop; the caller of the loop tears down.
    void applicationWillTerminate(UIApplication& application) override;
    void applicationDidReceiveMemoryWarning(UIApplication& application) override;
    UINavigationController* navigationController() const override { return NavController.get(); }

    bool bInit() const override { return bInit_; }
    int32_t progFlag() const override { return progFlag_; }
    void setProgFlag(int32_t step) override { progFlag_ = step; }
    // Sends the start-up group from the step on; nothing once the start-up has ended.
    void requestInitInfoAgain(int32_t step) override;

    // Raises the step while the start-up runs (a lower value changes nothing); 10 and above
    // mean the start-up data has come.
    void raiseProgFlag(int32_t step);
    void progressRun();
    void setProgressStatus(float step);
    void showHomeView();
    void showDelayShowInfo();
    // Whether the welcome view has gone (the start page is showing).
    bool isWelcomeRemoved() const;
    // Whether the termination steps have run: the program is to end.
    bool hasTerminated() const { return terminated_; }

    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UINavigationController> NavController;
    std::vector<std::string> alertTipInfo;  // the interface text as [title, body]
    bool bAnnouncement = false;

private:
    void buildWelcomeView();
    static void sendStartupLogin(DataEngine& engine);
    void endStartup();

    std::shared_ptr<UIActivityIndicatorView> activityView;
    std::shared_ptr<UIView> welcomeV;
    std::shared_ptr<MainBGView> underView;
    std::shared_ptr<UIImageView> progressLine;
    std::shared_ptr<UIImageView> progressPoint;
    TimerRef progTimer;
    EngineAlertViews alertViews_;
    ApplicationDeviceServices deviceServices_;
    int32_t progFlag_ = 0;
    bool bInit_ = false;
    bool terminated_ = false;
    LifetimeToken lifetime_;
};

// After the run loop has returned: the alerts and the screens let go of the engine before it
// goes, and the network thread ends first.
void tearDownApplication();
