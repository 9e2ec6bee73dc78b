#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>

class PriceVolumeListView;

// The tick-list page of the futures chart screen: holds the list and sends the page's request
// group for the engine's current contract (productCode). The host screen places its view as a
// page and drives it; it is never pushed by itself.
class PriceVolumeListController : public ViewBaseController {
public:
    void loadSelfView() override;
    // The page's group: static data when asked in full or when the static record held is not
    // the contract's, dynamic data and the newest ticks.
    void processRefresh(bool full);
    void reset();
    void removeSelfView() override;
    void didBecomeActive(const Notification& note) override;

    PriceVolumeListView* list() const { return listRowView.get(); }

private:
    std::shared_ptr<PriceVolumeListView> listRowView;
};
