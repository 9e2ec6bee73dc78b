#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/StartupState.h"
#include "Foundation/Log.h"
#include "Foundation/NotificationCenter.h"
#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/EngineDeviceServices.h"
#include "Market/DataProvider/RequestData.h"
#include "Market/DataProvider/StartupDelegate.h"
#include "Protocol/WireFormat.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"

#include <algorithm>
#include <chrono>
#include <thread>

// Between the request builders and the network thread: the queue of blocks not yet handed over,
// the pending requests with their expiry, the answer time-out of start-up, and the busy state
// with the network activity indicator that follow them.

namespace {

constexpr int kThreadStarts = 11;
constexpr auto kThreadStartPause = std::chrono::milliseconds(100);
// The most packets that may wait in the send ring for another block to be handed over.
constexpr int kMaxWaitingInRing = 10;
constexpr double kSchedulingTimeout = 30;
constexpr double kStartupTimeout = 25;
// Type 0 marks a web page loading, which may take longer than an answer.
constexpr double kPageLoadLifetime = 23;
constexpr double kActivityHideDelay = 0.05;

void postResponseNotification(const void* object = nullptr)
{
    NotificationCenter::defaultCenter().post("kResponseNotification", object);
}

}  // namespace

// Starts a fresh network thread. An old one told to end keeps its context until it has gone,
// so the start is tried again a moment later; with no server to connect to, it is not.
bool DataEngine::startNetworkThread()
{
    EndInstance();
    dropUnfinishedAnswer();
    const auto callback = [this](
                              const uint8_t* data, unsigned length) { recvDataFunc(data, length); };
    int attempt = 0;
    bool started = false;
    for (; attempt < kThreadStarts; ++attempt) {
        started = InitialInstance(callback, lifetime()) == 1;
        if (started || getServerInfoList().empty() || attempt + 1 == kThreadStarts)
            break;
        std::this_thread::sleep_for(kThreadStartPause);
    }
    hylog("initialinstance times:%d maxConnNum:%d", attempt, kThreadStarts - 1);
    if (!started) {
        EndInstance();
        hylog("InitialInstance socket error");
        return false;
    }
    // Nothing handed to an earlier thread will be answered: its ring went with it.
    ownerLines.connectionEnded(0, firstSerialNotHandedOver());
    // The thread may already have failed and left (a refused connection on loopback is quick),
    // so the server it was started for is read from the list, where only this thread moves the
    // current entry; failures are then counted against that server, not against an empty one.
    if (const std::optional<ServerListEntry> server = getServerInfoAt(getCurSerInfoIndex())) {
        networkState().serverAddr.fill('\0');
        setFixedText(networkState().serverAddr, fixedTextView(server->address));
        networkState().serverPort = server->port;
    }
    hylog("InitialInstance socket ok sverAddr:%s port:%d", networkState().serverAddr.data(),
        networkState().serverPort);
    if (threadStartedForTesting)
        threadStartedForTesting();
    return true;
}

// Hands the queued blocks to the network thread, starting the thread when needed, oldest first
// so that none waits behind a later one. A block the network thread cannot take stays first in
// the queue with all after it: a full ring empties as the thread sends, and the next call goes
// on; a thread that ended after its start has reported its failure, which asks again for the
// start-up data or clears the queue, as it does for what was left in that thread's ring.
void DataEngine::doSendRequest()
{
    bool failed = false;
    if (networkState().isCreatNewSockCtx || getThreadStatus() == 0)
        failed = !startNetworkThread();

    while (!failed && !requestQueue.empty()) {
        const Ref<DataBlock> block = requestQueue.front();
        const int type = block->data.size() >= WireFormat::kHeaderSize
            ? WireFormat::packetType(block->data.data())
            : 0;
        hylog("doSend:datatype %d  getAskNum():%d requestObserverCount:%zu", type, getAskNum(),
            requestObserver.size());
        if (getAskNum() > kMaxWaitingInRing) {
            hylog("getAskNum() oversize");
            break;
        }
        if (type <= 0) {
            hylog("datatype error");
        } else if (SendNetAsk(block->data.data(), block->length()) != 1) {
            hylog(
                "network thread ended before the hand-over: %zu blocks wait", requestQueue.size());
            failed = true;
            break;
        } else {
            ownerLines.handedOver(block->requests);
        }
        requestQueue.erase(requestQueue.begin());
    }
    networkState().isCreatNewSockCtx = failed;

    if (!startup_->bInitStatus && !isStartingUp())
        return;
    hylog("doSendRequest timer");
    timeout = RunLoop::main().scheduleTimer(
        startup_->bInitStatus ? kSchedulingTimeout : kStartupTimeout, false,
        [this](Timer& timer) { timerouttimer(timer); }, lifetime());
}

