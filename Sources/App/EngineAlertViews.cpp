/*
 * Queues the engine's alerts and puts up the next one when the screen is free. An alert moves from
 * the waiting queue into the shown slot, and leaves it when tapped, withdrawn or found no longer
 * visible.
 */
#include "App/EngineAlertViews.h"

#include "UIKit/UIAlertView.h"

#include <algorithm>

void EngineAlertViews::present(EngineAlert alert)
{
    if (alert.kind == EngineAlert::Kind::NetworkTip) {
        if (shown_ && shown_->kind == EngineAlert::Kind::NetworkTip && shown_->view->isVisible()) {
            shown_->view->setTitle(alert.title);
            shown_->view->setMessage(alert.message);
            shown_->closed = std::move(alert.closed);
            return;
        }
        const auto tip =
            std::ranges::find(waiting_, EngineAlert::Kind::NetworkTip, &EngineAlert::kind);
        // Replaced where it stands, so the tip keeps its turn.
        if (tip != waiting_.end()) {
            *tip = std::move(alert);
            return;
        }
    }
    waiting_.push_back(std::move(alert));
    showNextWhenFree();
}

void EngineAlertViews::withdraw(EngineAlert::Kind kind)
{
    std::erase_if(waiting_, [kind](const EngineAlert& alert) { return alert.kind == kind; });
    if (shown_ && shown_->kind == kind) {
        const std::shared_ptr<UIAlertView> view = shown_->view;
        // Emptied before the dismissal, so that a callback from it would find nothing shown and
        // run no answer; the local pointer keeps the view alive meanwhile.
        shown_.reset();
        view->dismissWithClickedButtonIndex(0, false);
    }
    showNextWhenFree();
}

void EngineAlertViews::alertViewClickedButtonAtIndex(UIAlertView& alertView, int)
{
    if (!shown_ || shown_->view.get() != &alertView)
        return;
    // The answer may raise another alert, so the shown one goes before it runs.
    const std::function<void()> closed = std::move(shown_->closed);
    shown_.reset();
    if (closed)
        closed();
    // If the answer already presented an alert, the slot is taken and this does nothing.
    showNextWhenFree();
}

void EngineAlertViews::showNextWhenFree()
{
    if (shown_ && !shown_->view->isVisible())
        shown_.reset();
    if (shown_ || waiting_.empty())
        return;
    EngineAlert next = std::move(waiting_.front());
    waiting_.pop_front();
    auto view = std::make_shared<UIAlertView>(next.title, next.message, this, next.button);
    // The slot is filled before the view is shown, so a click finds its entry.
    shown_ = std::make_unique<Shown>(Shown{view, next.kind, std::move(next.closed)});
    view->show();
}
