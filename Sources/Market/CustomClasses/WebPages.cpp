/*
 * Turns a page number or a security code into an address and a title and shows them on the one
 * shared web page screen. showPageOfIndex and showSecurityInformation both end in showWebPage,
 * which brings that screen forward and then loads the address. webAddress takes the host name from
 * the configuration, and splitCode checks a security code before it goes into a path. An empty
 * address means "no page" throughout: the builders return it when a part is missing, and
 * showWebPage stops on it before it navigates.
 */
#include "Market/CustomClasses/WebPages.h"

#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WebPageScreen.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

namespace {

// Callers pass these values as the plain int of showPageOfIndex, so renumbering changes which page
// an existing call opens.
enum class WebPageIndex {
    News = 0,
    Community = 1,
    ExpertLive = 2,
    StockNews = 3,
    F10 = 4,
    FuturesNews = 5,
    ProductF10 = 6,
    Introduction = 7,
    Recharge = 8,
    Register = 9,
    ChangePassword = 10,
    ThemeMonitor = 11,
};

struct WebPage {
    std::string address;
    std::string title;
};

// A security code as pages take it in their path: a two-letter market prefix and the rest,
// letters and digits only.
struct SplitCode {
    std::string market, rest;
};

std::optional<SplitCode> splitCode(const std::string& code)
{
    // "SH600000" splits into "SH" and "600000". An empty code passes all_of, so the length test is
    // what rejects it, along with a bare prefix such as "SH".
    const bool plain =
        std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
    if (!plain || code.size() <= 2) {
        hylog("web page: code \"%s\" is no security code, no page", plain ? code.c_str() : "?");
        return std::nullopt;
    }
    return SplitCode{code.substr(0, 2), code.substr(2)};
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

std::string gaoduanStockNewsPath(const SplitCode& split)
{
    return "/wap/news/stock/" + upper(split.market) + "/" + upper(split.rest) +
        "/index_gaoduan.html";
}

// Percent-encodes everything but the unreserved characters, for a value inside a query.
std::string queryValue(std::string_view value)
{
    std::string out;
    for (const unsigned char c : value) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out += char(c);
        } else {
            char escaped[4];
            // '&' (0x26) becomes %26. The buffer holds the percent sign, two hex digits and the
            // terminating zero; the unsigned c keeps the number at two digits.
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

WebPageScreen* webPageScreen()
{
    // Null when the slot is empty or its screen does not implement WebPageScreen, so callers must
    // test the result.
    return dynamic_cast<WebPageScreen*>(ScreenNavigator::active().screenIn(ScreenId::WebPage));
}

}  // namespace

std::string WebPages::webAddress(WebHost host, const std::string& path)
{
    const char* key = host == WebHost::News ? Config::NewsHost
        : host == WebHost::Community        ? Config::CommunityHost
                                            : Config::PaymentHost;
    const std::string name = Config::Instance().string(key);
    // The path is appended as it stands, so it must begin with a slash. Without a configured host
    // name the result is empty, never a bare path.
    return name.empty() ? std::string() : "http://" + name + path;
}

void WebPages::showWebPage(const std::string& address, const std::string& title)
{
    WebPageScreen* page = webPageScreen();
    if (page == nullptr) {
        hylog("web page screen is not built, \"%s\" not shown", title.c_str());
        return;
    }
    if (address.empty())
        return;
    ScreenNavigator& navigator = ScreenNavigator::active();
    // switchCurView runs only when popViewEx returns false; either way the navigation comes before
    // loadUrl.
    if (!navigator.popViewEx(true, ScreenId::WebPage))
        navigator.switchCurView(int(ScreenId::WebPage), std::nullopt);
    page->loadUrl(address);
    if (auto* screen = dynamic_cast<ViewBaseController*>(page))
        screen->titleC->setTitleText(title);
}

void WebPages::showPageOfIndex(int pageIndex, const std::string& code)
{
    const DataEngine& engine = DataEngine::Instance();
    const bool gaoduan = engine.settings().nF10InfoIndex == 1;
    // Stays empty when a case cannot build its page or the index matches no case, and both end in
    // the log line below. A missing host name differs: in most cases the page is set with an empty
    // address, which showWebPage drops without a log line.
    std::optional<WebPage> page;
    switch (WebPageIndex(pageIndex)) {
    case WebPageIndex::News:
        page = {
            webAddress(WebHost::News,
                gaoduan ? "/wap/news/news/gaoduan/index_qh.html" : "/wap/html/1/market/index.html"),
            "精品资讯"};
        break;
    case WebPageIndex::Community:
        if (WebPageScreen* screen = webPageScreen())
            page = {webAddress(WebHost::Community, "/market/index/" + screen->convertGuessURL()),
                "社区"};
        break;
    case WebPageIndex::ExpertLive:
        page = {webAddress(WebHost::News, "/wap/html/1/market/zbxw/1.html"), "专家直播"};
        break;
    case WebPageIndex::StockNews:
        if (const auto split = splitCode(code))
            page = {webAddress(WebHost::News, gaoduanStockNewsPath(*split)), "资讯"};
        break;
    case WebPageIndex::F10:
        // An empty address stands for a rejected code as well as a missing host name. The name in
        // the title is that of the security the engine holds, not one looked up from code.
        if (std::string address = f10Address(code, engine.settings().nF10InfoIndex);
            !address.empty())
            page = {std::move(address), "F10" + engine.security().stk_name};
        break;
    case WebPageIndex::FuturesNews:
        page = {webAddress(WebHost::News, "/wap/html/1/market/indexqhtouch.html"), "资讯"};
        break;
    case WebPageIndex::ProductF10:
        // splitCode serves only as a check here; the path takes the whole code, so "sh600000" goes
        // in as "SH600000".
        if (!code.empty() && !engine.futuresProducts().prodcutListTile.empty() && splitCode(code))
            page = {webAddress(WebHost::News, "/wap/html/1/spsc/" + upper(code) + "/1.html"),
                "F10" + engine.futuresProducts().prodcutListTile};
        break;
    case WebPageIndex::Introduction:
        page = {webAddress(WebHost::News, "/wap/1/intro/qhvs/v1.0/index_iphone.html"), "功能简介"};
        break;
    case WebPageIndex::Recharge:
        // The user name is encoded because a '&' or '#' in it would otherwise cut the query value
        // short.
        page = {webAddress(WebHost::Payment,
                    "/mpayx.jsp?a=" + queryValue(fixedTextView(engine.account().reg_username))),
            "充值"};
        break;
    case WebPageIndex::Register:
        page = {webAddress(WebHost::Community, "/market/register/from/7001"), "用户注册"};
        break;
    case WebPageIndex::ChangePassword:
        page = {webAddress(WebHost::Community, "/market/changepwd"), "修改密码"};
        break;
    case WebPageIndex::ThemeMonitor:
        page = {webAddress(WebHost::News, "/wap/news/ztjk/index.html"), "主题监控"};
        break;
    }
    if (!page) {
        hylog("web page %d: no address, nothing opens", pageIndex);
        return;
    }
    showWebPage(page->address, page->title);
}

std::string WebPages::f10Address(const std::string& code, int f10InfoIndex)
{
    const auto split = splitCode(code);
    if (!split)
        return {};
    const std::string folder = split->market + "/" + split->rest;
    return webAddress(WebHost::News,
        f10InfoIndex == 1 ? "/wap/news/stock/" + folder + "/trader-index.html"
                          : "/wap/html/1/stock/" + folder + "/index.html");
}

std::string WebPages::securityInformationAddress(const std::string& code)
{
    const auto split = splitCode(code);
    if (!split)
        return {};
    if (DataEngine::Instance().settings().nF10InfoIndex == 1)
        return webAddress(WebHost::News, gaoduanStockNewsPath(*split));
    return webAddress(WebHost::News,
        "/wap/html/1/stock/" + upper(split->market) + "/" + upper(split->rest) + "/news/tide.html");
}

void WebPages::showSecurityInformation(const std::string& code)
{
    // A rejected code gives an empty address, and showWebPage then leaves the current screen up.
    showWebPage(securityInformationAddress(code), "信息浏览");
}
