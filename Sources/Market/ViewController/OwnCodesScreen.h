#pragma once

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/View/OwnCodesListView.h"
#include "UIKit/UIApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IndexBarView;
class UIButton;
struct ITEM_ROW;

// What the own-stock screen and the recently viewed screen share: the list of held codes
// (`OwnCodesListView`) over the index strip (the column-settings button, the index ticker, the
// refresh button) and the bottom tool bar, a pop-up menu of the screen's own items, turning with
// the device (turned, the list takes the screen), the page counter in the title, and a tapped
// row opening its security's chart with the list as the one its quote bar walks.
class OwnCodesScreen : public ViewBaseController {
public:
    enum StripButton { kRefreshButton = 0, kEditButton = 1 };

    ~OwnCodesScreen() override;

    void setResetStatusType(int32_t reset) override { resetStatusType = reset; }
    int32_t getResetStatusType() const { return resetStatusType; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;
    void responseList(int32_t) override;
    void btnAction(UIControl& sender) override;
    void onClicked(ViewBase* view, const void* userdata) override;
    void resizeViews(UIInterfaceOrientation orientation);

    // For tests, the tour and the editor.
    OwnCodesListView& listView() const { return *listRowView; }
    UIView& indexStrip() const { return *IndexView; }
    UIButton& stripButton(StripButton button) const
    {
        return button == kEditButton ? *editBtn : *refreshBtn;
    }
    IndexBarView& indexTicker() const { return *indexbar; }
    UIToolbar& bottomToolbar() const { return *toolbar2; }

protected:
    OwnCodesScreen(OwnCodesListView::Kind kind, std::string title);

    // The function menu's cells, rows and columns.
    virtual FunctionMenuItems menuItems() const = 0;
    // The refresh of the rows shown, in the order shown.
    void requestShownRows() const;

    std::shared_ptr<OwnCodesListView> listRowView;
    int32_t resetStatusType = 0;

private:
    void openRow(const ITEM_ROW& row);

    const OwnCodesListView::Kind kind_;
    const std::string defaultTitle_;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<UIButton> editBtn, refreshBtn;
    std::shared_ptr<IndexBarView> indexbar;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
    bool bReload = false;
};
