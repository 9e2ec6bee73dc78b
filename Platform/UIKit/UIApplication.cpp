/*
 * Keeps the application's state and passes its changes on, first to the delegate and then to
 * notification observers. Activity moves between active, inactive and background, and repeated
 * requests for the current state send nothing. Changes to the status bar or orientation are stored
 * first, then the key window and its root view are refitted. A device turn asks the screen on show
 * before it goes the same way.
 */
#include "UIKit/UIApplication.h"

#include "Foundation/NotificationCenter.h"
#include "Graphics/DrawingHeap.h"
#include "Graphics/PixelBlocks.h"
#include "Graphics/ScaledPictures.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

namespace {

// The root screen's view covers what the status bar leaves, as the bar hides, shows or turns.
void fitRootView(UIWindow* window)
{
    UIViewController* root = window != nullptr ? window->rootViewController() : nullptr;
    // A view not yet loaded is left alone, so that refitting does not load it early.
    if (root != nullptr && root->isViewLoaded()) {
        root->view()->setFrame(UIScreen::mainScreen().applicationFrame());
    }
}

// A navigation controller names its own visible screen; for any other root, a modal screen over it
// comes first.
UIViewController* shownScreen(UIWindow* window)
{
    UIViewController* root = window != nullptr ? window->rootViewController() : nullptr;
    if (root == nullptr) {
        return nullptr;
    }
    if (auto* navigation = dynamic_cast<UINavigationController*>(root)) {
        return navigation->visibleViewController();
    }
    return root->modalViewController() != nullptr ? root->modalViewController() : root;
}

}  // namespace

UIApplication& UIApplication::sharedApplication()
{
    static UIApplication application;
    return application;
}

// The application holds the window only weakly: its owner must keep it alive, and once it is gone
// this returns null.
UIWindow* UIApplication::keyWindow() const
{
    return keyWindow_.lock().get();
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window)
{
    keyWindow_ = window;
}

// The delegate hears an event before the observers do.
void UIApplication::tell(void (UIApplicationDelegate::*event)(UIApplication&), const char* name)
{
    if (delegate_ != nullptr) {
        (delegate_->*event)(*this);
    }
    NotificationCenter::defaultCenter().post(name, this);
}

void UIApplication::finishLaunching()
{
    tell(&UIApplicationDelegate::applicationDidFinishLaunching,
        UIApplicationDidFinishLaunchingNotification);
}

void UIApplication::becomeActive()
{
    if (state_ == UIApplicationState::Active) {
        return;
    }
    state_ = UIApplicationState::Active;
    tell(&UIApplicationDelegate::applicationDidBecomeActive,
        UIApplicationDidBecomeActiveNotification);
}

// Fingers still down are cancelled: the application no longer takes touches.
void UIApplication::resignActive()
{
    if (state_ != UIApplicationState::Active) {
        return;
    }
    // Set before touches are cancelled and the delegate is called, so both already see the
    // inactive state.
    state_ = UIApplicationState::Inactive;
    if (UIWindow* window = keyWindow()) {
        window->cancelAllTouches();
    }
    tell(&UIApplicationDelegate::applicationWillResignActive,
        UIApplicationWillResignActiveNotification);
}

void UIApplication::enterBackground()
{
    if (state_ == UIApplicationState::Background) {
        return;
    }
    // From active this sends the resign event before the background one. From inactive it returns
    // at once and only the background event goes out.
    resignActive();
    state_ = UIApplicationState::Background;
    tell(&UIApplicationDelegate::applicationDidEnterBackground,
        UIApplicationDidEnterBackgroundNotification);
}

void UIApplication::enterForeground()
{
    if (state_ != UIApplicationState::Background) {
        return;
    }
    // Passes through inactive, so becoming active below is a real change and sends its own event
    // after the foreground one.
    state_ = UIApplicationState::Inactive;
    tell(&UIApplicationDelegate::applicationWillEnterForeground,
        UIApplicationWillEnterForegroundNotification);
    becomeActive();
}

void UIApplication::terminate()
{
    tell(&UIApplicationDelegate::applicationWillTerminate, UIApplicationWillTerminateNotification);
}

// The memory kept for the next screen's pictures and drawing goes first.
void UIApplication::receiveMemoryWarning()
{
    // Idle memory is released before the delegate and observers are told.
    PixelBlocks::releaseIdle();
    DrawingHeap::releaseIdle();
    ScaledPictures::releaseIdle();
    tell(&UIApplicationDelegate::applicationDidReceiveMemoryWarning,
        UIApplicationDidReceiveMemoryWarningNotification);
}

void UIApplication::setStatusBarHidden(bool hidden, bool)
{
    if (statusBarHidden_ == hidden) {
        return;
    }
    statusBarHidden_ = hidden;
    if (UIWindow* window = keyWindow()) {
        fitRootView(window);
        window->setNeedsComposite();
    }
}

void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation, bool)
{
    if (orientation_ == orientation) {
        return;
    }
    orientation_ = orientation;
    if (UIWindow* window = keyWindow()) {
        // The window takes the turned screen's bounds before the root view is fitted within them.
        // With no key window, the notification is still posted.
        window->setFrame(UIScreen::mainScreen().bounds());
        fitRootView(window);
    }
    NotificationCenter::defaultCenter().post(
        UIApplicationDidChangeStatusBarOrientationNotification, this);
}

bool UIApplication::deviceDidRotate(UIInterfaceOrientation orientation)
{
    if (orientation_ == orientation) {
        return true;
    }
    UIViewController* screen = shownScreen(keyWindow());
    if (screen != nullptr) {
        // A refusal returns false with nothing changed. With no screen to ask, the turn goes
        // ahead.
        if (!screen->shouldAutorotateToInterfaceOrientation(orientation)) {
            return false;
        }
        // Called while the stored orientation is still the old one, so the screen can compare the
        // two.
        screen->willRotateToInterfaceOrientation(orientation, kRotationSeconds);
    }
    setStatusBarOrientation(orientation);
    return true;
}

bool UIApplication::openURL(const std::string& url)
{
    // Recorded before the handler runs, so refused URLs are listed too. Without a handler every
    // URL counts as opened.
    openedURLs_.push_back(url);
    return urlHandler_ == nullptr || urlHandler_(url);
}

// Assigns a newly built application over the shared one, which keeps its address, so references to
// it stay valid.
void UIApplication::reset()
{
    *this = UIApplication();
}
