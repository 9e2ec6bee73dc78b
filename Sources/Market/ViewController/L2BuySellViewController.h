#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class DelegateQueueView;
class L2BuySellView;

// The ten-level segment of the Level-2 page: the order queues at the best prices beside the
// ten-level book, over the marks of the ask and bid halves.
class L2BuySellViewController : public ViewBaseController {
public:
    L2BuySellViewController();
    ~L2BuySellViewController() override;

    L2BuySellView* book() const { return buysellView.get(); }
    DelegateQueueView* queue() const { return queueView.get(); }

protected:
    void loadView() override;

private:
    std::shared_ptr<L2BuySellView> buysellView;
    std::shared_ptr<DelegateQueueView> queueView;
};
