/*
 * Decides for each address a page asks for whether the page may load it, and runs the native
 * action when the address is a command. callIntraModule is the entry: it tries runLinkCommand,
 * then passOn, and returns true only when the address should load in place. Marks are tried in a
 * fixed order, store, paid page, chart, attention, and then a number is looked up in one table;
 * the first match ends the search. Rights, bound number and hosts are read from the engine and the
 * configuration at the time of the tap, so nothing here has to be refreshed after a login.
 */
#include "Market/ViewController/BroPageController.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Foundation/WallClock.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScreenMemory.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/ViewController/LinkCommand.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "UIKit/UIAlertView.h"

#include <string_view>

// The link commands of the firm's pages. A command is obeyed only when the user tapped the link
// and the address is on one of the configured hosts, and its marker stands in the path: a page
// that navigates by itself, a redirect, another site or a marker in a query string opens no
// screen, clears nothing and composes nothing.

namespace {

constexpr int32_t kWebRequestId = 0;
constexpr std::string_view kStoreMark = "itunes";
constexpr std::string_view kAttentionMark = "@view=";
constexpr int kSignedPage = 27;
constexpr int32_t kOpenFromHome = 1;

// A page behind a paid right: the mark that identifies it in the path, the index passed to
// isPowerValid, and the page shown in its place when the right is not valid.
struct PaidPage {
    std::string_view mark;
    int right;
    const char* title;
    const char* lockedPath;  // the news host's page shown to users without the right
    const char* lockedTitle;
};
// The slash and the & around each mark keep longer numbers apart: "/l=1024&" does not match
// "/l=10240&".
constexpr PaidPage kPaidPages[] = {
    {"/l=1024&", 10, BroPageController::kTitle, "/wap/html/1/f/hjnc.html", "收费功能"},
    {"/l=8192&", 13, "主题监控", "/wap/news/ztjk/ztjk.html", "收费功能提示"},
};

struct ChartLink {
    std::string_view mark;
    int32_t page;  // the chart's first page: 0 minutes, 1 K-lines
};
constexpr ChartLink kChartLinks[] = {{"@min=", 0}, {"@kline=", 1}};

// A missing rights object counts as no right, so the user gets the locked page.
bool hasRight(int right)
{
    const std::shared_ptr<UserPower>& rights = DataEngine::Instance().account().userpower;
    return rights != nullptr && rights->isPowerValid(right);
}

// The hosts whose pages may give commands. Store hosts are a separate list, consulted for store
// links alone.
std::vector<std::string> ownHosts()
{
    const Config& config = Config::Instance();
    return {config.string(Config::NewsHost), config.string(Config::CommunityHost),
        config.string(Config::PaymentHost)};
}

// Uncovers the slot's screen when it is on the stack, else opens it.
void bringForward(ScreenId slot)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    if (navigator != nullptr && !navigator->popViewEx(true, slot))
        navigator->switchCurView(int(slot), std::nullopt);
}

// Unlike bringForward, this asks for the switch even when the slot's screen is already on the
// stack. Without a current navigator it does nothing.
void openScreen(ScreenId slot)
{
    if (ScreenNavigator* navigator = ScreenNavigator::current())
        navigator->switchCurView(int(slot), std::nullopt);
}

// A numbered command that is one of the navigator's jumps without arguments.
template <void (ScreenNavigator::*jump)()> void navigate(BroPageController&, const std::string&)
{
    (ScreenNavigator::active().*jump)();
}

}  // namespace

bool BroPageController::callIntraModule(const std::string& address, LinkOrigin origin)
{
    ScreenNavigator* navigator = ScreenNavigator::current();
    // The menu of the top screen is put away whatever the address turns out to be. The cast yields
    // null when there is no navigator, no top screen or a screen of another base, and the step is
    // then skipped.
    if (auto* top = dynamic_cast<ViewBaseController*>(
            navigator != nullptr ? navigator->topScreen() : nullptr))
        top->removeMenuViewAnimate();

    // An address of up to 3 bytes is not searched for commands; it loads as it stands, unless the
    // front page rule below stops it.
    constexpr std::size_t kShortestLink = 3;
    bool load = true;
    // The && keeps the two apart: once a command has taken the address, passOn is not called, so
    // one tap cannot both run a command and open a page.
    if (address.size() > kShortestLink)
        load = !runLinkCommand(address, origin) && passOn(address, origin);
    // The front page shows only itself; whatever else it is asked for goes elsewhere or nowhere.
    if (kind() == BroPageKind::HomeFront && address != frontPageAddress())
        load = false;
    hylog("callIntraModule");
    return load;
}

