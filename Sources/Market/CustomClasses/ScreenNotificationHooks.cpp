/*
 * Routes four system notifications to virtual hooks, so a subclass's override runs on delivery.
 * The callbacks capture this, so the observations must be removed under the same observer key
 * before the object is gone.
 */
#include "Market/CustomClasses/ScreenNotificationHooks.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyboard.h"

void ScreenNotificationHooks::observeScreenNotifications(const void* observer)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(observer, UIKeyboardDidShowNotification,
        [this](const Notification& n) { showCloseKeyBoard(n); });
    center.addObserver(observer, UIKeyboardWillHideNotification,
        [this](const Notification& n) { hideCloseKeyBoard(n); });
    center.addObserver(observer, UIApplicationDidBecomeActiveNotification,
        [this](const Notification& n) { didBecomeActive(n); });
    center.addObserver(observer, UIApplicationWillResignActiveNotification,
        [this](const Notification& n) { willResignActive(n); });
}
