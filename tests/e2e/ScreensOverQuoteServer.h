#pragma once

#include "Foundation/RunLoop.h"
#include "Foundation/WallClock.h"
#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/DataProvider/StockList.h"
#include "Market/ViewController/OrvViewControllerMgr.h"
#include "Market/ViewController/RecordingScreen.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "e2e/EngineOverQuoteServer.h"
#include "support/EngineInternals.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace screen_requests {

using Bytes = std::vector<uint8_t>;

// Request bodies as the wire carries them.
inline Bytes le16(int v)
{
    return {uint8_t(v), uint8_t(v >> 8)};
}
inline Bytes le32(int32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(uint32_t(v) >> 24)};
}
inline Bytes u8(int v)
{
    return {uint8_t(v)};
}
inline Bytes text(const std::string& s)
{
    Bytes out(2 + s.size());
    out[0] = uint8_t(s.size());
    out[1] = uint8_t(s.size() >> 8);
    std::copy(s.begin(), s.end(), out.begin() + 2);
    return out;
}
inline Bytes body(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
inline Bytes list(int row, int field, int type, int direction, int pos, int num)
{
    return body({le16(row), le16(field), u8(type), u8(direction), le16(pos), le16(num)});
}

// The codes a held-codes list request (2955 for lists 106 and 107) carries after its six bytes
// of list id, field mask and count, in order; a cut code is taken as far as it goes.
inline std::vector<std::string> heldCodesOf(const Bytes& b)
{
    std::vector<std::string> codes;
    for (std::size_t at = 6; at + 2 <= b.size();) {
        const std::size_t length = std::size_t(b[at] | b[at + 1] << 8);
        at += 2;
        codes.emplace_back(b.begin() + std::ptrdiff_t(at),
            b.begin() + std::ptrdiff_t(std::min(at + length, b.size())));
        at += length;
    }
    return codes;
}

struct Request {
    uint16_t type;
    Bytes body;
};

// The message types of requests, in order.
template <typename Requests> std::vector<uint16_t> typesOf(const Requests& requests)
{
    std::vector<uint16_t> types;
    for (const auto& request : requests)
        types.push_back(request.type);
    return types;
}

// A row of a list of origin, as the lists a chart screen walks hold them.
inline std::shared_ptr<StockList> listRow(
    const std::string& code, const std::string& name, int32_t kind)
{
    auto item = std::make_shared<StockList>();
    item->code = code;
    item->name = name;
    item->nType = kind;
    return item;
}

}  // namespace screen_requests

// The screen manager with a recording screen in every slot (the web page slot holds a recording
// web page) on the application's navigation controller, beside the local quote server; the
// headless host taps and renders, and the wall clock can be fixed in Shanghai time.
class ScreensOverQuoteServer : public EngineOverQuoteServer {
protected:
    void SetUp() override
    {
        EngineOverQuoteServer::SetUp();
        UIApplication::sharedApplication().reset();
        for (std::size_t slot = 0; slot < OrvViewControllerMgr::kSlotCount; ++slot) {
            screens[slot] = slot == std::size_t(ScreenId::WebPage)
                ? webPage
                : std::make_shared<RecordingScreen>();
            manager().view_array[slot] = screens[slot];
        }
        host.nav = std::make_shared<UINavigationController>(screens[0]);
        host.nav->view();
        UIApplication::sharedApplication().setDelegate(&host);
    }
    void TearDown() override
    {
        WallClock::setNowForTesting(std::nullopt);
        WallClock::setTimeZone("");
        UIApplication::sharedApplication().setStatusBarOrientation(
            UIInterfaceOrientation::Portrait);
        UIAlertView::dismissAllVisibleAlerts();
        window.reset();
        UIApplication::sharedApplication().reset();
        host.nav.reset();
        OrvViewControllerMgr::destroyInstance();
        EngineOverQuoteServer::TearDown();
    }

