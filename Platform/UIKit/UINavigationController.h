#pragma once

#include "UIKit/UINavigationBar.h"
#include "UIKit/UIViewController.h"

#include <memory>
#include <vector>

// A stack of screens under a navigation bar; the top screen's view fills the rest. It passes
// its own appearance calls to the top screen, and while it is on screen a push or a pop moves
// from the old top to the new one in the screen order of UIViewController. The stack changes
// before any call, so a popped screen is no longer on it when it hears that it disappeared.
// Transitions complete at once, animated or not.
class UINavigationController : public UIViewController {
public:
    explicit UINavigationController(std::shared_ptr<UIViewController> root);

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    UIViewController* topViewController() const
    {
        return stack_.empty() ? nullptr : stack_.back().get();
    }
    // The screen presented over the top screen, else the top screen.
    UIViewController* visibleViewController() const;

    // Refused (false) for a screen already on this or another stack, or for a navigation
    // controller.
    bool pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The root stays; null when only the root is left.
    std::shared_ptr<UIViewController> popViewControllerAnimated(bool animated);
    // The screens taken off, bottom first; none when the screen is not on the stack.
    std::vector<std::shared_ptr<UIViewController>> popToViewController(
        const UIViewController* controller, bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewControllerAnimated(bool animated);

    UINavigationBar& navigationBar() { return *bar_; }
    bool isNavigationBarHidden() const { return bar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    Rect contentFrame();
    void show(UIViewController* from, UIViewController* to, bool animated);
    void adopt(const std::shared_ptr<UIViewController>& controller);
    void updateBar();

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> bar_;
};
