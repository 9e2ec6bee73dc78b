#include "App/EngineAlertViews.h"

#include "UIKit/UIAlertView.h"

#include <algorithm>

void EngineAlertViews::present(EngineAlert alert)
{
    forgetDismissed();
    if (alert.kind == EngineAlert::Kind::NetworkTip) {
        const auto tip = std::ranges::find(shown_, EngineAlert::Kind::NetworkTip, &Shown::kind);
        if (tip != shown_.end()) {
            tip->view->setTitle(alert.title);
            tip->view->setMessage(alert.message);
            tip->closed = std::move(alert.closed);
            return;
        }
    }
    auto view = std::make_shared<UIAlertView>(alert.title, alert.message, this, alert.button);
    shown_.push_back({view, alert.kind, std::move(alert.closed)});
    view->show();
}

void EngineAlertViews::withdraw(EngineAlert::Kind kind)
{
    for (const Shown& shown : shown_)
        if (shown.kind == kind)
            shown.view->dismissWithClickedButtonIndex(0, false);
    forgetDismissed();
}

void EngineAlertViews::alertViewClickedButtonAtIndex(UIAlertView& alertView, int)
{
    const auto it =
        std::ranges::find_if(shown_, [&](const Shown& s) { return s.view.get() == &alertView; });
    if (it == shown_.end())
        return;
    // The answer may raise another alert, so the entry goes before it runs.
    const std::function<void()> closed = std::move(it->closed);
    shown_.erase(it);
    if (closed)
        closed();
}

void EngineAlertViews::forgetDismissed()
{
    std::erase_if(shown_, [](const Shown& s) { return !s.view->isVisible(); });
}
