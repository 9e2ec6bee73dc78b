#include "Foundation/LogOutput.h"

#include <sys/uio.h>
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

void writeLineNow(std::string_view line)
{
    char newline = '\n';
    iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {&newline, 1}};
    const ssize_t written = ::writev(outputFd.load(std::memory_order_relaxed), parts, 2);
    if (written >= 0 && size_t(written) == line.size() + 1)
        return;
    // Interrupted or cut short: the rest goes out byte-exact.
    const size_t done = written < 0 ? 0 : size_t(written);
    if (done < line.size())
        writeAll(outputFd.load(std::memory_order_relaxed), line.data() + done, line.size() - done);
    writeAll(outputFd.load(std::memory_order_relaxed), &newline, 1);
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
    struct sigaction action = {};
    action.sa_sigaction = writeHeldOnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) {
        sigaction(signal, nullptr, &previousActions[signal]);
        // A signal the process was started ignoring stays ignored.
        if (previousActions[signal].sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

}  // namespace

namespace LogOutput {

void write(std::string_view line)
{
    Flusher& state = flusher();
    std::lock_guard lock(state.mutex);
    if (state.buffering == Log::Buffering::LineByLine) {
        writeLineNow(line);
        return;
    }
    if (heldSize.load(std::memory_order_relaxed) + line.size() + 1 > kHeldCapacity)
        writeHeld();
    if (line.size() + 1 > kHeldCapacity) {
        writeLineNow(line);
        return;
    }
    const size_t size = heldSize.load(std::memory_order_relaxed);
    std::memcpy(heldLines + size, line.data(), line.size());
    heldLines[size + line.size()] = '\n';
    heldSize.store(size + line.size() + 1, std::memory_order_release);
    if (size == 0)
        state.linesWaiting.notify_one();
}

}  // namespace LogOutput

namespace Log {

void setOutput(int fd, Buffering buffering)
{
    Flusher& state = flusher();
    std::unique_lock lock(state.mutex);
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
