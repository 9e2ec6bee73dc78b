/*
 * Checks that a trade screen turns keyboard and application notifications into calls of its
 * virtual hooks for as long as it lives. A subclass logs a word per hook, and the notifications
 * are posted once while the screen exists and once after it is destroyed.
 */
#include "Trade/ViewController/WTViewBaseController.h"

#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyboard.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Writes to a log owned by the test, which must outlive the screen so it can still be read after
// the screen is gone.
class HookedTradeScreen : public WTViewBaseController {
public:
    explicit HookedTradeScreen(std::vector<std::string>& log)
        : log_(log)
    {
    }
    void keyboardWillShow(const Notification&) override { log_.push_back("will show"); }
    void showCloseKeyBoard(const Notification&) override { log_.push_back("shown"); }
    void hideCloseKeyBoard(const Notification&) override { log_.push_back("hidden"); }
    void didBecomeActive(const Notification&) override { log_.push_back("active"); }
    void willResignActive(const Notification&) override { log_.push_back("resigning"); }

private:
    std::vector<std::string>& log_;
};

// The posting order fixes the order of the expected log.
void postAll()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const char* name : {UIKeyboardWillShowNotification, UIKeyboardDidShowNotification,
             UIKeyboardWillHideNotification, UIApplicationDidBecomeActiveNotification,
             UIApplicationWillResignActiveNotification}) {
        center.post(name);
    }
}

}  // namespace

TEST(TradeScreenNotifications, ReachTheirHooksUntilTheScreenIsDestroyed)
{
    std::vector<std::string> log;
    auto screen = std::make_unique<HookedTradeScreen>(log);
    postAll();
    EXPECT_EQ(
        log, (std::vector<std::string>{"will show", "shown", "hidden", "active", "resigning"}));
    screen.reset();
    // Drop the earlier entries, so that anything logged now could only come from a hook still
    // registered for the destroyed screen.
    log.clear();
    postAll();
    EXPECT_TRUE(log.empty());
}
