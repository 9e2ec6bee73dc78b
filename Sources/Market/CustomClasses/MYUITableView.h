#pragma once

#include "UIKit/UITableView.h"
#include "UIKit/WeakDelegate.h"

class MYUITableView;

// Who hears a finger on a row of an MYUITableView: it came down, it moved far enough to be
// no tap, or it lifted on a row while still a tap.
class tableViewRowTouchProcess : public UIDelegate {
public:
    virtual void tableViewRowTouchBeginAtIndexPath(MYUITableView& table, NSIndexPath path) = 0;
    virtual void tableViewRowTouchMoveAtIndexPath(MYUITableView& table, NSIndexPath path) = 0;
    virtual void tableViewRowTouchEndAtIndexPath(MYUITableView& table, NSIndexPath path) = 0;
};

// A table that reports row touches to a delegate besides handling them as tables do. A touch
// stops being a tap once it has moved a fifth of the row's height either way.
class MYUITableView : public UITableView {
public:
    explicit MYUITableView(const Rect& frame = {})
        : UITableView(frame)
    {
    }

    void attach(tableViewRowTouchProcess* delegate) { operation.set(delegate); }

    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    // A touch taken over by a scroll is no tap: reported as a move away, so the row lets go.
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

private:
    using Report = void (tableViewRowTouchProcess::*)(MYUITableView&, NSIndexPath);
    std::optional<NSIndexPath> rowUnder(const UITouchSet& touches) const;
    // The touch is no longer a tap: the delegate hears the report for the row, when there is one.
    void finishTouch(std::optional<NSIndexPath> path, Report report);

    WeakDelegate<tableViewRowTouchProcess> operation;
    Point startPoint;
    bool isSelected = false;
};
