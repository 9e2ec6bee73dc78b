#pragma once

#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <vector>

class UIWindow;

// The layer of a window where menus pop up over the screens, below alerts and the keyboard.
// While a menu is up the layer covers the whole window: touches on a menu go to it, and a
// touch anywhere else never reaches the screen beneath; it closes the menus that close on an
// outside touch and is otherwise dropped. With no menu up the layer takes no touches.
class UIPopUpLayer : public UIView {
public:
    using Closed = std::function<void()>;

    // The window's layer, made on first use.
    static UIPopUpLayer& of(UIWindow& window);

    // Adds the menu (its frame in window coordinates) on top of the menus already up.
    void present(
        const std::shared_ptr<UIView>& menu, bool closesOnOutsideTouch, Closed closed = {});
    // Takes the menu down and tells its closed handler; nothing when it is not up.
    void dismiss(const UIView& menu);
    bool isPresenting(const UIView& menu) const;
    bool hasMenus() const { return !menus_.empty(); }

    UIView* hitTest(Point point, const UIEvent* event) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet&, const UIEvent&) override {}
    void touchesEnded(const UITouchSet&, const UIEvent&) override {}
    void touchesCancelled(const UITouchSet&, const UIEvent&) override {}

private:
    struct Menu {
        std::weak_ptr<UIView> view;
        bool closesOnOutsideTouch = false;
        Closed closed;
    };

    explicit UIPopUpLayer(const Rect& frame);
    void forgetGoneMenus();

    std::vector<Menu> menus_;
};