// An ordinary link: loaded in place, except that the front page hands the user's links to the
// web page screen and follows no other address: a page or a redirect opens no screen.
bool BroPageController::passOn(const std::string& address, LinkOrigin origin)
{
    if (kind() != BroPageKind::HomeFront || address == frontPageAddress())
        return true;
    if (origin == LinkOrigin::TappedLink)
        WebPages::showWebPage(address, kTitle);
    return false;
}

// True when the address was a command, done or refused.
bool BroPageController::runLinkCommand(const std::string& address, LinkOrigin origin)
{
    // False means "not a command", not "refused": a redirect goes on to passOn and may still load
    // as a page.
    if (origin != LinkOrigin::TappedLink)
        return false;
    // Without a '?' find returns npos and the view covers the whole address. With one,
    // "h/a?@min=1" is cut to "h/a" and its mark is not seen. Scheme and host stay in the view, so
    // the store mark may also stand in the host name.
    const std::string_view path = std::string_view(address).substr(0, address.find('?'));
    const bool storeLink = path.find(kStoreMark) != std::string_view::npos;
    DataEngine& engine = DataEngine::Instance();
    // Has to come before the test for own hosts, which would send a store address away as an
    // ordinary link.
    if (storeLink && LinkCommand::isOnHost(address, Config::Instance().list(Config::StoreHosts))) {
        engine.clearRequestObserver(kWebRequestId);
        UIApplication::sharedApplication().openURL(address);
        return true;
    }
    // Everything below this test can rely on the address being on one of the own hosts.
    if (!LinkCommand::isOnHost(address, ownHosts()))
        return false;

    for (const PaidPage& paid : kPaidPages) {
        if (path.find(paid.mark) == std::string_view::npos)
            continue;
        // With the right, the converted address opens; without it, the locked page on the news
        // host does. Both count as handled, so the tapped address itself is not loaded.
        if (hasRight(paid.right))
            WebPages::showWebPage(LinkCommand::convertMarkURL(address, paid.mark), paid.title);
        else
            WebPages::showWebPage(
                WebPages::webAddress(WebPages::WebHost::News, paid.lockedPath), paid.lockedTitle);
        return true;
    }
    for (const ChartLink& chart : kChartLinks) {
        if (path.find(chart.mark) == std::string_view::npos)
            continue;
        engine.clearRequestObserver(kWebRequestId);
        const std::optional<std::string> code = LinkCommand::chartCode(address, chart.mark);
        // A bad code stops here, before the chart page, the title flag and the request queue are
        // touched. Only the observer has been cleared by then, and the link still counts as
        // handled.
        if (!code) {
            hylog("chart link: the code is empty or longer than %zu bytes, nothing asked",
                LinkCommand::kMaxCodeBytes);
            return true;
        }
        // The state is set before the request goes out, so it is in place when the answer arrives;
        // "@kline=" stores page 1. The queue is also emptied first, since emptying it after the
        // request could drop that very request.
        ScreenNavigator::active().memory().nMinViewPageNumber = chart.page;
        ScreenNavigator::active().memory().isGetTitleFromStaicData = true;
        engine.clearRequestQueue(true);
        OrvViewControllerMgr::Instance().autoSwitchType = kOpenFromHome;
        engine.requestSecuritySData(*code);
        return true;
    }
    if (path.find(kAttentionMark) != std::string_view::npos) {
        engine.clearRequestObserver(kWebRequestId);
        // Without a usable code no screen opens, but the link is still consumed and the page stays
        // where it is.
        if (const std::optional<std::string> code = LinkCommand::chartCode(address, kAttentionMark))
            ScreenNavigator::active().jumpToStockAttention(*code);
        return true;
    }
    // Reached when an address on an own host carries the store mark without being on a store host.
    // It is neither opened nor loaded, and a command number in it is not looked at.
    if (storeLink) {
        hylog("store link: not on a store host, not handed to the system");
        return true;
    }
    // An address without a number, or with one the table lacks, gives false and is then treated as
    // an ordinary link.
    const std::optional<int> number = LinkCommand::numberedCommand(address);
    return number && runNumberedCommand(*number, address);
}

