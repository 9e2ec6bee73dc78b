/*
 * Turns the start-up answers into steps of the owner's progress flag and does the follow-up work
 * of answers that come later. The handlers read their data from DataEngine. While owner_.bInit()
 * holds, they raise the flag, and 10 lets the delegate end the start-up; afterwards the same
 * handlers may show a notice or ask for the user level instead. The interface text is cut by
 * markers into a title and a body, byte by byte but without splitting a UTF-8 character.
 */
#include "App/MainBGView.h"

#include "App/Orv_IphoneAppDelegate.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesCategoryTree.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Protocol/MessageType.h"
#include "Socket/ServerInfoList.h"
#include "UIKit/UIAlertView.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/StartupState.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int32_t kStepServerList = 4;
constexpr int32_t kStepInterfaceText = 6;
constexpr int32_t kStepScrollText = 7;
constexpr int32_t kStepCategories = 8;
// Reached by the index answer or by the login answer, whichever comes first; the lower steps need
// not have been seen.
constexpr int32_t kStepReady = 10;
constexpr int kStockPoolAlertRight = 11;

bool isContinuationByte(char c)
{
    // UTF-8 continuation bytes look like 10xxxxxx: 0x93 masks to 0x80 and continues a character,
    // 0xE5 masks to 0xC0 and starts one.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The text without its first and its last character (whole UTF-8 sequences).
std::string withoutEnds(std::string_view text)
{
    if (text.empty())
        return {};
    std::size_t begin = 1;
    while (begin < text.size() && isContinuationByte(text[begin]))
        ++begin;
    // Stops just behind the lead byte of the last character, so end - 1 leaves that character out:
    // for "abc" in plain quotes begin is 1, end is 5 and three bytes are kept.
    std::size_t end = text.size();
    while (end > begin && isContinuationByte(text[end - 1]))
        --end;
    // A text of one character has nothing between its ends, and end - 1 - begin would wrap around
    // as an unsigned number.
    if (end <= begin)
        return {};
    return std::string(text.substr(begin, end - 1 - begin));
}

std::size_t findCaseless(std::string_view text, std::string_view marker)
{
    const auto match =
        std::search(text.begin(), text.end(), marker.begin(), marker.end(), [](char a, char b) {
            // std::tolower needs values of unsigned char; a plain char of a Chinese text can be
            // negative.
            return std::tolower(static_cast<unsigned char>(a)) ==
                std::tolower(static_cast<unsigned char>(b));
        });
    return match == text.end() ? std::string_view::npos : std::size_t(match - text.begin());
}

// The text between the opening marker and the closing one, without the characters next to them.
std::string between(
    std::string_view text, std::size_t openAt, std::size_t openLength, std::string_view close)
{
    // Tested before the addition below, because npos plus a marker length of 12 would wrap to
    // offset 11.
    if (openAt == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(openAt + openLength);
    const std::size_t closeAt = rest.find(close);
    if (closeAt == std::string_view::npos)
        return {};
    return withoutEnds(rest.substr(0, closeAt));
}

}  // namespace

MainBGView::MainBGView(const Rect& frame, Orv_IphoneAppDelegate& owner)
    : ViewBase(frame, nullptr)
    , owner_(owner)
{
}

void MainBGView::responseServerList(int32_t)
{
    DataEngine& engine = DataEngine::Instance();
    // Without login news the step stays where it was.
    if (owner_.bInit() && !engine.network().loginnews.empty())
        owner_.raiseProgFlag(kStepServerList);
    // What follows is for the scheduling phase alone, when the answer decides which servers are
    // used next.
    if (!engine.startup().bInitStatus)
        return;
    engine.reconnectOnNextRequest();
    ClearServerInfo();
    // The list is rebuilt from an emptied one, and the phase is left only when that gives usable
    // servers.
    if (!engine.InitSockServerList())
        return;  // still nothing usable: the scheduling servers are asked again
    engine.leaveSchedulingPhase();
    // Asks again from the step reached: with the flag at 4 the server list is no longer part of
    // the group.
    if (owner_.bInit())
        owner_.requestInitInfoAgain(owner_.progFlag());
}

void MainBGView::responseUITextInfo(int32_t kind)
{
    DataEngine& engine = DataEngine::Instance();
    owner_.alertTipInfo.clear();
    if (engine.serviceTexts().uiTextString.empty())
        return;
    // parseWMLData returns two entries in every case, so the indexes 0 and 1 below exist even when
    // a marker was missing.
    owner_.alertTipInfo = parseWMLData(engine.serviceTexts().uiTextString);
    // During the start-up the text is only stored; no alert is put over the welcome view.
    if (owner_.bInit()) {
        owner_.raiseProgFlag(kStepInterfaceText);
        return;
    }
    const std::string title = kind != 0 ? "风险提示" : owner_.alertTipInfo[0];
    const std::string& message = owner_.alertTipInfo[1];
    // Comes before the test for empty texts, so an empty message is handed over too.
    if (kind != 0)
        engine.keepRiskNotice(message);
    if (title.empty() || message.empty())
        return;
    auto alert = std::make_shared<UIAlertView>(
        title, message, this, "确定", std::vector<std::string>{"返回"});
    // The tag lets the click handler tell this notice from other alerts.
    alert->setTag(kNoticeTag);
    alert->show();
    engine.noteInterfaceNoticeShown();
}

void MainBGView::alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex)
{
    if (alertView.tag() != kNoticeTag)
        return;
    // Button 1 also leaves the current screen; whichever button was clicked, the notice counts as
    // answered.
    if (buttonIndex == 1)
        OrvViewControllerMgr::Instance().popView(true);
    DataEngine::Instance().noteInterfaceNoticeAnswered();
}