    // The real home screen in its slot and at the root of the navigation stack, shown in the key
    // window and let settle half a second.
    void showAsHome(const std::shared_ptr<UIViewController>& home)
    {
        manager().view_array[std::size_t(ScreenId::Home)] = home;
        host.nav = std::make_shared<UINavigationController>(home);
        showInWindow();
        RunLoop::main().advance(0.5);
    }
    // A real screen in its slot, made now that the test's engine exists, as screens register
    // with the engine when made.
    template <typename Screen> static std::shared_ptr<Screen> makeScreenIn(ScreenId slot)
    {
        auto screen = std::make_shared<Screen>();
        manager().view_array[std::size_t(slot)] = screen;
        return screen;
    }
    // Shows the navigation controller in a key window, for what is presented or tapped.
    void showInWindow()
    {
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->setRootViewController(host.nav);
        window->makeKeyAndVisible();
    }
    // Lets the run loop go on and renders what changed.
    void settle(double seconds = 0.5)
    {
        RunLoop::main().advance(seconds);
        headless.render();
    }
    // Turns the device and lets the screen settle a second; whether the interface turned.
    bool turn(UIInterfaceOrientation orientation)
    {
        const bool turned = headless.rotate(orientation);
        settle(1);
        return turned;
    }
    // Taps the middle of the view and lets the screen settle.
    void tapAndSettle(const UIView& view, double seconds = 0.5)
    {
        headless.tap(centreInWindow(view));
        settle(seconds);
    }
    // Taps the middle of the strip's item and lets the tap be heard.
    void tapStripItem(const ScrollViewToolBar& strip, int item)
    {
        const auto& items = strip.itemButtons();
        ASSERT_LT(std::size_t(item), items.size());
        headless.tap(centreInWindow(*items[std::size_t(item)]));
        RunLoop::main().advance(0.1);
    }
    // Taps the row of a quote list (a header 35 high over rows 40 high) near its left end and
    // lets the tap be heard.
    void tapListRow(const UIView& list, int row)
    {
        constexpr double kHeaderHeight = 35, kRowHeight = 40;
        const Rect frame = list.convertRect(list.bounds(), nullptr);
        headless.tap({frame.x + 40, frame.y + kHeaderHeight + row * kRowHeight + kRowHeight / 2});
        RunLoop::main().advance(0.1);
    }
    // A swipe from right to left across the middle of the view, which turns a paged view to its
    // next page; the screen settles a second after.
    void swipeLeftAcross(const UIView& view)
    {
        const Point middle = centreInWindow(view);
        headless.drag({middle.x + 120, middle.y}, {middle.x - 120, middle.y}, 8);
        settle(1);
    }
    // The wall clock fixed at the moment in Shanghai time until pass() or another call moves it;
    // TearDown gives the machine's clock back.
    void atLocal(const LocalTime& moment)
    {
        WallClock::setTimeZone("Asia/Shanghai");
        now = WallClock::fromLocal(moment);
        WallClock::setNowForTesting(now);
    }
    // The hour (and minute) of a Monday on which the markets trade.
    void at(int hour, int minute = 0)
    {
        atLocal({.year = 2026, .month = 3, .day = 2, .hour = hour, .minute = minute});
    }
    // Time passes on the run loop and on the fixed wall clock alike.
    void pass(double seconds)
    {
        now += seconds;
        WallClock::setNowForTesting(now);
        RunLoop::main().advance(seconds);
    }
    static OrvViewControllerMgr& manager() { return OrvViewControllerMgr::Instance(); }
    static Point centreInWindow(const UIView& view)
    {
        const Rect frame = view.convertRect(view.bounds(), nullptr);
        return {frame.x + frame.width / 2, frame.y + frame.height / 2};
    }
    RecordingScreen& caller() { return *screens[0]; }

    // The slot of the screen on top when it is not the home screen.
    std::optional<int> opened() const
    {
        if (host.nav->viewControllers().size() < 2)
            return std::nullopt;
        for (std::size_t slot = 0; slot < OrvViewControllerMgr::kSlotCount; ++slot) {
            if (screens[slot].get() == host.nav->topViewController())
                return int(slot);
        }
        return -1;
    }
    // Sends what the engine queued to the quote server, block by block; the requests it received.
    std::vector<QuoteRequest> carryToServer()
    {
        const std::vector<Bytes> blocks = queued();
        EngineInternals::requestQueue(*e).clear();
        const std::size_t before = server_.received().size();
        std::size_t packets = 0;
        for (const Bytes& block : blocks) {
            EXPECT_TRUE(client_.send(block));
            packets += packetCount(block);
        }
        EXPECT_TRUE(server_.waitForRequests(before + packets, std::chrono::seconds(5)));
        const std::vector<QuoteRequest> all = server_.received();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
    // The packets the engine queued, in order, left queued for an exchange.
    std::vector<Frame> queuedFrames()
    {
        std::vector<Frame> frames;
        for (const Bytes& block : queued()) {
            const std::vector<Frame> packets = framesOf(block).value_or(std::vector<Frame>{});
            frames.insert(frames.end(), packets.begin(), packets.end());
        }
        return frames;
    }
    // What the engine queued, as the server received it; nothing when nothing is queued.
    std::vector<QuoteRequest> sent()
    {
        return queued().empty() ? std::vector<QuoteRequest>{} : carryToServer();
    }
    // Carries what the engine queued to the quote server and the answers back through the
    // dispatch (exchange), so no answer is left for a later exchange; the requests received.
    std::vector<QuoteRequest> exchangedRequests()
    {
        const std::size_t before = server_.received().size();
        exchange();
        const std::vector<QuoteRequest> all = server_.received();
        return {all.begin() + std::ptrdiff_t(std::min(before, all.size())), all.end()};
    }
    // The requests of one type among those received (a timer's own requests may come between).
    static std::vector<QuoteRequest> ofType(
        const std::vector<QuoteRequest>& received, uint16_t type)
    {
        std::vector<QuoteRequest> kept;
        std::copy_if(received.begin(), received.end(), std::back_inserter(kept),
            [type](const QuoteRequest& r) { return r.type == type; });
        return kept;
    }
    void reset()
    {
        host.nav->popToRootViewControllerAnimated(false);
        for (const auto& screen : screens)
            screen->calls.clear();
        e->clearRequestQueue(true);
    }

    std::shared_ptr<RecordingWebPage> webPage = std::make_shared<RecordingWebPage>();
    std::shared_ptr<RecordingScreen> screens[OrvViewControllerMgr::kSlotCount];
    NavigationHost host;
    std::shared_ptr<UIWindow> window;
    HeadlessHost headless;
    double now = 0;  // the fixed wall clock, once set
};
