#include "UIKit/UIWindow.h"

#include "Foundation/RunLoop.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"

#include <algorithm>
#include <cmath>

namespace {

// A second tap on the same view counts as a double tap when it comes this soon and this near.
constexpr double kMultiTapSeconds = 0.35;
constexpr double kMultiTapDistance = 20;

}  // namespace

UIWindow::UIWindow(const Rect& frame) : UIView(frame) {}

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    if (controller == root_) {
        return;
    }
    const std::shared_ptr<UIViewController> old = std::move(root_);
    root_ = std::move(controller);
    if (root_ != nullptr) {
        root_->view();
    }
    UIViewController::transition(old.get(), root_.get(), false, [&] {
        if (old != nullptr && old->isViewLoaded()) {
            old->view()->removeFromSuperview();
        }
        if (root_ != nullptr) {
            const auto& view = root_->view();
            view->setFrame(UIScreen::mainScreen().applicationFrame());
            insertSubview(view, 0);
        }
    });
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void UIWindow::makeKeyWindow() {
    UIApplication::sharedApplication().setKeyWindow(std::static_pointer_cast<UIWindow>(shared_from_this()));
}

bool UIWindow::isKeyWindow() const {
    return UIApplication::sharedApplication().keyWindow() == this;
}

UIWindow::ActiveTouch* UIWindow::find(int id) {
    const auto found = std::find_if(active_.begin(), active_.end(), [id](const ActiveTouch& a) { return a.id == id; });
    return found == active_.end() ? nullptr : &*found;
}

bool UIWindow::accepts(const UIView* view) const {
    for (const ActiveTouch& active : active_) {
        const UIView* holder = active.touch->view();
        if (holder == view && !view->isMultipleTouchEnabled()) {
            return false;
        }
        if (holder != view && holder != nullptr && (holder->isExclusiveTouch() || view->isExclusiveTouch())) {
            return false;
        }
    }
    return true;
}

int UIWindow::tapCountFor(const UIView* view, Point location, double now) const {
    const bool again = lastTap_.view.lock().get() == view && now - lastTap_.time <= kMultiTapSeconds &&
                       std::hypot(location.x - lastTap_.location.x, location.y - lastTap_.location.y) <=
                           kMultiTapDistance;
    return again ? lastTap_.count + 1 : 1;
}

void UIWindow::sendTouches(std::span<const Finger> fingers) {
    const double now = RunLoop::main().now();
    UITouchSet byPhase[5];
    for (const Finger& finger : fingers) {
        const Point location = convertPointFromView(finger.location, nullptr);
        ActiveTouch* active = find(finger.id);
        if (finger.phase == UITouchPhase::Began) {
            UIView* hit = active == nullptr ? hitTest(location, nullptr) : nullptr;
            if (hit == nullptr || !accepts(hit)) {
                continue;
            }
            auto touch = std::make_shared<UITouch>(hit->weak_from_this(), location, now,
                                                   tapCountFor(hit, location, now));
            active_.push_back({finger.id, touch});
            byPhase[int(UITouchPhase::Began)].push_back(touch);
            continue;
        }
        if (active == nullptr) {
            continue;
        }
        active->touch->update(finger.phase, location, now);
        byPhase[int(finger.phase)].push_back(active->touch);
    }
    UITouchSet all;
    for (const ActiveTouch& active : active_) {
        all.push_back(active.touch);
    }
    const UIEvent event(all, now);
    for (const UITouchPhase phase : {UITouchPhase::Began, UITouchPhase::Moved, UITouchPhase::Ended,
                                     UITouchPhase::Cancelled}) {
        deliver(byPhase[int(phase)], phase, event);
    }
    for (const UITouchRef& touch : byPhase[int(UITouchPhase::Ended)]) {
        lastTap_ = {touch->view() ? touch->view()->weak_from_this() : std::weak_ptr<UIView>(),
                    touch->windowLocation(), now, touch->tapCount()};
    }
    std::erase_if(active_, [](const ActiveTouch& a) {
        return a.touch->phase() == UITouchPhase::Ended || a.touch->phase() == UITouchPhase::Cancelled;
    });
}

void UIWindow::cancelAllTouches() {
    std::vector<Finger> fingers;
    for (const ActiveTouch& active : active_) {
        fingers.push_back({active.id, active.touch->windowLocation(), UITouchPhase::Cancelled});
    }
    sendTouches(fingers);
}

// Each view gets one call with its own touches of the phase, in the order they came down.
void UIWindow::deliver(const UITouchSet& touches, UITouchPhase phase, const UIEvent& event) {
    std::vector<std::shared_ptr<UIView>> views;
    for (const UITouchRef& touch : touches) {
        UIView* view = touch->view();
        if (view != nullptr && std::none_of(views.begin(), views.end(), [view](const auto& v) { return v.get() == view; })) {
            views.push_back(view->shared_from_this());
        }
    }
    for (const auto& view : views) {
        UITouchSet own;
        std::copy_if(touches.begin(), touches.end(), std::back_inserter(own),
                     [&view](const UITouchRef& t) { return t->view() == view.get(); });
        switch (phase) {
        case UITouchPhase::Began: view->touchesBegan(own, event); break;
        case UITouchPhase::Moved: view->touchesMoved(own, event); break;
        case UITouchPhase::Ended: view->touchesEnded(own, event); break;
        case UITouchPhase::Cancelled: view->touchesCancelled(own, event); break;
        case UITouchPhase::Stationary: break;
        }
    }
}

UIWindowLayer UIWindow::layerOf(const UIView* view) const {
    for (const Overlay& overlay : overlays_) {
        if (overlay.view.lock().get() == view) {
            return overlay.layer;
        }
    }
    return UIWindowLayer::Screens;
}

void UIWindow::addOverlay(const std::shared_ptr<UIView>& view, UIWindowLayer layer) {
    std::erase_if(overlays_, [&view](const Overlay& o) { return o.view.expired() || o.view.lock() == view; });
    overlays_.push_back({view, layer});
    const auto above = std::find_if(subviews().begin(), subviews().end(), [&](const std::shared_ptr<UIView>& v) {
        return v != view && layerOf(v.get()) > layer;
    });
    if (above == subviews().end()) {
        addSubview(view);
    } else {
        insertSubviewBelow(view, above->get());
    }
}

UIView* UIWindow::firstResponder() const {
    UIView* view = firstResponder_.lock().get();
    return view != nullptr && view->window() == this ? view : nullptr;
}

void UIWindow::setFirstResponder(UIView* view) {
    firstResponder_ = view != nullptr ? view->weak_from_this() : std::weak_ptr<UIView>();
}
