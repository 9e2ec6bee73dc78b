#pragma once

#include "Market/CustomClasses/ScreenId.h"

#include <cstdint>
#include <optional>
#include <string>

class UIViewController;
struct ScreenMemory;

// How screens open and close each other: by screen id, through the one screen manager of the
// run. The toolkit knows the manager only through this interface; the manager installs itself
// while it lives.
//
// The jumps are the screens' ways to another screen: each opens a screen by its id and, in the
// same step, sends the requests that fill it first. Codes are security codes such as
// "SH000001".
class ScreenNavigator {
public:
    virtual ~ScreenNavigator() = default;

    // The installed navigator, or null.
    static ScreenNavigator* current();
    // Installs the navigator; the same object uninstalls itself with nullptr.
    static void install(ScreenNavigator* navigator);
    // The installed navigator, or with none installed a DetachedNavigator: its jumps still send
    // their requests.
    static ScreenNavigator& active();

    // Opens the screen of the id (a slot, a list id or a menu id) with at most one configuration
    // number.
    virtual void switchCurView(int viewId, const std::optional<int32_t>& userInfo) = 0;
    // Pops back to the slot's screen; false, with nothing changed, when it is not on the stack.
    virtual bool popViewEx(bool animated, ScreenId slot) = 0;
    virtual void popView(bool animated) = 0;
    // Back to the home screen, the screens above it dropping their views first.
    virtual void popToRootView() = 0;
    // Back to the home screen with the navigation bar shown or hidden.
    virtual void popToRootView(bool showBar) = 0;
    // The screen kept in the slot; null while its screen is not built.
    virtual UIViewController* screenIn(ScreenId slot) const = 0;
    // The screen on top of the navigation stack, or null.
    virtual UIViewController* topScreen() const = 0;
    // What the screens keep between visits, for as long as the navigator lives.
    virtual ScreenMemory& memory() = 0;
    // A screen is about to appear: a code search's static data still to come opens no chart of
    // its own accord, so a late answer never takes the place of the screen the user went to.
    virtual void cancelAutoSwitch() = 0;

    // Jumps.
    void jumpToBKJC();
    void jumpToDDE();
    void jumpToJDTJ();
    void jumpToHistory();
    void jumpToDecisionSystem();
    void jumpToGlobalMarket();
    void jumpToDPIndex();
    void jumpToSystemSettings(int32_t settingsType);
    // A web page by its index (0 to 11); an index without an address opens nothing.
    void jumpToBrowser(int pageIndex, const std::string& code);
    void jumpToZDF5Min(int32_t list);
    void jumpToStockAttention(const std::string& code);
    void jumpToIndexAnalysis(const std::string& code);
    void jumpToPanKou(const std::string& code);
    void jumpToStockRealInfo(const std::string& code);
    void jumpToRecommand();
    void jumpToGlobalIndex();
    void jumpToOpenFund();
    void jumpToForeignCharge();
    void jumpToHKStock();
    void jumpToRMBRate();
    void jumpToForeignFutures();
    void jumpToFutures(const std::string& categoryName);
    void jumpToBounds();
    void loadZDPH(int32_t list, int32_t typeId, int32_t direction);
    // The security search, back on the stack or opened anew.
    void findStock();
    void securityQuery();
    void doChangeRankView();
    void doChangeSelfSelView();
    void showLoginFirstEntryMinView();

private:
    void open(int viewId, const std::optional<int32_t>& userInfo);
    void open(ScreenId slot, const std::optional<int32_t>& userInfo);
    // Back to the slot's screen when it is on the stack (keeping its configuration), else open
    // it.
    void reuseOrOpen(ScreenId slot, const std::optional<int32_t>& userInfo);
};
