#pragma once

#include "UIKit/PanelButtons.h"
#include "UIKit/UIDelegate.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UIActionSheet;
class UIButton;
class UILabel;

// What a sheet tells whoever answers it: a tap on a button reports the click, then the sheet
// goes and reports its dismissal; dismissing from code reports only the dismissal.
class UIActionSheetDelegate : public UIDelegate {
public:
    virtual void actionSheetClickedButtonAtIndex(UIActionSheet&, int) {}
    virtual void actionSheetDidDismissWithButtonIndex(UIActionSheet&, int) {}
};

// The numbers are the ones screens set.
enum class UIActionSheetStyle {
    Automatic = -1,
    Default = 0,
    BlackTranslucent = 1,
    BlackOpaque = 2
};

// A panel that slides up from the bottom of a view: a title, then its buttons one under another,
// the destructive one red, the cancel one last and set apart. Screens also use it as a frame
// for views of their own (a toolbar and a picker): the title's lines make the room, and views
// added to the sheet sit over it. A shown sheet lies over a dimmed backdrop in the alerts layer
// of the window and keeps itself alive until it is dismissed.
class UIActionSheet : public UIView {
public:
    UIActionSheet(const std::string& title, UIActionSheetDelegate* delegate,
        const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
        const std::vector<std::string>& otherButtonTitles = {});
    ~UIActionSheet() override;

    // The sheets on screen, the newest last.
    static std::vector<std::shared_ptr<UIActionSheet>> visibleSheets();

    const std::string& title() const;
    UIActionSheetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIActionSheetDelegate* delegate) { delegate_.set(delegate); }
    UIActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(UIActionSheetStyle style);

    int addButtonWithTitle(const std::string& title);
    int numberOfButtons() const { return buttons_.count(); }
    std::string buttonTitleAtIndex(int index) const;
    UIButton* buttonAtIndex(int index) const;
    int cancelButtonIndex() const { return cancelIndex_; }
    int destructiveButtonIndex() const { return destructiveIndex_; }

    // Slides up at the bottom of the view's window area the view covers.
    void showInView(UIView& view);
    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int index, bool animated);

    void layoutSubviews() override;

private:
    void buttonTapped(int index);
    double layoutHeight(double width);

    std::shared_ptr<UILabel> titleLabel_;
    PanelButtons buttons_;
    WeakDelegate<UIActionSheetDelegate> delegate_;
    std::shared_ptr<UIView> backdrop_;
    UIActionSheetStyle style_ = UIActionSheetStyle::Automatic;
    int cancelIndex_ = -1;
    int destructiveIndex_ = -1;
    bool visible_ = false;
};
