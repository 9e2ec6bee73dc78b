/*
 * Looks typed text up as a short command and carries it out. Service codes are tried first, then a
 * constant table whose rows pair a code with an action and its parameters; the result tells the
 * caller whether the text was used up. For most actions the screens are popped to the root before
 * the action runs, so what it opens lies on the home screen. A new code needs a row, whereas a new
 * action also needs a case in run and a decision in staysOnCurrentScreens.
 */
#include "Market/ViewController/KeypadShortcuts.h"

#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

enum class Action {
    Nothing,
    Ranking,         // list, sort type, direction
    FiveMinuteRise,  // list
    IndexChart,      // code: opens by itself once its static data is back
    SectorBySort,    // sort type, direction
    Jump,            // jump
    Commentary,
    Trade,
};

// One table row. An action reads just the fields noted beside it in Action and the rest keep their
// defaults. A Jump row must have its member pointer set, because run calls through it without a
// test.
struct Shortcut {
    std::string_view code;
    Action action;
    int32_t list = 0;
    int32_t sortType = 0;
    int32_t direction = 0;
    void (ScreenNavigator::*jump)() = nullptr;
    std::string_view indexCode = {};
};

// This helper and those below fill Shortcut by position, so reordering its fields would silently
// shift list, sort type and direction, which share one type.
constexpr Shortcut ranking(std::string_view code, int32_t list, int32_t sortType, int32_t direction)
{
    return {code, Action::Ranking, list, sortType, direction};
}
constexpr Shortcut fiveMinuteRise(std::string_view code, int32_t list)
{
    return {code, Action::FiveMinuteRise, list};
}
constexpr Shortcut jump(std::string_view code, void (ScreenNavigator::*to)())
{
    // The three zeros fill list, sortType and direction so that the pointer lands in jump.
    return {code, Action::Jump, 0, 0, 0, to};
}
constexpr Shortcut nothing(std::string_view code)
{
    return {code, Action::Nothing};
}
constexpr Shortcut indexChart(std::string_view code, std::string_view index)
{
    return {code, Action::IndexChart, 0, 0, 0, nullptr, index};
}

constexpr int32_t kListRows = 20;
constexpr int32_t kSectorList = 105;
constexpr int32_t kSectorColumns = 17;
constexpr int kSectorMonitorScreen = 1002;
constexpr std::string_view kShanghaiComposite = "SH000001";

// Compared against the text as typed.
constexpr std::array kShortcuts = {
    ranking("1", 11, 9, 1),
    ranking("2", 12, 9, 1),
    ranking("3", 21, 9, 1),
    ranking("4", 22, 9, 1),
    ranking("5", 13, 9, 1),
    ranking("6", 23, 9, 1),
    ranking("7", 14, 9, 1),
    ranking("8", 24, 9, 1),
    ranking("9", 1, 9, 1),
    indexChart("03", kShanghaiComposite),
    indexChart("04", "SZ399001"),
    Shortcut{"30", Action::SectorBySort, 0, 9, 1},
    jump("31", &ScreenNavigator::jumpToBKJC),
    jump("41", &ScreenNavigator::jumpToOpenFund),
    jump("52", &ScreenNavigator::jumpToDDE),
    jump("53", &ScreenNavigator::jumpToJDTJ),
    jump("54", &ScreenNavigator::jumpToBKJC),
    Shortcut{"59", Action::Commentary},
    ranking("60", 0, 1, 0),
    ranking("61", 11, 1, 0),
    ranking("62", 12, 1, 0),
    ranking("63", 21, 1, 0),
    ranking("64", 22, 1, 0),
    ranking("65", 13, 1, 0),
    ranking("66", 23, 1, 0),
    ranking("67", 25, 1, 0),
    nothing("68"),
    ranking("69", 1, 1, 0),
    jump("71", &ScreenNavigator::jumpToDPIndex),
    jump("72", &ScreenNavigator::jumpToGlobalIndex),
    nothing("73"),
    jump("74", &ScreenNavigator::jumpToHKStock),
    jump("75", &ScreenNavigator::jumpToForeignCharge),
    jump("76", &ScreenNavigator::jumpToOpenFund),
    jump("77", &ScreenNavigator::jumpToOpenFund),
    fiveMinuteRise("80", 0),
    fiveMinuteRise("81", 11),
    fiveMinuteRise("82", 12),
    fiveMinuteRise("83", 21),
    fiveMinuteRise("84", 22),
    fiveMinuteRise("85", 13),
    fiveMinuteRise("86", 23),
    fiveMinuteRise("87", 25),
    fiveMinuteRise("89", 1),
    Shortcut{"90", Action::Trade},
    nothing("91"),
    nothing("92"),
    nothing("93"),
    nothing("94"),
    nothing("95"),
    nothing("96"),
};

