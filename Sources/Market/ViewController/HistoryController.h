#pragma once

#include "Market/ViewController/OwnCodesScreen.h"

// The recently viewed screen "最新浏览" (slot 3): the securities opened last (at most 50), all
// asked for each time the screen is shown and paged on the device, and a menu that empties
// the list or leaves for the home functions, a recommendation or the settings.
class HistoryController : public OwnCodesScreen {
public:
    enum MenuIndex { kClearRecords = 0, kFunctionPage = 1, kRecommend = 2, kSettings = 3 };

    HistoryController();

    void showSelfView() override;
    void menuItemClick(CustomMenuView* menu, int index) override;
    // Where the list's page starts among the held codes, from the next time its rows are shown.
    void setHistoryViewOffset(int32_t offset);

protected:
    FunctionMenuItems menuItems() const override;
};
