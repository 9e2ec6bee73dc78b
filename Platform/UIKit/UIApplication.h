#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIApplicationDelegate;
class UIWindow;

// The numbers are the ones screens compare orientations with.
enum class UIInterfaceOrientation {
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4
};

inline bool isLandscape(UIInterfaceOrientation orientation)
{
    return orientation == UIInterfaceOrientation::LandscapeLeft ||
        orientation == UIInterfaceOrientation::LandscapeRight;
}

enum class UIApplicationState { Active, Inactive, Background };

inline constexpr const char* UIApplicationDidFinishLaunchingNotification =
    "UIApplicationDidFinishLaunchingNotification";
inline constexpr const char* UIApplicationDidBecomeActiveNotification =
    "UIApplicationDidBecomeActiveNotification";
inline constexpr const char* UIApplicationWillResignActiveNotification =
    "UIApplicationWillResignActiveNotification";
inline constexpr const char* UIApplicationDidEnterBackgroundNotification =
    "UIApplicationDidEnterBackgroundNotification";
inline constexpr const char* UIApplicationWillEnterForegroundNotification =
    "UIApplicationWillEnterForegroundNotification";
inline constexpr const char* UIApplicationWillTerminateNotification =
    "UIApplicationWillTerminateNotification";
inline constexpr const char* UIApplicationDidReceiveMemoryWarningNotification =
    "UIApplicationDidReceiveMemoryWarningNotification";
inline constexpr const char* UIApplicationDidChangeStatusBarOrientationNotification =
    "UIApplicationDidChangeStatusBarOrientationNotification";

// The running application: its delegate, its key window, the status bar and orientation, and
// the life events the host reports. Each event reaches the delegate first, then the default
// notification centre (sender: the application). Main thread only.
class UIApplication {
public:
    using URLHandler = std::function<bool(const std::string& url)>;

    static UIApplication& sharedApplication();

    UIApplicationDelegate* delegate() const { return delegate_; }
    void setDelegate(UIApplicationDelegate* delegate) { delegate_ = delegate; }
    // Not owned: the application's delegate keeps its window.
    UIWindow* keyWindow() const;
    void setKeyWindow(const std::shared_ptr<UIWindow>& window);
    UIApplicationState applicationState() const { return state_; }

    // Life events, as the host reports them. Going to the background resigns first when active;
    // coming back to the foreground enters the foreground and then becomes active.
    void finishLaunching();
    void becomeActive();
    void resignActive();
    void enterBackground();
    void enterForeground();
    void terminate();
    void receiveMemoryWarning();

    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);
    int statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(int style) { statusBarStyle_ = style; }
    UIInterfaceOrientation statusBarOrientation() const { return orientation_; }
    // Turns the screen: the key window takes the new screen bounds and the change is announced.
    void setStatusBarOrientation(UIInterfaceOrientation orientation, bool animated = false);
    // The device turned: the screen shown (the key window's root, its navigation stack's
    // visible screen) may refuse; otherwise it hears willRotate and the interface turns.
    // Answers whether the interface turned.
    bool deviceDidRotate(UIInterfaceOrientation orientation);
    static constexpr double kRotationSeconds = 0.3;
    bool isNetworkActivityIndicatorVisible() const { return networkActivityIndicatorVisible_; }
    void setNetworkActivityIndicatorVisible(bool visible)
    {
        networkActivityIndicatorVisible_ = visible;
    }
    bool isIdleTimerDisabled() const { return idleTimerDisabled_; }
    void setIdleTimerDisabled(bool disabled) { idleTimerDisabled_ = disabled; }

    // Every address asked for is recorded; a handler (the window host's) then opens it.
    // Without one, opening counts as done.
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }
    void setURLHandler(URLHandler handler) { urlHandler_ = std::move(handler); }

    // Back to the state of a fresh start (tests and hosts starting anew).
    void reset();

private:
    UIApplication() = default;
    void tell(void (UIApplicationDelegate::*event)(UIApplication&), const char* name);

    UIApplicationDelegate* delegate_ = nullptr;
    std::weak_ptr<UIWindow> keyWindow_;
    UIApplicationState state_ = UIApplicationState::Inactive;
    UIInterfaceOrientation orientation_ = UIInterfaceOrientation::Portrait;
    bool statusBarHidden_ = false;
    int statusBarStyle_ = 0;
    bool networkActivityIndicatorVisible_ = false;
    bool idleTimerDisabled_ = false;
    std::vector<std::string> openedURLs_;
    URLHandler urlHandler_;
};
