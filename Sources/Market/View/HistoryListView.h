#pragma once

#include "Market/View/OwnCodesListView.h"

// The recently viewed list (106) of the recently viewed screen: the held-codes grid of the
// securities last looked at.
class HistoryListView : public OwnCodesListView {
public:
    HistoryListView(const Rect& frame, ViewBaseController* controller)
        : OwnCodesListView(frame, controller, Kind::RecentlyViewed)
    {
    }
};
