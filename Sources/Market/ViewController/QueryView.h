#pragma once

#include "Market/CustomClasses/ViewBase.h"

class OrvSecurityQueryController;

// The root view of the search result list: a plain view that knows the list screen it belongs to
// (the screen owns the view, so the view only points back).
class QueryView : public ViewBase {
public:
    QueryView(const Rect& frame, OrvSecurityQueryController* controller);

    OrvSecurityQueryController* findContorller() const { return findContorller_; }

private:
    OrvSecurityQueryController* findContorller_;
};
