#pragma once

#include "UIKit/UIResponder.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <string>

class UINavigationController;
class UINavigationItem;
enum class UIInterfaceOrientation;

// A screen: it makes its root view on first use (loadView, then viewDidLoad) and hears when
// that view is about to appear, has appeared, is about to disappear and has disappeared. Going
// from one screen to another, the calls come in this order: the old screen's will-disappear,
// the new one's will-appear, the old one's did-disappear, the new one's did-appear.
//
// Screens are owned through std::shared_ptr (std::make_shared): by a navigation stack, by the
// screen that presents them, by a window as its root. A presented screen covers the whole
// application frame until it is dismissed.
class UIViewController : public UIResponder, public std::enable_shared_from_this<UIViewController> {
public:
    UIViewController();
    ~UIViewController() override;
    UIViewController(const UIViewController&) = delete;
    UIViewController& operator=(const UIViewController&) = delete;

    // Loads the view when it is not loaded yet.
    const std::shared_ptr<UIView>& view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }

    const std::string& title() const { return title_; }
    // Also the title of the navigation item.
    void setTitle(const std::string& title);
    UINavigationItem& navigationItem() { return *navigationItem_; }
    const std::shared_ptr<UINavigationItem>& navigationItemRef() const { return navigationItem_; }
    // The navigation controller whose stack holds the screen, or null.
    UINavigationController* navigationController() const;

    void presentModalViewController(
        const std::shared_ptr<UIViewController>& controller, bool animated);
    // On the presenting screen or on the presented one.
    void dismissModalViewControllerAnimated(bool animated);
    UIViewController* modalViewController() const { return modal_.get(); }
    // The screen that presented this one, or null.
    UIViewController* presentingViewController() const;

    // Appearance calls (subclasses call the base's).
    virtual void viewWillAppear(bool animated);
    virtual void viewDidAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidDisappear(bool animated);
    // Whether the screen is on screen (between will-appear and will-disappear).
    bool isAppearing() const { return appearing_; }

    // Turning the device: the screen shown is asked whether the interface turns with it; when
    // it does, the screen hears the new orientation before the window takes the new bounds.
    virtual bool shouldAutorotateToInterfaceOrientation(UIInterfaceOrientation) { return true; }
    virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation, double /*duration*/) {}

    // A screen's touches that its view passes on go to the view's superview.
    UIResponder* nextResponder() const override;

    // Moves the screen shown from one controller to another in the order above; `swap` changes
    // the views between the will and the did calls. Either side may be null.
    static void transition(UIViewController* from, UIViewController* to, bool animated,
        const std::function<void()>& swap);

protected:
    // Makes the root view; without one set, a plain view the size of the application frame is.
    virtual void loadView();
    virtual void viewDidLoad() {}

private:
    friend class UINavigationController;
    // The screen that shows the modal screens of this one: its navigation controller, if any.
    UIViewController* presentationHost();

    std::shared_ptr<UIView> view_;
    std::string title_;
    std::shared_ptr<UINavigationItem> navigationItem_;
    std::weak_ptr<UIViewController> navigationController_;
    std::shared_ptr<UIViewController> modal_;
    std::weak_ptr<UIViewController> presenting_;
    bool appearing_ = false;
};
