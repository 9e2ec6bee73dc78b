#pragma once

#include "Market/View/OwnCodesListView.h"

// The own-stock list (107) of the own-stock screen: the held-codes grid of the own stocks.
class SelfSelListView : public OwnCodesListView {
public:
    SelfSelListView(const Rect& frame, ViewBaseController* controller)
        : OwnCodesListView(frame, controller, Kind::OwnStocks)
    {
    }
};
