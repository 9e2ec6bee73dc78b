#pragma once

class UIApplication;
class UINavigationController;

// What the application tells its delegate about its life. Every method does nothing unless
// overridden.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;

    virtual void applicationDidFinishLaunching(UIApplication&) {}
    virtual void applicationDidBecomeActive(UIApplication&) {}
    virtual void applicationWillResignActive(UIApplication&) {}
    virtual void applicationDidEnterBackground(UIApplication&) {}
    virtual void applicationWillEnterForeground(UIApplication&) {}
    virtual void applicationWillTerminate(UIApplication&) {}
    virtual void applicationDidReceiveMemoryWarning(UIApplication&) {}

    // The navigation controller the application's screens are pushed on, when it keeps one.
    virtual UINavigationController* navigationController() const { return nullptr; }
};
