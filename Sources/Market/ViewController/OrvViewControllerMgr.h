#pragma once

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/DataEngineOberverInterface.h"
#include "Market/CustomClasses/ScreenId.h"
#include "Market/ViewController/SettingsListData.h"
#include "UIKit/UIAlertViewDelegate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ScreenConfiguration;
class UIAlertView;
class UINavigationController;
class UIView;
class UIViewController;

// Owns every top-level screen for the whole run, in a table indexed by screen id, and is the
// only way screens open and close each other: by id, with at most one configuration number,
// on the application delegate's navigation controller. A slot whose screen is not built opens
// nothing. It also hears the engine: the static data that completes a code search opens the
// security's chart, a search with several matches opens the search result list, own-stock
// results and a login from elsewhere are shown to the user.
class OrvViewControllerMgr : public DataEngineOberverInterface,
                             public UIAlertViewDelegate,
                             public ScreenNavigator {
public:
    static constexpr std::size_t kSlotCount = kScreenSlotCount;
    static constexpr int kAccountErrorTag = 4;

    // The manager, created (and registered with the engine, after the other receivers) on first use.
    static OrvViewControllerMgr& Instance();
    // Lets the screens go before the engine does (the end of the run, and tests).
    static void destroyInstance();
    static bool hasInstance();
    ~OrvViewControllerMgr() override;

    // Opens the screen of the id (0 to 33, a list id 1001 to 1015 or 1020, a menu id 1024 or
    // 1025), passing the configuration to the screen's setter; pushed animated, and the drawn
    // views of a screen opened by its own id are cleared.
    void switchCurView(int viewId, const std::optional<int32_t>& userInfo) override;
    // The same for the start page and the chart screens' pages: no views are cleared, and the
    // fund list (13) takes no configuration.
    void switchCurView(int viewId, const std::optional<int32_t>& userInfo, bool animated);
    // The same two, for a slot named in code.
    void switchCurView(ScreenId slot, const std::optional<int32_t>& userInfo)
    {
        switchCurView(int(slot), userInfo);
    }
    void switchCurView(ScreenId slot, const std::optional<int32_t>& userInfo, bool animated)
    {
        switchCurView(int(slot), userInfo, animated);
    }
    bool isExistView(ScreenId slot) const;
    // Uncovers the slot's screen when it is on the stack, else returns to the home screen.
    void switchExistView(ScreenId slot);
    void popView(bool animated) override;
    // Pops back to the slot's screen; false, with nothing changed, when it is not on the stack.
    bool popViewEx(bool animated, ScreenId slot) override;
    // The screens above the home screen drop their views first.
    void popToRootView() override;
    void popToRootView(bool show) override;
    UIViewController* screenIn(ScreenId slot) const override { return screenAt(slot).get(); }
    UIViewController* topScreen() const override;
    ScreenMemory& memory() override { return memory_; }
    void cancelAutoSwitch() override { autoSwitchType = 0; }
    UIViewController* getUIControllerByIndex(int depth) const;
    int getControllerCount() const;
    // The page flip of the chart screens: the view's new look comes in over 0.6 s by the
    // transition of the platform's code (UIViewAnimationTransition).
    void switchViewAnimation(UIView& view, int transition);

    void responseSecurityStatic(const void*) override;
    void responseSecurityQuery(const void*) override;
    void responseSelfSelOperation(int32_t result) override;
    void responseACCOUNTERR(const void*) override;
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    // The screen of a slot (empty until it is built).
    std::shared_ptr<UIViewController>& screenAt(ScreenId slot)
    {
        return view_array[slotIndex(slot)];
    }
    const std::shared_ptr<UIViewController>& screenAt(ScreenId slot) const
    {
        return view_array[slotIndex(slot)];
    }

    // Makes the security the engine's current one, its charts on their first cycle and indicator.
    static void setCurrentSecurity(const std::string& code, const std::string& name, int32_t type);
    // The chart's first request group: what its first page shows.
    static void requestChartData(const std::string& code, int32_t type, bool futures);

    // The data side of the two settings lists (slots 30 and 31).
    SettingsListData& settingsLists() { return settingsLists_; }

    std::array<std::shared_ptr<UIViewController>, kSlotCount> view_array;
    int32_t autoSwitchType =
        0;  // 0 none, 1 open from the home screen, 2 in place of the top screen
    bool isswitchHistory = true;

private:
    OrvViewControllerMgr();
    static UINavigationController* navigation();
    void openScreen(
        int viewId, const std::optional<int32_t>& userInfo, bool animated, bool byOwnId);
    // Calls the configuration setter of the id; false when the id has an on-stack test instead.
    static bool configure(ScreenConfiguration* screen, int viewId, ScreenId slot,
        const std::optional<int32_t>& userInfo, bool byOwnId);
    void openChartOf(ScreenId slot, bool futures);
    static void showAlert(const std::string& message);

    SettingsListData settingsLists_;
    ScreenMemory memory_;
};
