/*
 * Keeps a stack of screens, with the last entry on top and its view shown below the bar. A push or
 * pop changes stack_ first, then updateBar gives the bar the matching items, and show swaps the
 * views. Until the controller's own view is loaded only the stack changes, and loadView later
 * catches up on the rest. Appearance calls from outside are handed on to the top screen.
 */
#include "UIKit/UINavigationController.h"

#include "Foundation/Log.h"
#include "UIKit/UIScreen.h"

#include <algorithm>

UINavigationController::UINavigationController(std::shared_ptr<UIViewController> root)
    : bar_(std::make_shared<UINavigationBar>(
          Rect{0, 0, UIScreen::mainScreen().bounds().width, UINavigationBar::kHeight}))
{
    // The bar is shared and may outlive this controller, so the action checks the lifetime token
    // before it touches this.
    bar_->setBackAction([this, alive = lifetime()] {
        if (!alive.expired()) {
            popViewControllerAnimated(true);
        }
    });
    if (root != nullptr) {
        // The root is only stored here. adopt() needs shared_from_this(), which does not work
        // inside a constructor, so loadView() adopts it.
        stack_.push_back(std::move(root));
    }
}

void UINavigationController::loadView()
{
    auto container = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    container->setAutoresizingMask(
        UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    bar_->setFrame({0, 0, container->bounds().width, UINavigationBar::kHeight});
    container->addSubview(bar_);
    // The view has to be set before show(), which inserts into view() and takes the content frame
    // from its bounds.
    setView(container);
    for (const auto& controller : stack_) {
        adopt(controller);
    }
    updateBar();
    show(nullptr, topViewController(), false);
}

UIViewController* UINavigationController::visibleViewController() const
{
    UIViewController* top = topViewController();
    return top != nullptr && top->modalViewController() != nullptr ? top->modalViewController()
                                                                   : top;
}

Rect UINavigationController::contentFrame()
{
    // With bounds of 320 by 460 the content is 416 high from y 44, or the full 460 from y 0 while
    // the bar is hidden.
    const Rect& area = view()->bounds();
    const double top = bar_->isHidden() ? 0 : UINavigationBar::kHeight;
    return {area.x, area.y + top, area.width, area.height - top};
}

void UINavigationController::adopt(const std::shared_ptr<UIViewController>& controller)
{
    controller->navigationController_ =
        std::static_pointer_cast<UIViewController>(shared_from_this());
}

void UINavigationController::updateBar()
{
    // Items go in stack order, because the bar takes the last as its top item and the one before
    // it for the back button.
    std::vector<std::shared_ptr<UINavigationItem>> items;
    for (const auto& controller : stack_) {
        items.push_back(controller->navigationItemRef());
    }
    bar_->setItems(std::move(items));
}

// Swaps the top views; the appearance calls come only while the stack itself is on screen.
void UINavigationController::show(UIViewController* from, UIViewController* to, bool animated)
{
    const auto swap = [&] {
        // A view that was never loaded is not loaded just to be removed.
        if (from != nullptr && from->isViewLoaded()) {
            from->view()->removeFromSuperview();
        }
        if (to != nullptr) {
            const auto& view = to->view();
            view->setFrame(contentFrame());
            view->setAutoresizingMask(
                UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
            // A view that already has a superview is left where it is. A new one goes below the
            // bar, so the bar stays in front.
            if (view->superview() == nullptr) {
                this->view()->insertSubviewBelow(view, bar_.get());
            }
        }
    };
    if (!isAppearing()) {
        swap();
        return;
    }
    // swap captures the locals by reference, so it must run before show() returns.
    transition(from, to, animated, swap);
}

bool UINavigationController::pushViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated)
{
    // The search of stack_ is needed besides the navigationController() test: a root stays
    // unadopted until loadView() runs.
    const bool stacked = controller != nullptr &&
        (controller->navigationController() != nullptr ||
            std::find(stack_.begin(), stack_.end(), controller) != stack_.end());
    if (controller == nullptr || stacked ||
        dynamic_cast<UINavigationController*>(controller.get()) != nullptr) {
        hylog("navigation: a screen already on a stack is not pushed again");
        return false;
    }
    // Read before the push, since afterwards topViewController() is the new screen.
    UIViewController* from = topViewController();
    stack_.push_back(controller);
    adopt(controller);
    if (!isViewLoaded()) {
        return true;
    }
    // Loads the view first, so that whatever the screen sets on its navigation item while loading
    // is there when the bar takes the items.
    controller->view();
    updateBar();
    show(from, controller.get(), animated);
    return true;
}

std::shared_ptr<UIViewController> UINavigationController::popViewControllerAnimated(bool animated)
{
    if (stack_.size() < 2) {
        return nullptr;
    }
    auto popped = popToViewController(stack_[stack_.size() - 2].get(), animated);
    return popped.empty() ? nullptr : popped.back();
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const UIViewController* controller, bool animated)
{
    const auto found = std::find_if(stack_.begin(), stack_.end(),
        [controller](const auto& c) { return c.get() == controller; });
    // An unknown screen and the one already on top both leave nothing to pop.
    if (found == stack_.end() || found + 1 == stack_.end()) {
        return {};
    }
    // With A, B, C, D stacked, popping to B takes off C and D and leaves A, B.
    std::vector<std::shared_ptr<UIViewController>> popped(found + 1, stack_.end());
    stack_.erase(found + 1, stack_.end());
    // The appearance calls inside show() run other code that may drop the last outside reference
    // to this controller; keep holds it until the method ends.
    const auto keep = shared_from_this();
    if (isViewLoaded()) {
        updateBar();
        show(popped.back().get(), stack_.back().get(), animated);
    }
    // The link is cut only after show(), so a screen can still reach this controller while it
    // hears that it disappears. Without the reset pushViewController would refuse the screen
    // later.
    for (const auto& gone : popped) {
        gone->navigationController_.reset();
    }
    return popped;
}

std::vector<std::shared_ptr<UIViewController>>
UINavigationController::popToRootViewControllerAnimated(bool animated)
{
    return stack_.empty() ? std::vector<std::shared_ptr<UIViewController>>()
                          : popToViewController(stack_.front().get(), animated);
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool)
{
    bar_->setHidden(hidden);
    // The top view is resized at once to take up or give back the bar's 44 points; screens further
    // down get their frame when show() next brings them up.
    if (UIViewController* top = topViewController();
        top != nullptr && top->isViewLoaded() && isViewLoaded()) {
        top->view()->setFrame(contentFrame());
    }
}

void UINavigationController::viewWillAppear(bool animated)
{
    UIViewController::viewWillAppear(animated);
    if (UIViewController* top = topViewController()) {
        top->viewWillAppear(animated);
    }
}

void UINavigationController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (UIViewController* top = topViewController()) {
        top->viewDidAppear(animated);
    }
}

void UINavigationController::viewWillDisappear(bool animated)
{
    UIViewController::viewWillDisappear(animated);
    if (UIViewController* top = topViewController()) {
        top->viewWillDisappear(animated);
    }
}

void UINavigationController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    if (UIViewController* top = topViewController()) {
        top->viewDidDisappear(animated);
    }
}
