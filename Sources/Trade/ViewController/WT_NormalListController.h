#pragma once

#include "Trade/ViewController/WTViewBaseController.h"

#include <cstdint>
#include <memory>
#include <string>

class WTListViewBase;

// One screen for three order lists, by menu type: orders to cancel ("撤单", 2003), today's
// orders ("当日委托", 2005) and today's deals ("当日成交", 2006). Opened through the trade
// manager it starts afresh; its tool bar's "撤单" and "成交" switch lists in place.
class WT_NormalListController : public WTViewBaseController {
public:
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;

    void setMenuType(int32_t type) override { menuType = type; }
    void setResetStatusType(int32_t status) override { resetStatusType = status; }

    // Shows the list of the menu type under its title, rebuilding the header first when a
    // reset is due.
    void changeCurrentView(int32_t type);
    // Makes the menu type current and shows its list from an empty, reset grid.
    void switchToViewData(int32_t type);

    void toolbarAction(UIBarButtonItem& item) override;
    void doChangeCDView() override;
    void doChangeCJView() override;

    // The title of a menu type; empty for one that names no order list.
    static std::string titleOf(int32_t type);

    const std::shared_ptr<WTListViewBase>& listView() const { return listView_; }

    int32_t menuType = 0;
    // 1 asks the next appearance to reset the grid and rebuild its header.
    int32_t resetStatusType = 0;

private:
    void switchInPlace(int32_t type);

    std::shared_ptr<WTListViewBase> listView_;
};
