#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class RMBRateView;
class ScrollView;

// The renminbi exchange-rate screen ("人民币汇率"): the rate table in a scroll view that follows
// its height. It asks for nothing: its opener sends the rate request.
class RMBRateViewController : public ViewBaseController {
public:
    RMBRateViewController();

    RMBRateView& rateView() const { return *rmbrateview; }
    ScrollView& scroller() const { return *scrollview; }

protected:
    void loadView() override;

private:
    std::shared_ptr<RMBRateView> rmbrateview;
    std::shared_ptr<ScrollView> scrollview;
};
