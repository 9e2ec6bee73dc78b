#include "Socket/NetThread.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Socket/AnswerWatch.h"
#include "Socket/NetSocket.h"
#include "Socket/ProxyTunnel.h"
#include "Socket/ServerInfoList.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int kConnectAttempts = 5;
constexpr size_t kReceiveBufferSize = 16384;
// A pending packet not yet begun is dropped when more than this many wait behind it.
constexpr int kBacklogLimit = 8;
// Room for name lookup, which needs far more than a bare socket loop.
constexpr size_t kThreadStackSize = 2u << 20;
// How long a start waits for a thread told to end to be gone: its waits are interrupted at once,
// so it leaves within microseconds unless a name lookup holds it, which the engine's retries
// outlast.
constexpr auto kEndingThreadWait = std::chrono::milliseconds(100);

constexpr unsigned kCodeNoConnection = 1;
constexpr unsigned kCodeIdle = 2;
constexpr unsigned kCodeProxyUnreachable = 3;
constexpr unsigned kCodeTransferFailed = 5;

using Clock = std::chrono::steady_clock;

// The running thread's context and handle; the mutex guards both and the timings. `ended` is
// signalled when a thread has let go of its context.
struct NetState {
    NetState() { RunLoop::main(); }  // made first, so it outlives the thread joined below

    ~NetState()
    {
        std::unique_lock lock(mutex);
        if (current)
            current->stop();
        lock.unlock();
        if (joinable)
            pthread_join(thread, nullptr);
    }

    std::mutex mutex;
    std::condition_variable ended;
    std::shared_ptr<NetContext> current;
    pthread_t thread{};
    bool joinable = false;
    NetTimings timings;
};

NetState& state()
{
    static NetState net;
    return net;
}

std::shared_ptr<NetContext> currentContext()
{
    NetState& net = state();
    std::lock_guard lock(net.mutex);
    return net.current;
}

// One connection attempt: a socket, or -1 with the code its round reports when it is the last.
struct Attempt {
    int fd = -1;
    unsigned failureCode = kCodeNoConnection;
};

Attempt ConnectServer(const NetContext& context)
{
    if (context.proxy()) {
        HY_TRACE("Connect Server use proxy");
        const Tunnel tunnel = ConnectHttp11(context);
        return {tunnel.fd, tunnel.proxyUnreachable ? kCodeProxyUnreachable : kCodeNoConnection};
    }
    HY_TRACE("Connect Server do not use proxy");
    return {Connect(context.address(), context.port(), context.timings().connectTimeoutSec,
        context.signals(false))};
}

// What the thread keeps for itself between passes.
class Session {
public:
    explicit Session(NetContext& context)
        : context_(context)
        , buffer_(kReceiveBufferSize)
        , watch_(idleLimit())
    {
    }
    ~Session() { disconnect(); }

    // One pass; false when the thread is to end.
    bool pass()
    {
        context_.drainWork();
        if (fd_ < 0 && !connect())
            return false;
        receive();
        send();
        return checkProgress();
    }

private:
    Clock::duration idleLimit() const
    {
        return std::chrono::milliseconds(context_.timings().idleCloseMs);
    }

    // A round of attempts. Only a round that connected nowhere is reported, once: a failed
    // attempt followed by one that connected is no failure of the server, and counting each
    // attempt would drop a server that a slow proxy reaches only at its second try.
    bool connect()
    {
        HY_TRACE("fd < 0");
        unsigned failureCode = kCodeNoConnection;
        const Clock::time_point roundBegan = Clock::now();
        for (int attempt = 0;
             attempt < kConnectAttempts && context_.isRunning() && !roundSpent(roundBegan);
             ++attempt) {
            HY_TRACE("i:%d connect", attempt);
            const Attempt tried = ConnectServer(context_);
            fd_ = tried.fd;
            failureCode = tried.failureCode;
            if (fd_ < 0)
                continue;
            HY_TRACE("fd:%d", fd_);
            SetNoBlockMode(fd_, true);
            lastReceived_ = Clock::now();
            watch_ = AnswerWatch(idleLimit());
            sent_ = 0;
            HY_TRACE("connect ok i:%d", attempt);
            if (connections_++ > 0)
                logConnection("connected again to");
            return true;
        }
        if (context_.isRunning()) {
            HY_TRACE("connect NET_NOTIFY_DONOTCON");
            context_.reportFailure(int(failureCode));
        }
        return false;
    }