std::vector<std::string> MainBGView::parseWMLData(const std::string& text)
{
    std::string plain = text;
    // The search goes on at the same place, since the text behind the break has moved up; two
    // breaks in a row both go.
    for (std::size_t at = plain.find("<br/>"); at != std::string::npos;
         at = plain.find("<br/>", at))
        plain.erase(at, 5);
    const std::string_view cardTitle = "<card title=";
    // The card marker is found in upper or lower case, the paragraph marker only as written. A
    // card title of "A" in quotes gives A, because between() drops the quotes.
    std::string title = between(plain, findCaseless(plain, cardTitle), cardTitle.size(), ">");
    std::string body = between(plain, plain.find("<p>"), 3, "</p>");
    return {std::move(title), std::move(body)};
}

void MainBGView::responseScrollWML(const void*)
{
    if (owner_.bInit())
        owner_.raiseProgFlag(kStepScrollText);
}

void MainBGView::responseProductCategroy(const void*)
{
    if (owner_.bInit())
        owner_.raiseProgFlag(kStepCategories);
    // An answer that names no category keeps the markets known before.
    DataEngine& engine = DataEngine::Instance();
    // marketNamesOf reads the Name array without checks of its own, so the key, the array and its
    // content are tested here.
    const auto names = engine.futuresProducts().dicProductCategory.find("Name");
    if (names != engine.futuresProducts().dicProductCategory.end() && names->second.array() &&
        !names->second.array()->empty())
        engine.setFuturesMarkets(marketNamesOf(engine.futuresProducts().dicProductCategory));
}

std::vector<std::string> MainBGView::marketNamesOf(const PlistValue::Dict& categories)
{
    std::vector<std::string> markets;
    for (const std::size_t row : FuturesCategoryTree::marketRows(categories))
        markets.push_back(categories.at("Name").array()->at(row).stringValue());
    return markets;
}

void MainBGView::responseIndex(const void*)
{
    if (owner_.bInit())
        owner_.raiseProgFlag(kStepReady);
}

void MainBGView::responseNewMobileLogin(const void*)
{
    if (owner_.bInit())
        owner_.raiseProgFlag(kStepReady);
    // Outside the test above, so that each login asks for the level, during the start-up and after
    // it.
    DataEngine::Instance().requestUserLevel();
}

// The stock-pool alerts are refreshed on timer 6 for a user holding right 11, once both notice
// flags allow it; a busy engine takes the refresh along with the next request group.
void MainBGView::responseUpdate(const void* timer)
{
    DataEngine& engine = DataEngine::Instance();
    // The timer is recognised by its address; the null test keeps a missing argument from matching
    // a timer that is not set.
    if (timer == nullptr || timer != engine.timers().updatetimer6.get())
        return;
    if (!engine.account().userpower ||
        !engine.account().userpower->isPowerValid(kStockPoolAlertRight))
        return;
    // The delegate sets isBulletinAlert when it takes the welcome view away.
    if (!engine.settings().isEntureAlert || !ScreenNavigator::active().memory().isBulletinAlert)
        return;
    if (engine.network().isbusy)
        engine.addRequestPackage(MessageType::kSPoolNewer);
    else
        engine.refreshStockPoolAlert();
}