// Earlier time-outs are not cancelled when a new one is armed; only the latest counts.
// A round of asking ends at its time-out or at its connection's failure, whichever comes first,
// and counts once: a failure that came first has its own retry waiting, which asks again.
// A connection that left the start-up data unanswered through a whole time-out (or an answer
// unfinished: the stream is out of step) is ended, and the next round goes out on a new
// connection. Kept open, its own failure would end the round asked on it next, for the requests
// of the round just counted. A quote server that accepted the connection and left it unanswered
// has failed it, as one that refused it: the failure counts against that server, so that one
// that never answers gives way to the others and at last to the scheduling servers.
void DataEngine::timerouttimer(Timer& timer)
{
    if (&timer != timeout.get() || !isStartingUp())
        return;
    if (startupRetry && startupRetry->isValid())
        return;
    hylog("timerouttimer: the start-up data unanswered, its connection ends");
    EndInstance();
    dropUnfinishedAnswer();
    networkState().isCreatNewSockCtx = true;
    if (!startup_->bInitStatus && checkNetworkStatus(nullptr))
        countServerFailure();
    countUnansweredRound();
    initialRequest();
}

// A round of asking for the start-up data ended without an answer: its time-out passed or its
// connection failed. After the limit the user is told, once, rather than left on the start-up
// view with requests going out without end, and the tip that promised a reconnection goes;
// false then and from then on.
bool DataEngine::countUnansweredRound()
{
    if (startupGaveUp())
        return false;
    if (++startup_->startupResends <= kMaxStartupResends)
        return true;
    hylog("start-up data still unanswered after %d rounds: no more resends",
        startup_->startupResends);
    if (alertPresenter)
        alertPresenter->withdraw(EngineAlert::Kind::NetworkTip);
    raiseAlert({EngineAlert::Kind::StartupGaveUp, "提示",
        "无法连接行情服务器，请检查网络后重新打开程序。", "确定", {}});
    return false;
}

bool DataEngine::startupGaveUp() const
{
    return startup_->startupResends > kMaxStartupResends;
}

// Asks again for the start-up data (the server list in the scheduling phase): after an
// answer time-out, and a moment after a network failure.
void DataEngine::initialRequest()
{
    hylog("initialRequest again");
    cancelStartupRetry();
    networkState().isbusy = false;
    postResponseNotification(this);
    if (startupGaveUp())
        return;  // given up until the application becomes active again
    if (startup_->bInitStatus) {
        dropUnsentRequests();
        requestServerlist(0);
        return;
    }
    if (!isStartingUp())
        return;
    dropUnsentRequests();
    RunLoop::main().post(lifetime(), [this] {
        if (startupDelegate)
            startupDelegate->requestInitInfoAgain(startupDelegate->progFlag());
    });
}

// Drops what waits in the request queue and the send ring, and the requests their owners hold
// back.
// Asking again replaces what still waits to go out: a copy left in the ring or the queue would
// follow the new one once the server answers, built with the state of its own time.
// The blocks waiting in the ring are the newest handed over, those in the queue newer still: their
// requests will never be answered. A group being built is not touched.
void DataEngine::dropUnsentRequests()
{
    const RequestSerial firstQueued = firstSerialNotHandedOver();
    const int blocksLeftRing = CancleNetData();
    requestQueue.clear();
    ownerLines.dropUnsent(blocksLeftRing, {firstQueued, firstSerialNotHandedOver()});
}

