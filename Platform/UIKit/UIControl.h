#pragma once

#include "UIKit/UIDelegate.h"
#include "UIKit/UIView.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

enum UIControlEvents : unsigned {
    UIControlEventTouchDown = 1 << 0,
    UIControlEventTouchDownRepeat = 1 << 1,
    UIControlEventTouchDragInside = 1 << 2,
    UIControlEventTouchDragOutside = 1 << 3,
    UIControlEventTouchDragEnter = 1 << 4,
    UIControlEventTouchDragExit = 1 << 5,
    UIControlEventTouchUpInside = 1 << 6,
    UIControlEventTouchUpOutside = 1 << 7,
    UIControlEventTouchCancel = 1 << 8,
    UIControlEventValueChanged = 1 << 12,
    UIControlEventEditingDidBegin = 1 << 16,
    UIControlEventEditingChanged = 1 << 17,
    UIControlEventEditingDidEnd = 1 << 18,
    UIControlEventEditingDidEndOnExit = 1 << 19,
    UIControlEventAllTouchEvents = 0x0fff,
    UIControlEventAllEvents = 0xffffffff,
};

enum UIControlState : unsigned {
    UIControlStateNormal = 0,
    UIControlStateHighlighted = 1 << 0,
    UIControlStateDisabled = 1 << 1,
    UIControlStateSelected = 1 << 2,
};

// A view that turns touches into events (touch down, drags, touch up inside or outside) and
// sends them to the actions registered for them. Each action names a target lifetime (a
// responder's lifetime(), a delegate's delegateLifetime()); an action whose target has gone,
// or that was registered without a living target, is never called.
class UIControl : public UIView {
public:
    using Action = std::function<void(UIControl& sender)>;

    explicit UIControl(const Rect& frame = {});

    // Actions run in the order they were added, once per event they registered for.
    void addTarget(std::weak_ptr<const void> target, Action action, unsigned events);
    // The object's method is the action and the object's lifetime its target, so the two cannot
    // differ. The object is a responder (a view or screen) or a delegate; the method takes the
    // sender or nothing.
    template <typename T, typename Method> void addAction(T* object, Method method, unsigned events)
    {
        std::weak_ptr<const void> target;
        if constexpr (std::is_base_of_v<UIResponder, T>) {
            target = object->lifetime();
        } else {
            static_assert(
                std::is_base_of_v<UIDelegate, T>, "the object must be a responder or a delegate");
            target = object->delegateLifetime();
        }
        addTarget(
            std::move(target),
            [object, method](UIControl& sender) {
                if constexpr (std::is_invocable_v<Method, T*, UIControl&>) {
                    (object->*method)(sender);
                } else {
                    (object->*method)();
                }
            },
            events);
    }
    // Every action of the target for those events.
    void removeTarget(
        const std::weak_ptr<const void>& target, unsigned events = UIControlEventAllEvents);
    void sendActionsForControlEvents(unsigned events);

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    UIView* hitTest(Point point, const UIEvent* event) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

protected:
    // Tracking hooks for controls that do more than highlight (a segmented control picks a
    // segment); the base highlights while the finger is within reach of the control.
    virtual void beginTracking(const UITouch& touch);
    virtual void continueTracking(const UITouch& touch);
    virtual void endTracking(const UITouch& touch);
    // Whether a finger at the point (bounds coordinates) still counts as inside: a finger may
    // stray a little beyond the edges, as it does on a phone.
    bool isNearBounds(Point point) const;

private:
    struct Registration {
        std::weak_ptr<const void> target;
        Action action;
        unsigned events;
    };

    std::vector<Registration> actions_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};
