#include "UIKit/UIApplication.h"

#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "UIKit/UIApplicationDelegate.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

UIApplication& UIApplication::sharedApplication() {
    static UIApplication application;
    return application;
}

UIWindow* UIApplication::keyWindow() const {
    return keyWindow_.lock().get();
}

void UIApplication::setKeyWindow(const std::shared_ptr<UIWindow>& window) {
    keyWindow_ = window;
}

void UIApplication::post(const char* name) {
    NotificationCenter::defaultCenter().post(name, this);
}

void UIApplication::finishLaunching() {
    if (delegate_ != nullptr) {
        delegate_->applicationDidFinishLaunching(*this);
    }
    post(UIApplicationDidFinishLaunchingNotification);
}

void UIApplication::becomeActive() {
    if (state_ == UIApplicationState::Active) {
        return;
    }
    state_ = UIApplicationState::Active;
    if (delegate_ != nullptr) {
        delegate_->applicationDidBecomeActive(*this);
    }
    post(UIApplicationDidBecomeActiveNotification);
}

// Fingers still down are cancelled: the application no longer takes touches.
void UIApplication::resignActive() {
    if (state_ != UIApplicationState::Active) {
        return;
    }
    state_ = UIApplicationState::Inactive;
    if (UIWindow* window = keyWindow()) {
        window->cancelAllTouches();
    }
    if (delegate_ != nullptr) {
        delegate_->applicationWillResignActive(*this);
    }
    post(UIApplicationWillResignActiveNotification);
}

void UIApplication::enterBackground() {
    if (state_ == UIApplicationState::Background) {
        return;
    }
    resignActive();
    state_ = UIApplicationState::Background;
    if (delegate_ != nullptr) {
        delegate_->applicationDidEnterBackground(*this);
    }
    post(UIApplicationDidEnterBackgroundNotification);
}

void UIApplication::enterForeground() {
    if (state_ != UIApplicationState::Background) {
        return;
    }
    state_ = UIApplicationState::Inactive;
    if (delegate_ != nullptr) {
        delegate_->applicationWillEnterForeground(*this);
    }
    post(UIApplicationWillEnterForegroundNotification);
    becomeActive();
}

void UIApplication::terminate() {
    if (delegate_ != nullptr) {
        delegate_->applicationWillTerminate(*this);
    }
    post(UIApplicationWillTerminateNotification);
}

void UIApplication::receiveMemoryWarning() {
    if (delegate_ != nullptr) {
        delegate_->applicationDidReceiveMemoryWarning(*this);
    }
    post(UIApplicationDidReceiveMemoryWarningNotification);
}

void UIApplication::setStatusBarHidden(bool hidden, bool) {
    if (statusBarHidden_ == hidden) {
        return;
    }
    statusBarHidden_ = hidden;
    if (UIWindow* window = keyWindow()) {
        window->setNeedsComposite();
    }
}

void UIApplication::setStatusBarOrientation(UIInterfaceOrientation orientation, bool) {
    if (orientation_ == orientation) {
        return;
    }
    orientation_ = orientation;
    if (UIWindow* window = keyWindow()) {
        window->setFrame(UIScreen::mainScreen().bounds());
    }
    post(UIApplicationDidChangeStatusBarOrientationNotification);
}

bool UIApplication::openURL(const std::string& url) {
    hylog("openURL: %s", url.c_str());
    openedURLs_.push_back(url);
    return urlHandler_ == nullptr || urlHandler_(url);
}

void UIApplication::reset() {
    *this = UIApplication();
}