    // Through the proxy a round's attempts share one budget: each waits for the proxy's answer,
    // and one that takes connections and never answers would hold the round for five waits.
    // Straight to the server a refused attempt ends at once.
    bool roundSpent(Clock::time_point began) const
    {
        return context_.proxy() &&
            Clock::now() - began >= std::chrono::milliseconds(context_.timings().proxyRoundMs);
    }

    // The log names each connection that ends and each that begins again, whatever the
    // tracing: a run's log shows every connection the client makes.
    void logConnection(const char* what) const
    {
        hylog("%s %.*s:%d", what, int(context_.address().size()), context_.address().data(),
            context_.port());
    }

    void disconnect()
    {
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
        sent_ = 0;
    }

    bool hasWork() const { return !pending_.empty() || context_.waiting() > 0; }

    void receive()
    {
        const int waitMs = hasWork() ? 0 : context_.timings().passWaitMs;
        if (CanRead(fd_, 0, waitMs, context_.signals(true)) <= 0)
            return;
        HY_TRACE("recv begin");
        const ssize_t count = recv(fd_, buffer_.data(), buffer_.size(), MSG_DONTWAIT);
        HY_TRACE("recv end len = %d", int(count));
        if (count > 0) {
            context_.reportData(buffer_.data(), size_t(count));
            lastReceived_ = Clock::now();
            watch_.received({buffer_.data(), size_t(count)}, lastReceived_);
            idleCloses_ = 0;
            return;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (count < 0) {
            context_.reportFailure(kCodeTransferFailed);
        } else {
            logConnection("connection closed by");
            context_.reportClosed();
        }
        disconnect();
    }

    void send()
    {
        if (fd_ < 0 || !hasWork() ||
            CanWrite(fd_, 0, context_.timings().passWaitMs, context_.signals(false)) <= 0)
            return;
        if (!pending_.empty() && sent_ == 0 && context_.waiting() > kBacklogLimit) {
            pending_.clear();
            context_.releaseTaken();
        }
        if (pending_.empty())
            pending_ = context_.takeOldest();
        if (pending_.empty())
            return;
        HY_TRACE("send begin");
        const ssize_t count = SendAvailable(fd_, pending_.data() + sent_, pending_.size() - sent_);
        HY_TRACE("send end :%d", int(count));
        if (count < 0) {
            // The packet stays and goes again, whole, over the next connection.
            context_.reportFailure(kCodeTransferFailed);
            disconnect();
            return;
        }
        if (sent_ == 0 && count > 0)
            watch_.requestsSent(pending_, Clock::now());
        sent_ += size_t(count);
        if (sent_ == pending_.size()) {
            pending_.clear();
            sent_ = 0;
            context_.sentTaken();
        }
    }

    // Bytes that keep coming are no sign of life when no answer ever ends, or none follows the
    // requests: such a connection fails at once, so that the owner counts it against its server
    // and moves on. One merely quiet is closed and tried once more before it fails.
    bool checkProgress()
    {
        if (fd_ < 0)
            return true;
        const Clock::time_point now = Clock::now();
        const AnswerWatch::Stall stall = watch_.stall(now);
        if (stall != AnswerWatch::Stall::None) {
            hylog("connection to %.*s:%d failed: %s for %d ms", int(context_.address().size()),
                context_.address().data(), context_.port(),
                stall == AnswerWatch::Stall::UnfinishedAnswer ? "an answer unfinished"
                                                              : "requests unanswered",
                context_.timings().idleCloseMs);
            disconnect();
            context_.reportFailure(kCodeIdle);
            return false;
        }
        if (now - lastReceived_ < idleLimit())
            return true;
        disconnect();
        logConnection("idle connection closed:");
        context_.reportClosed();
        if (++idleCloses_ < 2)
            return true;
        HY_TRACE("send fail NET_NOTIFY_CONTIMEOUT");
        context_.reportFailure(kCodeIdle);
        return false;
    }

    NetContext& context_;
    std::vector<uint8_t> buffer_;
    int fd_ = -1;
    std::vector<uint8_t> pending_;  // taken from the ring, not yet wholly sent; empty: none
    size_t sent_ = 0;
    Clock::time_point lastReceived_;
    int idleCloses_ = 0;
    int connections_ = 0;
    AnswerWatch watch_;
};

void* NetThreadProc(void* argument)
{
    // The thread's own reference keeps the context alive whatever the main thread does.
    const std::unique_ptr<std::shared_ptr<NetContext>> owned(
        static_cast<std::shared_ptr<NetContext>*>(argument));
    NetContext& context = **owned;
    HY_TRACE("Thread begin");
    {
        Session session(context);
        while (context.isRunning() && session.pass()) {}
    }
    context.stop();
    NetState& net = state();
    {
        std::lock_guard lock(net.mutex);
        if (net.current == *owned)
            net.current.reset();
    }
    net.ended.notify_all();
    HY_TRACE("Thread end");
    return nullptr;
}

// Starts the thread joinable, so that its successor (or the end of the program) can wait for it.
bool startThread(NetState& net, const std::shared_ptr<NetContext>& context)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    bool started = false;
    if (pthread_attr_setstacksize(&attributes, kThreadStackSize) != 0) {
        HY_TRACE("pthread_attr_setstacksize error");
    } else {
        auto* argument = new std::shared_ptr<NetContext>(context);
        started = pthread_create(&net.thread, &attributes, NetThreadProc, argument) == 0;
        if (!started) {
            HY_TRACE("pthread create error");
            delete argument;
        }
    }
    pthread_attr_destroy(&attributes);
    return started;
}

}  // namespace