// The service codes, compared in upper case; none of them leaves the keypad.
bool runServiceCode(KeypadController& keypad, std::string_view upper)
{
    // The comparison expects text already in upper case, as runKeypadShortcut prepares it;
    // "qzk472" therefore matches as well.
    if (upper == "QZK472") {
        keypad.presentServerInformation();
        return true;
    }
    DataEngine& engine = DataEngine::Instance();
    if (upper == "BWP385") {
        engine.requestImportantIndex(0, kListRows);
        return true;
    }
    if (upper == "HLC264") {
        engine.requestZDJSData(kShanghaiComposite, 0);
        return true;
    }
    // False sends the caller on to the table.
    return false;
}

void run(ViewBaseController& screen, const Shortcut& shortcut)
{
    DataEngine& engine = DataEngine::Instance();
    switch (shortcut.action) {
    case Action::Nothing: return;
    case Action::Ranking:
        ScreenNavigator::active().loadZDPH(shortcut.list, shortcut.sortType, shortcut.direction);
        return;
    case Action::FiveMinuteRise: ScreenNavigator::active().jumpToZDF5Min(shortcut.list); return;
    case Action::IndexChart:
        engine.clearRequestQueue(true);
        // The flag is set before the request, so it is in place when the answer arrives. For "03"
        // the request is for SH000001.
        OrvViewControllerMgr::Instance().autoSwitchType = 1;
        engine.requestSecuritySData(shortcut.indexCode);
        return;
    case Action::SectorBySort:
        // The queue is cleared before the screen changes and the list is requested last, so this
        // clearing cannot drop the new request.
        engine.clearRequestQueue(true);
        OrvViewControllerMgr::Instance().switchCurView(kSectorMonitorScreen, kSectorList);
        // The market list's count is restarted before the request for rows from 0 on, ahead of any
        // answer to it.
        engine.countMarketListAfresh();
        // The casts narrow the table's 32-bit values to the parameter widths; the 9 and 1 of code
        // "30" fit, and a new row's sort type must stay within 16 bits and its direction within 8.
        engine.requestStockList(kSectorList, kSectorColumns, uint16_t(shortcut.sortType),
            uint8_t(shortcut.direction), 0, kListRows);
        return;
    // The parentheses around the member access are required, because a call binds tighter than the
    // .* operator.
    case Action::Jump: (ScreenNavigator::active().*shortcut.jump)(); return;
    case Action::Commentary:
        ScreenNavigator::active().jumpToStockRealInfo(std::string(kShanghaiComposite));
        return;
    // The one action that uses the screen passed in; the others go through the navigator, the
    // manager or the engine.
    case Action::Trade: screen.doChangeBussinessView(); return;
    }
}

// Codes that act where the user is: the auto-open returns home itself, and doing nothing needs
// no move.
bool staysOnCurrentScreens(const Shortcut& shortcut)
{
    return shortcut.action == Action::Nothing || shortcut.action == Action::IndexChart;
}

}  // namespace

bool runKeypadShortcut(KeypadController& keypad, std::string_view typed)
{
    // A separate upper-case copy serves the service codes, while the table is compared with the
    // original text.
    std::string upper(typed);
    std::transform(upper.begin(), upper.end(), upper.begin(),
        [](unsigned char c) { return char(std::toupper(c)); });
    if (runServiceCode(keypad, upper))
        return true;
    // Codes must match in full: "6" and "60" are different rows, and "600000" matches none, so the
    // keypad goes on to send it as a security code. If a code stood in the table twice, the first
    // row would win.
    const auto found = std::find_if(kShortcuts.begin(), kShortcuts.end(),
        [typed](const Shortcut& shortcut) { return shortcut.code == typed; });
    if (found == kShortcuts.end())
        return false;
    // Popping has to come before run, since afterwards it would remove the screen the action had
    // just opened.
    if (!staysOnCurrentScreens(*found))
        OrvViewControllerMgr::Instance().popToRootView();
    run(keypad, *found);
    return true;
}
