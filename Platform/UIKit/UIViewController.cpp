/*
 * Ties a screen to its lazily made root view and runs the appearance calls when one screen covers
 * or uncovers another. Presenting and dismissing both go through a host, the navigation controller
 * if there is one, which owns the modal screen while that screen points back weakly. Both hand
 * their view change to transition, which runs it between the will and the did calls, or make it
 * directly when the screen being left is not showing.
 */
#include "UIKit/UIViewController.h"

#include "UIKit/UINavigationController.h"
#include "UIKit/UINavigationItem.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"

UIViewController::UIViewController()
    : navigationItem_(std::make_shared<UINavigationItem>())
{
}

UIViewController::~UIViewController()
{
    // The view is shared and may outlive the controller, so its plain pointer back has to be
    // cleared.
    if (view_ != nullptr) {
        view_->setViewController(nullptr);
    }
}

const std::shared_ptr<UIView>& UIViewController::view()
{
    if (view_ == nullptr) {
        loadView();
        if (view_ == nullptr) {
            setView(std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame()));
        }
        // Runs with view_ already set, so a viewDidLoad that calls view() gets the view instead of
        // loading again.
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view)
{
    if (view_ != nullptr) {
        view_->setViewController(nullptr);
    }
    view_ = std::move(view);
    if (view_ != nullptr) {
        view_->setViewController(this);
    }
}

void UIViewController::loadView()
{
}

void UIViewController::setTitle(const std::string& title)
{
    title_ = title;
    navigationItem_->setTitle(title);
}

UINavigationController* UIViewController::navigationController() const
{
    return static_cast<UINavigationController*>(navigationController_.lock().get());
}

UIViewController* UIViewController::presentingViewController() const
{
    return presenting_.lock().get();
}

UIResponder* UIViewController::nextResponder() const
{
    // The view passes events to its controller first, so returning the view itself here would
    // loop.
    return view_ != nullptr ? view_->superview() : nullptr;
}

void UIViewController::viewWillAppear(bool)
{
    // Set before the swap, so isAppearing is already true while the views change.
    appearing_ = true;
}

void UIViewController::viewDidAppear(bool)
{
    appearing_ = true;
}

void UIViewController::viewWillDisappear(bool)
{
    appearing_ = false;
}

void UIViewController::viewDidDisappear(bool)
{
    appearing_ = false;
}

void UIViewController::transition(
    UIViewController* from, UIViewController* to, bool animated, const std::function<void()>& swap)
{
    if (from != nullptr) {
        from->viewWillDisappear(animated);
    }
    if (to != nullptr) {
        to->viewWillAppear(animated);
    }
    swap();
    if (from != nullptr) {
        from->viewDidDisappear(animated);
    }
    if (to != nullptr) {
        to->viewDidAppear(animated);
    }
}

UIViewController* UIViewController::presentationHost()
{
    UIViewController* navigation = navigationController();
    return navigation != nullptr ? navigation : this;
}

// The presented screen's view goes over the host's window; a host off screen presents without
// appearance calls.
void UIViewController::presentModalViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated)
{
    UIViewController* host = presentationHost();
    // A host holds one modal screen at a time, and a screen already presented elsewhere is
    // refused, as is the host itself.
    if (controller == nullptr || host->modal_ != nullptr || controller.get() == host ||
        controller->presentingViewController() != nullptr) {
        return;
    }
    host->modal_ = controller;
    controller->presenting_ = host->weak_from_this();
    // Checked first so that presenting does not load the host's view; with no window, the new view
    // is sized but added nowhere.
    UIWindow* window = host->isViewLoaded() ? host->view_->window() : nullptr;
    const auto& view = controller->view();
    const auto swap = [&] {
        view->setFrame(UIScreen::mainScreen().applicationFrame());
        if (window != nullptr) {
            window->addSubview(view);
        }
    };
    if (!host->isAppearing()) {
        swap();
        return;
    }
    transition(host, controller.get(), animated, swap);
}

void UIViewController::dismissModalViewControllerAnimated(bool animated)
{
    UIViewController* host = presentationHost();
    // A host without a modal screen passes the call to this screen's presenter. If A presents B
    // and B presents C, outside any navigation controller, dismissing on B removes C, and a second
    // call on B removes B through A.
    if (host->modal_ == nullptr) {
        if (UIViewController* presenting = presentingViewController()) {
            presenting->dismissModalViewControllerAnimated(animated);
        }
        return;
    }
    // The local pointer keeps the screen alive through its did-disappear call, while the emptied
    // modal_ lets the host present again from within the appearance calls.
    const std::shared_ptr<UIViewController> controller = std::move(host->modal_);
    controller->presenting_.reset();
    const auto swap = [&] {
        if (controller->isViewLoaded()) {
            controller->view_->removeFromSuperview();
        }
    };
    if (!controller->isAppearing()) {
        swap();
        return;
    }
    transition(controller.get(), host, animated, swap);
}