bool BroPageController::runNumberedCommand(int number, const std::string& address)
{
    // One row of the table: the number, what to tidy up before the action, and the action. run is
    // a plain function pointer, so the lambdas must not capture; they get the page and the address
    // as arguments.
    struct NumberedCommand {
        int number;
        bool clearsQueue;
        bool returnsHome;
        void (*run)(BroPageController& page, const std::string& address);
    };
    // The numbers have gaps, 3 and 17 among them; such a number is no command. The search takes
    // the first row that matches, so a second row with the same number would never run.
    static const NumberedCommand kCommands[] = {
        {1, true, true, navigate<&ScreenNavigator::jumpToBKJC>},
        {2, true, true, navigate<&ScreenNavigator::jumpToJDTJ>},
        {4, true, true, navigate<&ScreenNavigator::jumpToHistory>},
        {5, true, true,
            [](BroPageController&, const std::string&) {
                ScreenNavigator::active().loadZDPH(0, 1, 0);
            }},
        {6, true, true, navigate<&ScreenNavigator::jumpToGlobalIndex>},
        {7, false, true, navigate<&ScreenNavigator::jumpToOpenFund>},
        {8, true, true, navigate<&ScreenNavigator::doChangeSelfSelView>},
        {9, true, true, navigate<&ScreenNavigator::jumpToDPIndex>},
        {10, false, false,
            [](BroPageController&, const std::string&) {
                openScreen(ScreenId::Keypad);
                // The shared steps below cleared the observer before this action started; clearing
                // it again drops one that was set while the keypad opened.
                DataEngine::Instance().clearRequestObserver(kWebRequestId);
            }},
        {11, true, true, navigate<&ScreenNavigator::jumpToForeignCharge>},
        {12, false, true, navigate<&ScreenNavigator::jumpToHKStock>},
        {13, false, true, navigate<&ScreenNavigator::jumpToRMBRate>},
        {14, false, false,
            [](BroPageController& page, const std::string&) { page.doChangeBussinessView(); }},
        {15, false, false,
            [](BroPageController&, const std::string&) {
                ScreenNavigator::active().jumpToSystemSettings(1);
            }},
        {16, false, false,
            [](BroPageController&, const std::string&) {
                ScreenNavigator::active().jumpToSystemSettings(0);
            }},
        {18, false, false, navigate<&ScreenNavigator::jumpToRecommand>},
        {19, false, false,
            [](BroPageController&, const std::string&) { bringForward(ScreenId::Registration); }},
        {20, true, false, navigate<&ScreenNavigator::jumpToForeignFutures>},
        {21, true, false,
            [](BroPageController&, const std::string&) {
                ScreenNavigator::active().loadZDPH(25, 1, 0);
            }},
        {22, false, false,
            [](BroPageController&, const std::string&) {
                ScreenNavigator::active().jumpToBrowser(7, "");
            }},
        {23, false, false,
            [](BroPageController&, const std::string&) {
                // This command opens nothing; its effect is the cleared observer. The next one,
                // 24, has an empty body and differs by also clearing the queue.
                DataEngine::Instance().clearRequestObserver(kWebRequestId);
            }},
        {24, true, false, [](BroPageController&, const std::string&) {}},
        {25, false, false,
            [](BroPageController&, const std::string&) { openScreen(ScreenId::Login); }},
        {26, false, false,
            [](BroPageController&, const std::string&) {
                ScreenNavigator* navigator = ScreenNavigator::current();
                auto* home = dynamic_cast<OrvMainScreenController*>(
                    navigator ? navigator->screenIn(ScreenId::Home) : nullptr);
                // The order of the tests matters: active() is asked for its memory only once home
                // is found, which proves that a navigator exists. The login screen is brought
                // forward whether or not the home page steps back.
                if (home != nullptr &&
                    ScreenNavigator::active().memory().nMainScreenPageNumber == 0)
                    home->goBackPage();
                bringForward(ScreenId::Login);
            }},
        {kSignedPage, false, false,
            [](BroPageController& page, const std::string& address) {
                // Runs only after the host test below has passed, because the query it adds
                // carries the user's name and number.
                page.openSignedPage(address);
            }},
        {28, false, false, [](BroPageController& page, const std::string&) { page.bindPhone(); }},
        {29, false, false,
            [](BroPageController& page, const std::string& address) {
                page.composeMessage(address);
            }},
        {30, false, true, navigate<&ScreenNavigator::jumpToDDE>},
    };
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
        [&](const NumberedCommand& row) { return row.number == number; });
    if (command == std::end(kCommands))
        return false;
    // Only the community learns who the user is: a signed page on another host is a plain link.
    if (number == kSignedPage &&
        !LinkCommand::isOnHost(address, {Config::Instance().string(Config::CommunityHost)}))
        return false;
    // Clearing starts only after both ways out above, so an address that turns out to be no
    // command leaves the observer and the queue as they were.
    DataEngine& engine = DataEngine::Instance();
    engine.clearRequestObserver(kWebRequestId);
    if (command->clearsQueue)
        engine.clearRequestQueue(true);
    // Going back to the root has to precede run; done afterwards, it would remove the screen the
    // command has just opened.
    if (ScreenNavigator* navigator = ScreenNavigator::current();
        navigator != nullptr && command->returnsHome)
        navigator->popToRootView();
    command->run(*this, address);
    return true;
}

