#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIApplication.h"

#include <cstdint>
#include <memory>

class IndexBarView;
class PlantListView;
class UIButton;
struct ITEM_ROW;

// The sector screen (slot 10, "板块监测"): the members of the sector a quote list row opened, in
// the member grid over the index strip (information button, ticker, refresh) and the bottom
// tool bar. The opener sends the first request; a member row opens its chart and leaves the
// sector's list for the chart's walk.
class PlantListViewController : public ViewBaseController {
public:
    enum StripButton { kInformationButton = 0, kRefreshButton = 4 };

    PlantListViewController();
    ~PlantListViewController() override;

    void setListType(int32_t list) override { listType = list; }
    void setResetStatusType(int32_t reset) override { resetStatusType = reset; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;
    void responsePlaneList(const void*) override;
    void btnAction(UIControl& sender) override;
    void onClicked(ViewBase* view, const void* userdata) override;

    void resizeViews(UIInterfaceOrientation orientation);
    void clearTitle();

    // For tests and the tour.
    PlantListView& listView() const { return *listRowView; }
    UIView& indexStrip() const { return *IndexView; }
    UIButton& stripButton(StripButton button) const;

private:
    void openMember(const ITEM_ROW& row);

    std::shared_ptr<PlantListView> listRowView;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<UIButton> infoBtn, refreshBtn;
    int32_t listType = 0;
    int32_t resetStatusType = 0;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
    bool bReload = false;
};
