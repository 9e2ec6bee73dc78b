/*
 * Follows a touch from the moment it comes down until it lifts, moves away or is cancelled, and
 * reports the row to the delegate. isSelected says that the touch is still a tap and startPoint
 * where it began. The table's own handling runs in each case as well, before the report when a
 * touch begins and after it otherwise.
 */
#include "Market/CustomClasses/MYUITableView.h"

#include "Foundation/Log.h"
#include "UIKit/UITouch.h"

#include <cmath>

namespace {

// How far, as a share of the row's height, a finger may move and still tap the row.
constexpr double kTapSlop = 0.2;

}  // namespace

std::optional<NSIndexPath> MYUITableView::rowUnder(const UITouchSet& touches) const
{
    // Gives no row for an empty set, which lets the callers use the first touch once they hold a
    // path.
    if (touches.empty()) {
        return std::nullopt;
    }
    return indexPathForRowAtPoint(touches.front()->locationInView(this));
}

void MYUITableView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    UITableView::touchesBegan(touches, event);
    HY_TRACE("touchesBegin");
    if (touches.empty()) {
        return;
    }
    isSelected = true;
    startPoint = touches.front()->locationInView(this);
    if (const auto path = rowUnder(touches)) {
        if (tableViewRowTouchProcess* delegate = operation.get()) {
            delegate->tableViewRowTouchBeginAtIndexPath(*this, *path);
        }
    }
}

void MYUITableView::touchesMoved(const UITouchSet& touches, const UIEvent& event)
{
    HY_TRACE("touchesMove");
    if (isSelected) {
        if (const auto path = rowUnder(touches)) {
            // The limit comes from the row now under the finger: a row 45 high allows less than 9
            // points on either axis. Off the rows nothing is measured and the touch stays a tap.
            const double slop = kTapSlop * rectForRowAtIndexPath(*path).height;
            const Point at = touches.front()->locationInView(this);
            if (std::abs(at.x - startPoint.x) >= slop || std::abs(at.y - startPoint.y) >= slop) {
                finishTouch(path, &tableViewRowTouchProcess::tableViewRowTouchMoveAtIndexPath);
            }
        }
    }
    UITableView::touchesMoved(touches, event);
}

void MYUITableView::finishTouch(std::optional<NSIndexPath> path, Report report)
{
    if (!isSelected) {
        return;
    }
    // Cleared before the delegate is called, so a touch gets at most one closing report, either a
    // move or an end.
    isSelected = false;
    tableViewRowTouchProcess* delegate = operation.get();
    if (path && delegate != nullptr) {
        (delegate->*report)(*this, *path);
    }
}

void MYUITableView::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    finishTouch(rowUnder(touches), &tableViewRowTouchProcess::tableViewRowTouchEndAtIndexPath);
    UITableView::touchesEnded(touches, event);
}

void MYUITableView::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    // Names the row where the touch began, not the one the finger has reached since.
    finishTouch(indexPathForRowAtPoint(startPoint),
        &tableViewRowTouchProcess::tableViewRowTouchMoveAtIndexPath);
    UITableView::touchesCancelled(touches, event);
}
