#pragma once

#include "Foundation/NotificationCenter.h"

// The keyboard and application notifications every screen hears, as hooks (empty here). A
// screen's constructor routes them with observeScreenNotifications(this); its destructor ends
// them, with whatever else it observes, by NotificationCenter::removeObserver(this).
class ScreenNotificationHooks {
public:
    virtual ~ScreenNotificationHooks() = default;

    virtual void showCloseKeyBoard(const Notification&) {}
    virtual void hideCloseKeyBoard(const Notification&) {}
    virtual void didBecomeActive(const Notification&) {}
    virtual void willResignActive(const Notification&) {}

protected:
    // The observer is the screen's own address, the key it removes its observations by.
    void observeScreenNotifications(const void* observer);
};