// Blocks go out oldest first: the queue's, then the group being built.
RequestSerial DataEngine::firstSerialNotHandedOver() const
{
    if (!requestQueue.empty())
        return requestQueue.front()->requests.from;
    if (isgrouppack && groupdata)
        return groupdata->requests.from;
    return ownerLines.next();
}

// Sets the application's start-up step (the screens are built: 2).
void DataEngine::setProgressBarValue(int32_t value)
{
    if (startupDelegate)
        startupDelegate->setProgFlag(value);
}

// Whether a request of the type awaits its answer.
bool DataEngine::isRequestPending(int32_t type) const
{
    return std::any_of(requestObserver.begin(), requestObserver.end(),
        [type](const Ref<RequestData>& entry) { return entry && entry->reqId == type; });
}

// Pending requests: at most one per message type, with the time it was last sent. Adding
// returns false (and renews the time) when its type was already pending.
bool DataEngine::addRequestObserver(const Ref<RequestData>& request)
{
    const auto pending = std::find_if(requestObserver.begin(), requestObserver.end(),
        [&](const Ref<RequestData>& entry) { return entry->reqId == request->reqId; });
    if (pending != requestObserver.end()) {
        (*pending)->curDistance = request->curDistance;
        return false;
    }
    requestObserver.push_back(request);
    return true;
}

// Removes the pending entries of a type; -1 sweeps out those that have waited too long.
void DataEngine::clearRequestObserver(int32_t type)
{
    const double now = RunLoop::main().now();
    std::vector<uint16_t> timedOut;
    std::erase_if(requestObserver, [&](const Ref<RequestData>& entry) {
        const double age = now - entry->curDistance;
        if (type == -1) {
            HY_TRACE("request time out reqData->reqId:%d %f ", entry->reqId, age);
            const bool expired = age >= (entry->reqId == 0 ? kPageLoadLifetime : kPendingLifetime);
            if (expired)
                timedOut.push_back(uint16_t(entry->reqId));
            return expired;
        }
        if (entry->reqId != type)
            return false;
        hylog("reqData->reqId:%d %f", entry->reqId, age);
        return true;
    });
    for (const uint16_t expired : timedOut)
        ownerLines.giveUpUnanswered(expired);
    postResponseNotification();
}

// Drops every packet not yet sent and forgets every pending request; the flag is not used.
void DataEngine::clearRequestQueue(bool)
{
    dropUnsentRequests();
    requestObserver.clear();
    hylog("clear requestQ & Observer all items");
    postResponseNotification();
}

// The sweep timer's handler.
void DataEngine::timerListeningFired(Timer& timer)
{
    HY_TRACE("timerListening");
    if (timer.isValid())
        sweepUnanswered();
}

// The pending entries that waited too long, and the requests no answer can come for any more.
void DataEngine::sweepUnanswered()
{
    clearRequestObserver(-1);
    ownerLines.expire();
}

// The device's network activity indicator is on while requests are pending.
void DataEngine::requsetCallBack(const Notification&)
{
    EngineDeviceServices* services = EngineDeviceServices::installed();
    if (services && !services->isNetworkActivityShown())
        services->setNetworkActivityShown(true);
}

void DataEngine::responseCallback(const Notification&)
{
    RunLoop::main().postDelayed(kActivityHideDelay, lifetime(), [this] { hideNetworkActivity(); });
}

void DataEngine::hideNetworkActivity()
{
    EngineDeviceServices* services = EngineDeviceServices::installed();
    if (services && requestObserver.empty())
        services->setNetworkActivityShown(false);
    if (networkState().isbusy && getAskNum() == 0)
        networkState().isbusy = false;
}
