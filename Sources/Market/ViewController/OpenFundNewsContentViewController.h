#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class OpenFundNewsContentView;
class ScrollView;

// The fund text page "正文": the fund's overview text in a vertical scroller. No screen of the
// application opens it; whoever does asks for the text (the overview request) first and names the
// fund (contentView().showFund). It builds its views itself, without the market screens' title
// view.
class OpenFundNewsContentViewController : public ViewBaseController {
public:
    OpenFundNewsContentView& contentView() { return (void)view(), *detailview; }
    ScrollView& scroller() { return (void)view(), *scrollview; }

protected:
    void loadView() override;

private:
    std::shared_ptr<ScrollView> scrollview;
    std::shared_ptr<OpenFundNewsContentView> detailview;
};
