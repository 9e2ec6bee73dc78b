/*
 * Keeps one layer per window that holds pop-up menus as subviews, with a parallel list of weak
 * records naming each menu's closed handler. The list and the subviews can drift apart when an
 * owner removes a menu itself, so presenting and hit testing first prune stale records. A touch
 * that lands on no menu hits the layer, which then dismisses the menus that ask for it.
 */
#include "UIKit/UIPopUpLayer.h"

#include "UIKit/UIColor.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

UIPopUpLayer::UIPopUpLayer(const Rect& frame)
    : UIView(frame)
{
    setBackgroundColor(UIColor::clear());
    setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
}

UIPopUpLayer& UIPopUpLayer::of(UIWindow& window)
{
    for (const auto& view : window.subviews()) {
        if (auto* layer = dynamic_cast<UIPopUpLayer*>(view.get())) {
            return *layer;
        }
    }
    // The constructor is private, so std::make_shared could not reach it.
    const auto layer = std::shared_ptr<UIPopUpLayer>(new UIPopUpLayer(window.bounds()));
    window.addOverlay(layer, UIWindowLayer::PopUps);
    return *layer;
}

void UIPopUpLayer::forgetGoneMenus()
{
    // A record pruned here goes without its closed handler being called.
    std::erase_if(menus_, [this](const Menu& m) {
        const auto view = m.view.lock();
        return view == nullptr || view->superview() != this;
    });
}

void UIPopUpLayer::present(
    const std::shared_ptr<UIView>& menu, bool closesOnOutsideTouch, Closed closed)
{
    forgetGoneMenus();
    // A menu presented again gets a fresh record, and the old closed handler is dropped uncalled.
    std::erase_if(menus_, [&menu](const Menu& m) { return m.view.lock() == menu; });
    setFrame(superview() != nullptr ? superview()->bounds() : frame());
    addSubview(menu);
    menus_.push_back({menu, closesOnOutsideTouch, std::move(closed)});
}

void UIPopUpLayer::dismiss(const UIView& menu)
{
    const auto found = std::find_if(menus_.begin(), menus_.end(),
        [&menu](const Menu& m) { return m.view.lock().get() == &menu; });
    if (found == menus_.end()) {
        return;
    }
    // Copied before the erase; the handler runs last, when the menu is off both lists, so it may
    // present another.
    const Menu gone = *found;
    menus_.erase(found);
    if (const auto view = gone.view.lock(); view != nullptr && view->superview() == this) {
        view->removeFromSuperview();
    }
    if (gone.closed) {
        gone.closed();
    }
}

bool UIPopUpLayer::isPresenting(const UIView& menu) const
{
    return std::any_of(menus_.begin(), menus_.end(), [this, &menu](const Menu& m) {
        const auto view = m.view.lock();
        return view.get() == &menu && view->superview() == this;
    });
}

// A menu its owner took away by itself (removed from the layer) no longer holds the layer up.
UIView* UIPopUpLayer::hitTest(Point point, const UIEvent* event)
{
    forgetGoneMenus();
    if (menus_.empty() || isHidden()) {
        return nullptr;
    }
    UIView* hit = UIView::hitTest(point, event);
    return hit != nullptr ? hit : this;
}

void UIPopUpLayer::touchesBegan(const UITouchSet&, const UIEvent&)
{
    // Holds the layer while closed handlers run, as one may drop its last other owner.
    const auto keep = weak_from_this().lock();
    // Gathered first, since dismiss erases from menus_ and would invalidate this loop.
    std::vector<const UIView*> closing;
    for (const Menu& menu : menus_) {
        if (menu.closesOnOutsideTouch) {
            closing.push_back(menu.view.lock().get());
        }
    }
    for (const UIView* menu : closing) {
        if (menu != nullptr) {
            dismiss(*menu);
        }
    }
}
