#pragma once

#include "Market/DataProvider/Quote/SecurityState.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <memory>
#include <string>
#include <vector>

// Where the landscape navigation bar's segments and arrows are, in the landscape window.
namespace landscape_bar {
constexpr Point kBack{20, 20};
constexpr Point kSwitchHalf{65, 20};
constexpr Point kPrevious{241, 20};
constexpr Point kNext{386, 20};
}  // namespace landscape_bar

// A chart screen's page in a key window of its own, as its host shows it, beside the local
// quote server; the wall clock is on a trading day in Shanghai time.
class ChartPagesOverQuoteServer : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        at(10);
    }
    void TearDown() override
    {
        pageWindow.reset();
        ScreensOverQuoteServer::TearDown();
    }
    // Under the status and navigation bars, where the host's pages begin.
    void hostPage(UIViewController& page)
    {
        pageWindow = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        Rect frame = page.view()->frame();
        frame.y = kPageTop;
        page.view()->setFrame(frame);
        pageWindow->addSubview(page.view());
        pageWindow->makeKeyAndVisible();
        headless.render();
    }
    // The security the opener leaves in the engine.
    void choose(const std::string& code, const std::string& name, int32_t kind)
    {
        EngineInternals::security(*e).stk_code = code;
        EngineInternals::security(*e).stk_name = name;
        EngineInternals::security(*e).stk_type = kind;
    }
    // What the engine queued, as the server received it, one line per request; the answers go
    // to the engine as they come.
    std::vector<screen_requests::Request> sent()
    {
        const std::size_t before = server_.received().size();
        std::vector<screen_requests::Request> requests;
        if (queued().empty())
            return requests;
        exchange();
        const std::vector<QuoteRequest> all = server_.received();
        for (auto request = all.begin() + std::ptrdiff_t(before); request != all.end(); ++request)
            requests.push_back({request->type, request->body});
        return requests;
    }
    // What the engine queued, as sent() gives it; the engine is idle again one turn of the loop
    // (a second) after the answers came.
    std::vector<screen_requests::Request> exchanged()
    {
        std::vector<screen_requests::Request> requests = sent();
        RunLoop::main().advance(1);
        return requests;
    }
    static Point centreOf(const UIView& view) { return centreInWindow(view); }
    // A tap anywhere in the window, the screen settled after it.
    void tapAt(Point point)
    {
        headless.tap(point);
        RunLoop::main().advance(1);
        headless.render();
    }

    static constexpr double kPageTop = 64;
    std::shared_ptr<UIWindow> pageWindow;
};

namespace screen_requests {

inline bool operator==(const Request& a, const Request& b)
{
    return a.type == b.type && a.body == b.body;
}

inline std::ostream& operator<<(std::ostream& out, const Request& r)
{
    out << r.type << "(";
    for (uint8_t byte : r.body)
        out << int(byte) << " ";
    return out << ")";
}

}  // namespace screen_requests
