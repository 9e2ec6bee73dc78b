#pragma once

#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIApplication.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IndexBarView;
class StockListView;
struct ITEM_ROW;
struct QuoteListKind;
class UIButton;

// The ranking and quote list screen (slot 2): the quote grid, below it the market strip that
// switches the list within the kind, the index strip (one function button, the index ticker,
// the refresh button) and the bottom tool bar. The screen manager opens it with a list kind
// (1001 to 1015, 1020) and a list id; the opener sends the first list request itself. A row
// tapped opens its security's chart or the sector's members.
//
// Split: this file the layout, appearance and answers; `+Strip.cpp` the kinds, the market
// strip and the function buttons; `+OpenRow.cpp` opening a row.
class StockListViewController : public ViewBaseController, public ScrollViewToolBarOperation {
public:
    // The function buttons of the index strip, by tag (also the values setIndexBarBtnDispaly takes).
    enum FunctionButton {
        kRefreshButton = 0,
        kEditButton = 1,
        kShanghaiBondButton = 5,
        kShenzhenBondButton = 6,
        kInformationButton = 13
    };

    StockListViewController();
    ~StockListViewController() override;

    void setMenuType(int32_t kind) override { menuType = kind; }
    void setListType(int32_t list) override { listType = list; }
    void setResetStatusType(int32_t reset) override { resetStatusType = reset; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;
    void responseList(int32_t) override;

    // Lays the screen out for a kind and list: strip, function button, title, heights; resets
    // the grid when the opener asked for it.
    void loadMenuItem(int kind, int list);
    // Shows another kind and list without asking for anything.
    void switchToViewData(int kind, int list);
    void processRefresh();
    void resizeViews(UIInterfaceOrientation orientation);
    void setIndexBarBtnDispaly(int type);
    // The ranking shown in place, hiding the screen base's jump (home, then this screen
    // opened): the A-share list by the user's ranking columns, the kind switched first when
    // another is shown. Nothing calls it: this screen's tool bar "排行" opens the futures
    // products.
    void doChangeRankView();
    int getSelfSelListOffset() const;
    void setSelfSelListOffset(int offset);

    // --- Strip and buttons (StockListViewController+Strip.cpp) --------------------------------
    void scrollToolBarItemClick(UIButton& item, int barType) override;
    void scrollToolBarBtnClick(UIButton&, int) override {}
    void btnAction(UIControl& sender) override;

    // --- A row tapped (StockListViewController+OpenRow.cpp) -------------------------------------
    void onClicked(ViewBase* view, const void* userdata) override;

    // For tests and the tour.
    StockListView& listView() const { return *listRowView; }
    ScrollViewToolBar& marketStrip() const { return *scrolltoolbar; }
    UIView& indexStrip() const { return *IndexView; }
    IndexBarView& indexTicker() const { return *indexbar; }
    UIToolbar& bottomToolbar() const { return *toolbar2; }
    UIButton* functionButton(int type) const;
    int selectedStripItem() const { return mCurSelBarIndex; }
    int32_t kind() const { return menuType; }
    int32_t list() const { return listType; }

private:
    void orientationChanged();
    void showStrip(const QuoteListKind& kind, int list);
    void openRow(const ITEM_ROW& row);

    std::shared_ptr<StockListView> listRowView;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<ScrollViewToolBar> scrolltoolbar;
    std::vector<std::string> toolBarArray;
    std::shared_ptr<UIButton> editBtn, boundBtn_sh, boundBtn_sz, aboutBtn;
    int32_t menuType = 0;
    int32_t listType = 0;
    int32_t resetStatusType = 0;
    int32_t mCurSelBarIndex = 0;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
    bool bReload = false;
};
