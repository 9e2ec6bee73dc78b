#include "Foundation/LogOutput.h"

#include "Foundation/LogLines.h"
#include "Foundation/SignalHandlers.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

// Held lines wait at most this long; a full buffer is written at once.
constexpr auto kFlushInterval = std::chrono::milliseconds(100);
constexpr size_t kHeldCapacity = 64 * 1024;
// The signals that end the process before it could write what it holds: faults, an abort,
// and a request to end.
constexpr int kEndingSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTERM, SIGINT};

// What the signal handler reads: plain storage and lock-free atomics only.
char heldLines[kHeldCapacity];
std::atomic<size_t> heldSize{0};
std::atomic<int> outputFd{STDERR_FILENO};
struct sigaction previousActions[NSIG];

struct Flusher {
    std::mutex mutex;
    std::condition_variable linesWaiting;
    Log::Buffering buffering = Log::Buffering::LineByLine;
    bool stopping = false;
    std::thread thread;
    bool exitHooksInstalled = false;
    LogLines::Repeats repeats;
};

// Never destroyed: lines logged by other objects' destructors at exit still find it.
Flusher& flusher()
{
    static Flusher* const shared = new Flusher;
    return *shared;
}

void writeAll(int fd, const char* bytes, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes += written;
        size -= size_t(written);
    }
}

// With the flusher's mutex held. The size drops to zero only once the bytes are out, so a crash
// in the middle writes them again rather than losing them.
void writeHeld()
{
    const size_t size = heldSize.load(std::memory_order_acquire);
    if (size == 0)
        return;
    writeAll(outputFd.load(std::memory_order_relaxed), heldLines, size);
    heldSize.store(0, std::memory_order_release);
}

// With the flusher's mutex held: finished lines, written now or held.
void writeText(Flusher& state, std::string_view text)
{
    if (text.empty())
        return;
    if (state.buffering == Log::Buffering::LineByLine) {
        writeAll(outputFd.load(std::memory_order_relaxed), text.data(), text.size());
        return;
    }
    if (heldSize.load(std::memory_order_relaxed) + text.size() > kHeldCapacity)
        writeHeld();
    if (text.size() > kHeldCapacity) {
        writeAll(outputFd.load(std::memory_order_relaxed), text.data(), text.size());
        return;
    }
    const size_t size = heldSize.load(std::memory_order_relaxed);
    std::memcpy(heldLines + size, text.data(), text.size());
    heldSize.store(size + text.size(), std::memory_order_release);
    if (size == 0)
        state.linesWaiting.notify_one();
}

void runFlusher()
{
    Flusher& state = flusher();
    std::unique_lock lock(state.mutex);
    while (!state.stopping) {
        state.linesWaiting.wait(
            lock, [&] { return state.stopping || heldSize.load(std::memory_order_relaxed) > 0; });
        state.linesWaiting.wait_for(lock, kFlushInterval, [&] { return state.stopping; });
        writeHeld();
    }
}

// A fault the processor raised on an instruction (a positive code of SIGSEGV, SIGBUS, SIGILL or
// SIGFPE) comes again when the handler returns to that instruction; every other signal, a
// terminal's Ctrl+C (whose code is positive too) included, has to be sent again.
bool recurs(int signal, const siginfo_t* info)
{
    const bool fault =
        signal == SIGSEGV || signal == SIGBUS || signal == SIGILL || signal == SIGFPE;
    return fault && info != nullptr && info->si_code > 0;
}

// Writes what is held, then lets the signal do what it did before: a fault returns to the
// faulting instruction, which faults again into the earlier handler; a sent signal is sent again.
void writeHeldOnSignal(int signal, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    writeAll(outputFd.load(std::memory_order_relaxed), heldLines,
        heldSize.exchange(0, std::memory_order_acq_rel));
    sigaction(signal, &previousActions[signal], nullptr);
    if (!recurs(signal, info))
        raise(signal);
    errno = savedErrno;
}

void stopHoldingAtExit()
{
    Log::setOutput(outputFd.load(), Log::Buffering::LineByLine);
}

void installExitHooks()
{
    std::atexit(stopHoldingAtExit);
    installSignalHandler(kEndingSignals, writeHeldOnSignal, SA_ONSTACK, previousActions);
}

}  // namespace

namespace LogOutput {

void write(std::string_view line)
{
    Flusher& state = flusher();
    std::lock_guard lock(state.mutex);
    writeText(state, state.repeats.take(line, LogLines::Clock::now()));
}

}  // namespace LogOutput

namespace Log {

void setOutput(int fd, Buffering buffering)
{
    Flusher& state = flusher();
    std::unique_lock lock(state.mutex);
    writeText(state, state.repeats.flush());
    writeHeld();
    outputFd.store(fd, std::memory_order_relaxed);
    if (buffering == state.buffering)
        return;
    state.buffering = buffering;
    if (buffering == Log::Buffering::Held) {
        if (!state.exitHooksInstalled)
            installExitHooks();
        state.exitHooksInstalled = true;
        state.stopping = false;
        state.thread = std::thread(runFlusher);
        return;
    }
    state.stopping = true;
    state.linesWaiting.notify_one();
    lock.unlock();
    state.thread.join();
}

}  // namespace Log
