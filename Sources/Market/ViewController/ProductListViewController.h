#pragma once

#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIPickerViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IndexBarView;
class ProductListView;
class UIButton;
class UIPickerView;
class UISegmentedControl;
struct ITEM_ROW;

// The futures products screen (slot 23): the contracts of one futures market, one product class
// at a time. Top to bottom: the product grid, the category strip naming the market's classes,
// the index strip (underlying-stock or information button, ticker, refresh) and the bottom tool
// bar; turned, only the grid and the strip stay. "市场" in the navigation bar picks another market
// on a picker, "查询" searches. A product row opens the futures chart screen.
//
// Split: this file the layout, appearance, strip and rows; `+Picker.cpp` the market picker.
class ProductListViewController : public ViewBaseController,
                                  public ScrollViewToolBarOperation,
                                  public UIActionSheetDelegate,
                                  public UIPickerViewDataSource,
                                  public UIPickerViewDelegate {
public:
    // The index strip's buttons, by tag (also what setIndexBarBtnDispaly takes).
    enum StripButton { kRefreshButton = 0, kUnderlyingButton = 7, kInformationButton = 13 };
    // The picker's tool bar items, by tag.
    enum PickerItem { kCancelItem = 0, kConfirmItem = 1 };

    ProductListViewController();
    ~ProductListViewController() override;

    void setResetStatusType(int32_t reset) override { resetStatusType = reset; }
    void loadViewDataStatus() override;

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void didBecomeActive(const Notification&) override;
    void responseProductList(const void*) override;

    void resizeViews(UIInterfaceOrientation orientation);
    void loadScrollToolBar(const std::vector<std::string>& names);
    void setIndexBarBtnDispaly(int type);
    void clearTitle();

    void scrollToolBarItemClick(UIButton& item, int barType) override;
    void scrollToolBarBtnClick(UIButton&, int) override {}
    void btnAction(UIControl& sender) override;
    void onClicked(ViewBase* view, const void* userdata) override;

    // --- The market picker (ProductListViewController+Picker.cpp) -----------------------------
    void loadMarketList();
    void tbarAction(UIBarButtonItem& item);
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int component) override;
    std::string pickerViewTitleForRow(UIPickerView&, int row, int component) override;
    void pickerViewDidSelectRow(UIPickerView&, int row, int component) override;

    // For tests and the tour.
    ProductListView& listView() const { return *listRowView; }
    ScrollViewToolBar& categoryStrip() const { return *scrolltoolbar; }
    UIView& indexStrip() const { return *IndexView; }
    UIButton& stripButton(StripButton button) const;
    UISegmentedControl& marketSearchControl() const { return *segment; }
    const std::shared_ptr<UIActionSheet>& marketSheet() const { return actionSheet; }
    UIToolbar& marketSheetBar() const { return *sheetBar; }
    UIPickerView& marketWheel() const { return *picker; }
    const std::vector<std::string>& categories() const { return menuCategoryArray; }
    int32_t selectedClassId() const { return curClassID; }
    int32_t selectedCategory() const { return curClassIndex; }
    const std::optional<std::string>& pickedMarket() const { return marketName; }

private:
    void readCategories();
    void segmentAction(UIControl& sender);
    void openProduct(const ITEM_ROW& row);
    void openUnderlyingStock();
    // The page last answered again (the grid's size), outside any group.
    void requestLastPage();

    std::shared_ptr<ProductListView> listRowView;
    std::shared_ptr<ScrollViewToolBar> scrolltoolbar;
    std::shared_ptr<UIView> IndexView;
    std::shared_ptr<IndexBarView> indexbar;
    std::shared_ptr<UIButton> underlyBtn, selSelectBtn, refreshBtn;
    std::shared_ptr<UISegmentedControl> segment;
    std::shared_ptr<UIActionSheet> actionSheet;
    std::shared_ptr<UIToolbar> sheetBar;
    std::shared_ptr<UIPickerView> picker;
    std::vector<std::string> menuCategoryArray;
    std::vector<int32_t> classIDArray;
    int32_t curClassIndex = -1;
    int32_t curClassID = 0;
    int32_t resetStatusType = 0;
    std::optional<std::string> marketName;
    UIInterfaceOrientation m_orientation = UIInterfaceOrientation::Portrait;
    bool bReload = false;
};
