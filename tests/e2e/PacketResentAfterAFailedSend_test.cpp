#include "e2e/StartupAgainstQuoteServer.h"

#include "Host/HeadlessHost.h"
#include "Market/CustomClasses/ScreenNavigator.h"
#include "Market/CustomClasses/ScrollViewToolBar.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/View/OpenFundDetailView.h"
#include "Market/View/OpenFundStockView.h"
#include "Market/ViewController/OpenFundDetailViewController.h"
#include "Market/ViewController/OpenFundStockViewController.h"
#include "UIKit/UIButton.h"
#include "e2e/DrawnTexts.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// A packet the network thread failed to send whole goes again over the next connection: the
// requests it carries keep their places on their records' lines, so their answers are credited to
// them, whenever the engine hears of the failure.

namespace {

using namespace std::chrono_literals;

constexpr uint16_t kMoneyFundList = 2301;
constexpr uint16_t kOverview = 2315;
constexpr double kRowHeight = 40, kHeaderHeight = 35;

// This process's end of its connection to the port on loopback; -1 when it has none.
int socketConnectedTo(uint16_t port)
{
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            peer.sin_family == AF_INET && ntohs(peer.sin_port) == port)
            return fd;
    }
    return -1;
}

long requestsOfType(const QuoteServer& server, uint16_t type)
{
    long count = 0;
    for (const QuoteRequest& request : server.received())
        count += request.type == type ? 1 : 0;
    return count;
}

// The whole application over the network thread, on the money-fund list as the user reaches it
// from the home screen.
class PacketResentAfterAFailedSend : public StartupAgainstQuoteServer {
protected:
    void openMoneyFunds()
    {
        ASSERT_TRUE(startsUp());
        ScreenNavigator::active().jumpToOpenFund();
        ASSERT_TRUE(pumpUntil([&] { return !fundList().listView().rows().empty(); }));
        headless.render();
        const auto& items = fundList().fundStrip().itemButtons();
        ASSERT_GT(items.size(), std::size_t(OpenFundStockViewController::kMoneyFundItem));
        tap(*items[OpenFundStockViewController::kMoneyFundItem]);
        ASSERT_TRUE(pumpUntil([&] {
            return fundList().listView().showsMoneyFunds() && !fundList().listView().rows().empty();
        }));
        headless.render();
    }
    static OpenFundStockViewController& fundList()
    {
        return *dynamic_cast<OpenFundStockViewController*>(
            OrvViewControllerMgr::Instance().screenAt(ScreenId::FundList).get());
    }
    static OpenFundDetailViewController& overview()
    {
        return *dynamic_cast<OpenFundDetailViewController*>(
            OrvViewControllerMgr::Instance().screenAt(ScreenId::FundDetail).get());
    }
    void tap(const UIView& view)
    {
        const Rect frame = view.convertRect(view.bounds(), nullptr);
        headless.tap({frame.x + frame.width / 2, frame.y + frame.height / 2});
    }
    void tapFirstRow()
    {
        const UIView& grid = fundList().listView();
        const Rect frame = grid.convertRect(grid.bounds(), nullptr);
        headless.tap({frame.x + 40, frame.y + kHeaderHeight + kRowHeight / 2});
    }

    HeadlessHost headless;
};

// The server is busy with an answer it holds back, reading nothing meanwhile, when the network
// drops the sending side of the connection: the overview the user asks for then fails to go out,
// goes whole over a new connection, and its answer is drawn as the fund's.
TEST_F(PacketResentAfterAFailedSend, ItsRequestsAnswersAreCreditedToThem)
{
    ASSERT_NO_FATAL_FAILURE(openMoneyFunds());
    quote.delayAnswer(kMoneyFundList, 1, 1h);
    const long moneyLists = requestsOfType(quote, kMoneyFundList);
    tap(fundList().stripButton(OpenFundStockViewController::kRefreshButton));
    ASSERT_TRUE(pumpUntil([&] { return requestsOfType(quote, kMoneyFundList) > moneyLists; }));
    const int client = socketConnectedTo(quote.port());
    ASSERT_GE(client, 0);
    ASSERT_EQ(shutdown(client, SHUT_WR), 0);
    const std::size_t connections = quote.acceptedConnections();

    tapFirstRow();
    const DataEngine& engine = DataEngine::Instance();
    const auto overviewDrawn = [&] {
        const std::string& text = engine.funds().openfunddetail;
        return !text.empty() && contains(textsOf(overview().detailView()), text);
    };
    EXPECT_TRUE(pumpUntil([&] { return overviewDrawn(); }));
    EXPECT_EQ(quote.acceptedConnections(), connections + 1);
    EXPECT_EQ(requestsOfType(quote, kOverview), 1) << "sent whole, once, on the new connection";
    const std::string& code = fundList().listView().rows().at(0)->code;
    EXPECT_TRUE(engine.holdsFundPageOf(DataEngine::FundPage::Overview, code));
}

}  // namespace
