#pragma once

#include "Foundation/PlistValue.h"
#include "UIKit/UIKeyboardLayout.h"
#include "UIKit/UIView.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";

// User info of the four notifications: rectangles and points as dictionaries of numbers
// (read them with UIKeyboard::rectFromUserInfo), the duration in seconds.
inline constexpr const char* UIKeyboardBoundsUserInfoKey = "UIKeyboardBoundsUserInfoKey";
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardCenterBeginUserInfoKey = "UIKeyboardCenterBeginUserInfoKey";
inline constexpr const char* UIKeyboardCenterEndUserInfoKey = "UIKeyboardCenterEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey =
    "UIKeyboardAnimationDurationUserInfoKey";

// The on-screen keyboard: slides up from the bottom of the window when a text view becomes the
// first responder and down when none is left, posting will-show, did-show, will-hide and
// did-hide around the slide. Its keys type into the first responder. Focus passing from one
// field to another within the same turn of the run loop keeps it up.
class UIKeyboard : public UIView {
public:
    static constexpr double kPortraitHeight = 240;
    static constexpr double kLandscapeHeight = 180;
    static constexpr double kSlideSeconds = 0.25;

    static UIKeyboard& shared();
    // Takes the keyboard off screen at once without notifications (a test or host starting anew).
    static void reset();

    // A text view began or ended editing in its window.
    void attach(UIView& client);
    void detach(UIView& client);

    bool isShown() const { return shown_; }
    UIKeyboardPage page() const { return page_; }
    const std::vector<UIKey>& keys() const { return keys_; }
    // The key with the label on the page shown, in window coordinates; empty when there is none.
    Rect frameOfKey(const std::string& label) const;

    static Rect rectFromUserInfo(const PlistValue& userInfo, const char* key);

    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

private:
    UIKeyboard();
    void show(UIWindow& window);
    void hideIfUnused();
    void post(const char* name, const Rect& begin, const Rect& end);
    Rect restingFrame(const UIWindow& window) const;
    void showPage(UIKeyboardPage page);
    int keyAt(Point point) const;
    void press(const UIKey& key);
    void drawKey(const UIKey& key, bool pressed) const;

    std::weak_ptr<UIView> client_;
    std::vector<UIKey> keys_;
    UIKeyboardPage page_ = UIKeyboardPage::Letters;
    UIReturnKeyType returnKey_ = UIReturnKeyType::Default;
    int pressed_ = -1;
    bool shifted_ = false;
    bool shown_ = false;
};
