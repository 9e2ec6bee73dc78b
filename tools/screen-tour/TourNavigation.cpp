#include "TourNavigation.h"

#include "UIKit/UIView.h"
#include "UIKit/UIViewController.h"

UIViewController* topScreen()
{
    return OrvViewControllerMgr::Instance().topScreen();
}

Point centreOf(const UIView& view)
{
    const Rect frame = view.convertRect(view.bounds(), nullptr);
    return {frame.x + frame.width / 2, frame.y + frame.height / 2};
}

void settle(TourContext& tour, double seconds)
{
    tour.runUntil(seconds, [] { return false; });
}

bool settleOn(TourContext& tour, const UIViewController* screen)
{
    const bool reached = tour.runUntil(kSettleSeconds * 3, [&] { return topScreen() == screen; });
    settle(tour);
    tour.host.render();
    return reached;
}