int InitialInstance(NetContext::Callback callback, std::weak_ptr<const void> owner)
{
    HY_TRACE("InitialInstance begin");
    const int index = getCurSerInfoIndex();
    const std::optional<ServerListEntry> server = getServerInfoAt(index);
    if (!server) {
        HY_TRACE("get server list error");
        return 0;
    }
    const std::string_view address = fixedTextView(server->address);
    HY_TRACE("index:%d connect server addr:%.*s port:%d", index, int(address.size()),
        address.data(), server->port);

    NetState& net = state();
    std::unique_lock lock(net.mutex);
    // A thread told to end is woken at once; waiting for it spares the caller a retry's pause.
    if (net.current && !net.current->isRunning())
        net.ended.wait_for(lock, kEndingThreadWait, [&net] { return !net.current; });
    if (net.current)
        return 0;
    if (net.joinable) {
        // The previous thread has left its context behind; only its last trace line remains.
        pthread_join(net.thread, nullptr);
        net.joinable = false;
    }
    HY_TRACE("set proxy info");
    std::optional<ProxyInfo> proxy;
    setProxyInfo(proxy);
    auto context = std::make_shared<NetContext>(std::move(callback), std::move(owner), address,
        server->port, std::move(proxy), net.timings);
    if (!context->usable() || !startThread(net, context))
        return 0;
    HY_TRACE("pthread create ok");
    net.current = std::move(context);
    net.joinable = true;
    return 1;
}

void EndInstance()
{
    if (const std::shared_ptr<NetContext> context = currentContext())
        context->endByOwner();
}

int getThreadStatus()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context && context->isRunning() ? 1 : 0;
}

int SendNetAsk(const uint8_t* data, int size)
{
    HY_TRACE("sendNetAsk1");
    const std::shared_ptr<NetContext> context = currentContext();
    if (!context || !data || size <= 0) {
        HY_TRACE("sendNetAsk4");
        return 0;
    }
    HY_TRACE("sendNetAsk2");
    context->queue(data, size);
    return 1;
}

int CancleNetData()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context ? context->cancelAll() : 0;
}

int getAskNum()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context ? context->waiting() : 0;
}

int packetsToSendAgain()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context ? context->toSendAgain() : 0;
}

std::string getServerAddr()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context ? std::string(context->address()) : std::string();
}

int getServerPort()
{
    const std::shared_ptr<NetContext> context = currentContext();
    return context ? context->port() : 0;
}

void setNetTimings(const NetTimings& timings)
{
    NetState& net = state();
    std::lock_guard lock(net.mutex);
    net.timings = timings;
}
