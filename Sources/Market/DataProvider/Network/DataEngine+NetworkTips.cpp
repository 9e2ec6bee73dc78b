#include "Market/DataProvider/Network/NetworkFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Device.h"
#include "Foundation/Log.h"
#include "Protocol/MessageType.h"
#include "Socket/NetThread.h"

#include <algorithm>
#include <cmath>

// What the engine does when the network thread reports a failure: it counts the failure against
// the server in use (falling back to the scheduling servers when none is left), remembers it as
// the network status, shows the user a tip - rationed, so that a user who closed it is not
// pestered - and clears its queues or asks again for the start-up data.

namespace {

// The start-up data is asked again this long after a failure; after each further failure in a
// row twice as long, up to the longest: a dead network costs a few rounds of connections before
// the start-up gives up, not ten connections a second.
constexpr double kFirstRetryDelay = 0.5;
constexpr double kLongestRetryDelay = 4;
// A transfer error keeps the network thread's connection context until failures pile up.
constexpr int kTransferErrorsKeepingContext = 9;
constexpr int kCodeTransferFailed = 5;

const char* tipFor(int status)
{
    switch (status) {
    case 1: return "似乎无法连接到服务器，正在尝试切换服务器，请检查网络是否畅通";
    case 2:
    case 5: return "似乎网络无法链接，数据通信失败，客户端将重新与服务器建立连接...";
    case 3: return "似乎代理服务器无法连接，程序正在尝试重新连接,请检查网络代理设置是否正确.";
    case 4:
        return "当前网络状态似乎很差，请检查网络是否畅通，客户端会在网络回复后重新尝试与服务器连接."
               "..";
    default: return nullptr;
    }
}

bool isTransportFailure(int code)
{
    return code == 1 || code == 2 || code == 3 || code == kCodeTransferFailed;
}

}  // namespace

// A failure while the machine has no network at all says nothing about the server, so it is
// not counted against it.
void DataEngine::networkFailure(int code)
{
    hylog("error:%d requestFailureCount:%d", code, networkState().requestFailureCount);
    if (!isTransportFailure(code))
        return;
    int networkType = 0;
    const bool usable = checkNetworkStatus(&networkType);
    hylog("checkNetworkStatus:%d networkType:%d in recvDataFunc()", usable, networkType);
    if (usable && !startup_->bInitStatus)
        countServerFailure();
    if (code != kCodeTransferFailed ||
        networkState().requestFailureCount > kTransferErrorsKeepingContext)
        networkState().isCreatNewSockCtx = true;
    networkState().nNetWorkStatus = code;
    dropUnfinishedAnswer();
    // Once the start-up has given up, no tip may promise a reconnection.
    if (!startupGaveUp())
        showNetWorkTip();

    if (isStartingUp()) {
        hylog("get Err in recvDataFiumc");
        scheduleStartupRetry();
        return;
    }
    hylog("clearRequestQueue in showNetWorkTip");
    userLevelOwed = userLevelOwed || isRequestPending(MessageType::kUserLevel);
    clearRequestQueue(false);
    if (!startup_->bInitStatus)
        return;
    hylog("request rank server info by mangement server addr");
    scheduleStartupRetry();
}

// The start-up data asked for again a moment after a failure, unless that is already due.
// The failure ends a round of asking, which counts towards giving up as an unanswered one does.
// Failures reported one after another would each bring their own copy of the start-up data once
// the server is up: one retry waits at a time, and an answer or an earlier asking again drops it.
void DataEngine::scheduleStartupRetry()
{
    if (startupRetry && startupRetry->isValid())
        return;
    if (!countUnansweredRound())
        return;
    constexpr int kDoublingsToTheLongest = 8;
    const double delay = std::min(kLongestRetryDelay,
        std::ldexp(
            kFirstRetryDelay, std::min(startup_->failedRoundsInARow++, kDoublingsToTheLongest)));
    startupRetry = RunLoop::main().scheduleTimer(
        delay, false, [this](Timer&) { initialRequest(); }, lifetime());
}

// The connection ends as a failed one: the stream lost its packet boundaries, or the server
// closed it with the start-up data unanswered. What was asked goes again on a new connection at
// the failure's pause, rather than into the same confusion or after the start-up's time-out.
void DataEngine::endConnectionAsFailed()
{
    EndInstance();
    networkFailure(kCodeTransferFailed);
    networkState().isCreatNewSockCtx = true;
}

// The server closed the connection, or it was closed for idleness. What went over it is never
// answered; the network thread connects again at once, but only with what it had not sent. While
// the start-up data is asked for, that would leave the start-up to its time-out: the connection
// is ended as a failed one instead. After the start-up, the screens' refreshes ask again.
void DataEngine::connectionClosed()
{
    dropUnfinishedAnswer();
    if (isStartingUp() && !requestObserver.empty()) {
        hylog("connection closed with the start-up data unanswered");
        endConnectionAsFailed();
    }
}

void DataEngine::cancelStartupRetry()
{
    if (startupRetry)
        startupRetry->invalidate();
    startupRetry.reset();
}

// The machine's default route stands for the reachability of the outside world; there are no
// transient connections here, so the network type is 1 once the route table was read. A table
// that cannot be read says nothing against the network, which then counts as usable.
bool NetworkFacet::checkNetworkStatus(int* networkType)
{
    if (networkType)
        *networkType = 0;
    const std::optional<bool> reachable = Device::defaultRoute();
    if (!reachable) {
        HY_TRACE("Error. Could not recover network reachability flags");
        return true;
    }
    if (networkType)
        *networkType = 1;
    return *reachable;
}

// With the limit at 1 the first failure only counts and every later one shows the tip; once
// the user has closed it, only every tenth (then hundredth ...) failure does.
void NetworkFacet::showNetWorkTip()
{
    DataEngine& e = EngineSteps::engine(*this);
    hylog("de->nNetWorkStatus:%d", e.networkState().nNetWorkStatus);
    if (e.networkState().nNetWorkStatus == 0)
        return;
    const char* tip = tipFor(e.networkState().nNetWorkStatus);
    if (tip && e.networkState().requestFailureCount >= e.networkState().requestMaxFailCount) {
        e.showNetworkAlert(tip);
        e.networkState().requestFailureCount = 0;
    }
    ++e.networkState().requestFailureCount;
    hylog("requestFailureCount:%d", e.networkState().requestFailureCount);
}

void NetworkFacet::showNetworkAlert(const std::string& message)
{
    DataEngine& e = EngineSteps::engine(*this);
    e.raiseAlert({EngineAlert::Kind::NetworkTip, "提示", message, "关闭", e.tipClosedAnswer()});
}

// The answer of an alert whose closing counts as closing a tip.
// An alert may still be on screen when the engine has gone; its answer then does nothing.
std::function<void()> DataEngine::tipClosedAnswer()
{
    return [this, alive = lifetime()] {
        if (!alive.expired())
            networkTipClosed();
    };
}

void DataEngine::raiseAlert(EngineAlert alert)
{
    if (!alertPresenter) {
        hylog("alert with nobody to show it: %s %s", alert.title.c_str(), alert.message.c_str());
        return;
    }
    alertPresenter->present(std::move(alert));
}

// Network tips. The user closed a tip (the network tip or the SMS alert verdict): tips become
// rarer.
void DataEngine::networkTipClosed()
{
    networkState().requestFailureCount = 0;
    networkState().requestMaxFailCount =
        networkState().requestMaxFailCount > 9999 ? 1000 : networkState().requestMaxFailCount * 10;
}
