#pragma once

#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/CustomClasses/ViewBaseController.h"

#include <cstdint>
#include <memory>

class IndexBarView;
class OpenFundStockView;
class UIButton;
struct ITEM_ROW;

// The fund list screen "基金" (slot 13): the open funds or the money funds 20 a page, the strip
// below switching between the two lists, the index strip (information button, ticker, refresh)
// and the bottom tool bar. The opener asks for the first page; the screen asks again only on its
// refresh button and when the strip switches the list. An open fund opens the fund chart screen,
// a money fund its overview.
class OpenFundStockViewController : public ViewBaseController, public ScrollViewToolBarOperation {
public:
    // The index strip's buttons, by tag.
    enum StripButton { kRefreshButton = 0, kInformationButton = 1 };
    // The strip's items, by tag.
    enum StripItem { kOpenFundItem = 0, kMoneyFundItem = 1 };

    OpenFundStockViewController();

    // The list kind (1022 open funds, 1023 money funds) and the reset of the next load, as the
    // screen manager sets them on every opening.
    void setMenuType(int32_t type) override { menuType = type; }
    void setResetStatusType(int32_t reset) override { resetStatusType = reset; }
    int32_t getMenuType() const { return menuType; }
    int32_t getResetStatusType() const { return resetStatusType; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    std::vector<std::shared_ptr<UIView>> getShowViews() override { return {bView}; }

    // Shows the list of the kind: the strip marks it, a pending reset empties the grid and puts
    // the kind's opening order back, and the header and title follow.
    void loadViewData(int32_t kind);
    // Asks for the page shown of the list of menuType again, or its first page when none is
    // held.
    void processRefresh(int flag);

    void scrollToolBarItemClick(UIButton& item, int barType) override;
    void scrollToolBarBtnClick(UIButton&, int) override {}
    void btnAction(UIControl& sender) override;
    void onClicked(ViewBase* view, const void* userdata) override;
    void responseOpenFundStockList(const void*) override;
    void responseOpenFundMemList(const void*) override;

    // For tests and the tour.
    OpenFundStockView& listView() const { return *listRowView; }
    ScrollViewToolBar& fundStrip() const { return *scrolltoolbar; }
    UIButton& stripButton(StripButton button) const;

private:
    void showTitle(int32_t kind);
    void openFund(const ITEM_ROW& row);

    std::shared_ptr<OpenFundStockView> listRowView;
    std::shared_ptr<ScrollViewToolBar> scrolltoolbar;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<UIButton> infoBtn, refreshBtn;
    int32_t menuType = 1022;
    int32_t resetStatusType = 0;
};