void BroPageController::openSignedPage(const std::string& address)
{
    // The signed part follows a slash: "h/a" becomes "h/a/" and then the query.
    WebPages::showWebPage(address + "/" + convertGuessURL(), kTitle);
}

// Chooses by what the account record holds: a bound number leads to a question, a number kept in
// bindMobileNoTmp to the code screen, and neither to registration. The bound number is tested
// first, so it wins when both are present.
void BroPageController::bindPhone()
{
    DataEngine& engine = DataEngine::Instance();
    if (!fixedTextView(engine.account().reg_mobilephone).empty()) {
        // The alert is held in a member so that it outlives this call. No screen opens here; the
        // answer comes to this page as the alert's delegate.
        usrBindAl = std::make_shared<UIAlertView>("提示",
            "亲爱的用户，您已绑定手机号，如需重新绑定，请点击 “ 确定 ” 按钮。", this, "取消",
            std::vector<std::string>{"确定"});
        usrBindAl->show();
    } else if (!engine.account().bindMobileNoTmp.empty()) {
        openScreen(ScreenId::VerifyCode);
    } else {
        openScreen(ScreenId::Registration);
    }
    engine.clearRequestObserver(kWebRequestId);
}

// The composer shows the message; nothing leaves until the user sends it there.
void BroPageController::composeMessage(const std::string& address)
{
    // A message that cannot be read in full is dropped whole, and the log line leaves out the
    // address, so no recipient or text is written there.
    if (const std::optional<LinkCommand::TextMessage> message = LinkCommand::textMessage(address))
        textMessages().sendSMS(message->recipient, message->content);
    else
        hylog("message link: no text, or a recipient that is no phone number; nothing composed");
    DataEngine::Instance().clearRequestObserver(kWebRequestId);
}

// Builds the query from the user name, the bound number, the configured salt and today's date. The
// result therefore changes with the day and has to be made anew for each opening.
std::string BroPageController::convertGuessURL() const
{
    const DataEngine& e = DataEngine::Instance();
    // The clock is read once, so year, month and day belong to the same moment even at midnight.
    const LocalTime today = WallClock::localNow();
    return LinkCommand::signedQuery({std::string(fixedTextView(e.account().reg_username)),
                                        std::string(fixedTextView(e.account().reg_mobilephone))},
        Config::Instance().string(Config::PageSignSalt),
        LinkCommand::signDate(today.year, today.month, today.day));
}
