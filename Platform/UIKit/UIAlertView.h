#pragma once

#include "UIKit/PanelButtons.h"
#include "UIKit/UIAlertViewDelegate.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIButton;
class UILabel;

// A box with a title, a message and buttons, shown over the key window. Its first two
// subviews are the title and the message labels; the buttons follow, in button order. The
// cancel button, when there is one, is button 0.
//
// A shown alert is kept alive by the list of visible alerts (which a test reads to find and
// answer it) until it is dismissed; the window shows it above a dimmed backdrop that takes
// the touches meant for the screen beneath.
class UIAlertView : public UIView {
public:
    static constexpr double kWidth = 284;

    UIAlertView(const std::string& title, const std::string& message, UIAlertViewDelegate* delegate,
        const std::string& cancelButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});
    ~UIAlertView() override;

    // The alerts on screen, the newest last.
    static std::vector<std::shared_ptr<UIAlertView>> visibleAlerts();
    // Dismisses every alert on screen without reporting a click (the application starting anew).
    static void dismissAllVisibleAlerts();

    const std::string& title() const;
    void setTitle(const std::string& title);
    const std::string& message() const;
    void setMessage(const std::string& message);
    UIAlertViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIAlertViewDelegate* delegate) { delegate_.set(delegate); }

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return buttons_.count(); }
    std::string buttonTitleAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    // The button's view (to tap it); null for an index out of range.
    UIButton* buttonAtIndex(int index) const;

    void show();
    bool isVisible() const { return visible_; }
    // Closes the alert as if the button had been chosen, reporting only the dismissal. Works on
    // alerts without buttons too; nothing happens when the alert is not shown.
    void dismissWithClickedButtonIndex(int index, bool animated);

    void layoutSubviews() override;

private:
    void buttonTapped(int index);
    double layoutHeight();

    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    PanelButtons buttons_;
    WeakDelegate<UIAlertViewDelegate> delegate_;
    std::shared_ptr<UIView> backdrop_;
    int cancelIndex_ = -1;
    bool visible_ = false;
};
