/*
 * Turns the first SIGINT or SIGTERM into a call of end through the main run loop, and gives a
 * second one to the action set earlier. The handler only writes the signal's number to a pipe; a
 * watcher thread reads it and posts the work. The handler's state is shared by the whole process,
 * so it serves one object at a time.
 */
#include "Foundation/EndSignals.h"

#include "Foundation/Log.h"
#include "Foundation/RunLoop.h"
#include "Foundation/SignalHandlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};
// What the watcher reads in place of a signal's number when the object goes.
constexpr char kStopWatching = 0;

// What the handler reads: plain storage and lock-free atomics only.
std::atomic<int> pipeWriteEnd{-1};
std::atomic<bool> endAsked{false};
struct sigaction previousActions[NSIG];

void writeByte(int fd, char byte)
{
    while (::write(fd, &byte, 1) < 0 && errno == EINTR) {}
}

void askToEnd(int signal, siginfo_t*, void*)
{
    // The write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    if (endAsked.exchange(true)) {
        // Blocked while this handler runs: it reaches the earlier action once the handler returns.
        sigaction(signal, &previousActions[signal], nullptr);
        raise(signal);
    } else {
        // SIGINT and SIGTERM are small non-zero numbers, so the byte fits and cannot be mistaken
        // for kStopWatching.
        writeByte(pipeWriteEnd.load(), char(signal));
    }
    errno = savedErrno;
}

}  // namespace

EndSignals::EndSignals(std::function<void()> end)
    : end_(std::move(end))
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        hylog("cannot watch for SIGINT and SIGTERM: %s", std::strerror(errno));
        // No thread was started, which is how the destructor knows there is nothing to undo.
        return;
    }
    readEnd_ = ends[0];
    writeEnd_ = ends[1];
    pipeWriteEnd = writeEnd_;
    endAsked = false;
    watcher_ = std::thread([this] { watch(); });
    // Installed last: a signal arriving at once finds the pipe, the flag and the watcher ready.
    installSignalHandler(kSignals, askToEnd, SA_RESTART, previousActions);
}

EndSignals::~EndSignals()
{
    if (!watcher_.joinable())
        return;
    // The order matters: the earlier actions return first, then the watcher is stopped and joined,
    // and only then are the descriptors it reads closed.
    for (const int signal : kSignals) {
        if (previousActions[signal].sa_handler != SIG_IGN)
            sigaction(signal, &previousActions[signal], nullptr);
    }
    writeByte(writeEnd_, kStopWatching);
    watcher_.join();
    pipeWriteEnd = -1;
    close(readEnd_);
    close(writeEnd_);
}

void EndSignals::watch()
{
    char signal = kStopWatching;
    for (;;) {
        const ssize_t got = ::read(readEnd_, &signal, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || signal == kStopWatching)
            return;
        // The task holds its own copy of end_, so it can still run after this object is gone.
        RunLoop::main().post([end = end_, signal] {
            hylog("hongyue: SIG%s received: saving, then ending", sigabbrev_np(signal));
            end();
        });
    }
}
