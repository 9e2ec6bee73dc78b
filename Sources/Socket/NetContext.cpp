/*
 * Carries packets from the main thread to the network thread and results back. Packets go through
 * a bounded ring guarded by a mutex, with an eventfd to wake the sender; results are posted to the
 * main run loop as closures that own all they need. Ends of connections are also counted until the
 * owner has heard them, so that packets sent in between can be told apart.
 */
#include "Socket/NetContext.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"

#include <sys/eventfd.h>
#include <unistd.h>

NetContext::NetContext(Callback callback, std::weak_ptr<const void> owner, std::string_view address,
    int port, std::optional<ProxyInfo> proxy, const NetTimings& timings)
    : callback_(std::move(callback))
    , owner_(std::move(owner))
    , port_(port)
    , proxy_(std::move(proxy))
    , timings_(timings)
    , stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , workFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
    // The server list holds no longer address; a longer one would be cut, never overrun.
    setFixedText(address_, address.substr(0, kMaxServerAddressLength));
}

NetContext::~NetContext()
{
    for (const int fd : {stopFd_, workFd_}) {
        if (fd >= 0)
            close(fd);
    }
}

void NetContext::notify(int fd) const
{
    // The write adds to the eventfd's counter, which stays readable until it is read.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd, &one, sizeof one);
}

void NetContext::stop()
{
    // The flag falls before the signal, so a thread woken by it already finds isRunning() false.
    running_ = false;
    notify(stopFd_);
}

void NetContext::endByOwner()
{
    endedByOwner_->store(true);
    stop();
}

NetSignals NetContext::signals(bool withWork) const
{
    return {stopFd_, withWork ? workFd_ : -1};
}

void NetContext::drainWork() const
{
    // One read resets the counter to zero however many packets were queued, and returns at once
    // when none was.
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(workFd_, &count, sizeof count);
}

void NetContext::report(std::function<void(const Callback&)> call) const
{
    // The closure copies the callback and shares the flag instead of using `this`; the flag is
    // tested when the report runs, not when it is posted.
    RunLoop::main().post(
        owner_, [callback = callback_, ended = endedByOwner_, call = std::move(call)] {
            if (!ended->load())
                call(callback);
        });
}

void NetContext::reportData(const uint8_t* data, size_t length) const
{
    // The bytes are copied because the caller may reuse its buffer before the report runs.
    report([bytes = std::vector<uint8_t>(data, data + length)](
               const Callback& callback) { callback(bytes.data(), unsigned(bytes.size())); });
}

// The end is heard once the callback has run: the packets sent meanwhile are the next
// connection's no more.
void NetContext::reportEnd(std::function<void(const Callback&)> call) const
{
    {
        // Counted before posting, or the report could run first and take the count below zero.
        std::lock_guard lock(unheardEnds_->mutex);
        ++unheardEnds_->ends;
    }
    report([unheard = unheardEnds_, call = std::move(call)](const Callback& callback) {
        call(callback);
        std::lock_guard lock(unheard->mutex);
        if (--unheard->ends == 0)
            unheard->packetsSentSince = 0;
    });
}

void NetContext::reportClosed() const
{
    reportEnd([](const Callback& callback) {
        // A non-null pointer with length 0 sets a close apart from a failure, which passes
        // nullptr.
        static const uint8_t kNone = 0;
        callback(&kNone, 0);
    });
}

void NetContext::reportFailure(int code) const
{
    reportEnd([code](const Callback& callback) { callback(nullptr, unsigned(code)); });
}

void NetContext::queue(const uint8_t* data, int size)
{
    {
        std::lock_guard lock(ringMutex_);
        if (ring_.size() >= kRingSlots) {
            HY_TRACE("sendNetAsk3");
            ring_.pop_front();
        }
        ring_.emplace_back(data, data + size);
    }
    // Signalled after the packet is in the ring, so the woken thread finds it there.
    notify(workFd_);
}

std::vector<uint8_t> NetContext::takeOldest()
{
    std::lock_guard lock(ringMutex_);
    if (ring_.empty())
        return {};
    std::vector<uint8_t> packet = std::move(ring_.front());
    ring_.pop_front();
    // Set under the same lock as the removal, so toSendAgain() never misses a packet between ring
    // and sender.
    holdsTaken_ = true;
    return packet;
}

void NetContext::sentTaken()
{
    std::lock_guard lock(ringMutex_);
    holdsTaken_ = false;
    // Both locks are held so that toSendAgain() counts the packet once, as held or as sent.
    std::lock_guard unheardLock(unheardEnds_->mutex);
    if (unheardEnds_->ends > 0)
        ++unheardEnds_->packetsSentSince;
}

void NetContext::releaseTaken()
{
    std::lock_guard lock(ringMutex_);
    holdsTaken_ = false;
}

int NetContext::cancelAll()
{
    std::lock_guard lock(ringMutex_);
    const int dropped = int(ring_.size());
    ring_.clear();
    return dropped;
}

int NetContext::waiting() const
{
    std::lock_guard lock(ringMutex_);
    return int(ring_.size());
}

int NetContext::toSendAgain() const
{
    std::lock_guard lock(ringMutex_);
    std::lock_guard unheardLock(unheardEnds_->mutex);
    // With 3 waiting, 1 held and 2 sent since an unheard end, this gives 6.
    return int(ring_.size()) + (holdsTaken_ ? 1 : 0) + unheardEnds_->packetsSentSince;
}
