#pragma once

#include "Market/ViewController/OwnCodesScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class Timer;
class UIActivityIndicatorView;
class UIAlertView;

// The own-stock screen "我的自选" (slot 5): the own stocks with live prices, and a menu that
// uploads them to the user's account on the server, downloads them from there or merges both,
// opens the editor, the recently viewed list and the futures markets.
//
// An operation waits behind an alert with a spinner until its answer or for 20 s; a late answer
// then finds no operation under way and shows nothing.
class SelfSelListViewController : public OwnCodesScreen {
public:
    enum MenuIndex { kUpload = 0, kDownload = 1, kSynchronise = 2, kEdit = 3, kRecentlyViewed = 4 };
    enum AlertTag { kLoginAlert = 1, kResultAlert = 2 };
    static constexpr double kOperationTimeOut = 20;
    static constexpr double kTimeOutNoticeSeconds = 2;

    SelfSelListViewController();

    void viewWillAppear(bool animated) override;
    void menuItemClick(CustomMenuView* menu, int index) override;
    void responseNameSelfSel(int32_t kind) override;
    void willPresentAlertView(UIAlertView& alert) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex) override;
    // A tapped row is also the one deleteStk removes.
    void onClicked(ViewBase* view, const void* userdata) override;

    // Removes the code of the row tapped last from the own stocks (nothing before any tap).
    void deleteStk();

    // The first row of the page shown (-1 before the screen is loaded), which the editor moves
    // back when the list has shrunk under it.
    int getSelfSelListOffset() const;
    void setSelfSelListOffset(int offset);
    // After an edit: the page shown moved back inside a shortened list, and its rows asked for.
    void requestRowsAfterChange();

    // Ask for the own stocks the next time the screen appears (the keypad after an addition).
    bool isRequestData = false;
    // The operation under way: -1 none, or the menu item's operation (1 upload, 2 download,
    // 3 synchronise).
    int syncType = -1;
    const std::shared_ptr<UIAlertView>& waitingAlert() const { return alertSync; }

protected:
    FunctionMenuItems menuItems() const override;

private:
    void startOperation(int menuIndex);
    void setAlertSyncSelf(const std::string& title, const std::string& message);
    void alertSyncTimeOut(const Timer& timer);
    void alertSyncClose();

    std::shared_ptr<UIAlertView> alertSync;
    std::shared_ptr<UIActivityIndicatorView> activityView;
    std::shared_ptr<Timer> timerOut;
    std::shared_ptr<UIAlertView> alertResult;
    std::shared_ptr<UIAlertView> alertLogin;
    std::string stkForDelete;
};
