#pragma once

#include "Market/CustomClasses/ViewBase.h"

// A drawn view of the home screen's own kind: a plain engine-receiving view that adds nothing to
// its base. Nothing creates one; the home screen's pages are its scroller's.
class OrvMainScreen : public ViewBase {
public:
    using ViewBase::ViewBase;
};
