#pragma once

#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"
#include "UIKit/UIApplication.h"

#include <memory>

class UINavigationController;
class UIView;

// What a landscape half takes from the screen it is shown on. The landscape pair stands in for
// that screen: its host embeds the pair and never shows it as a screen of its own, so in the
// running program the pair never counts as shown, the halves' own timer, activity and ex-rights
// hooks stay off and the host refreshes the halves itself.
class LandscapeScreen {
public:
    // Whether the pair counts as shown (between its viewWillAppear and viewWillDisappear).
    virtual bool isShownAsScreen() const = 0;
    // The refresh test of a timer tick (the argument of responseUpdate): the pair is shown, the
    // tick is from `timer`, the engine is not busy and more than `interval` seconds have passed
    // since the pair's stamp.
    virtual bool isRefreshDue(const void* tick, const TimerRef& timer, float interval) const = 0;
    // The host's navigation controller; null while it has none.
    virtual UINavigationController* navigationController() const = 0;

protected:
    ~LandscapeScreen() = default;
};

// A half of the landscape pair: a plain object, not a screen, holding a view the size of the
// screen with the half's chart, which the pair places in its container and drives by direct
// calls. A half hears the engine's answers once its view is built. Its chart has no owner
// screen, so the chart's commentary pop-up never asks: the pair is never shown as a screen.
class LandscapePage : public DataEngineOberverInterface {
public:
    ~LandscapePage() override;

    // Builds the root view, the screen's bounds, and what the half puts in it; the half is shown
    // on `screen`, which outlives it.
    void load(LandscapeScreen& screen);
    // Null before load.
    const std::shared_ptr<UIView>& view() const { return root_; }
    bool hearsAnswers() const override { return root_ != nullptr; }

    // The light (false) or full (true) request group of the half.
    virtual void processRefresh(bool full) = 0;
    // The chart back to its first state, its records released.
    virtual void reset() = 0;
    // Hides the chart's cursor, then turns its touches on or off.
    virtual void setMinuteViewUserInteractionEnabled(bool enabled) = 0;
    // The host is about to show the pair in landscape: the half brings its controls up to date
    // with the security shown.
    virtual void willShowInLandscape() {}
    // Back in front while the pair is shown: everything asked anew.
    virtual void didBecomeActive() { processRefresh(true); }

    // The pair shown as a screen of its own (the pair's hooks of the same names); nothing unless
    // a half says. Turned to landscape every half hears the turn, turned upright the half in
    // sight alone.
    virtual void viewWillAppear() {}
    virtual void showSelfView() {}
    virtual void viewWillDisappear() {}
    virtual void willRotateToInterfaceOrientation(UIInterfaceOrientation) {}

protected:
    LandscapePage();
    // Fills the root view, whose size is the screen's.
    virtual void loadSelfView(UIView& root) = 0;
    LandscapeScreen& screen() const { return *screen_; }

private:
    std::shared_ptr<UIView> root_;
    LandscapeScreen* screen_ = nullptr;
};
