#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class OpenFundDetailView;
class ScrollView;

// The current fund's overview text in a vertical scroller ("基金概述"): screen 16 on its own,
// and page 1 of the fund chart screen, which gives it its frame before the view is made.
class OpenFundDetailViewController : public ViewBaseController {
public:
    OpenFundDetailViewController();

    void setCurFrame(const Rect& frame) { rtFrame = frame; }
    const Rect& curFrame() const { return rtFrame; }

    void loadSelfView() override;
    void showSelfView() override;
    // Back to the top of the text.
    void reset();

    OpenFundDetailView& detailView() { return (void)view(), *detailview; }

private:
    Rect rtFrame;
    std::shared_ptr<ScrollView> scrollview;
    std::shared_ptr<OpenFundDetailView> detailview;
};
