// What a quote costs on its way to the screens: the round trip of a request to a quote server on
// loopback until the answer reaches a receiver, and the engine's dispatch of one answer with its
// fan-out to every registered receiver. The log's lines go where the benchmark says: held and
// written to a pipe as the program does, written line by line to it, or dropped.
#include "BenchStats.h"
#include "Foundation/Log.h"
#include "Foundation/LogOutput.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Protocol/MessageType.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/QuoteServer.h"
#include "support/EngineInternals.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace MessageType;

class CountingReceiver : public DataEngineOberverInterface {
public:
    int answers = 0;
    void responseIndex(const void*) override { ++answers; }
};

// A fresh engine over a temporary documents folder, on the manual clock, with nothing to
// connect to until the benchmark names a server.
class BenchEngine {
public:
    BenchEngine()
    {
        char pattern[] = "/tmp/dispatch-bench-XXXXXX";
        dir_ = mkdtemp(pattern);
        Paths::setDocumentsDirectory(dir_);
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        DataEngine::destroyInstance();
        engine = &DataEngine::Instance();
        ClearServerInfo();
        engine->leaveSchedulingPhase();
    }
    ~BenchEngine()
    {
        EndInstance();
        while (!getServerAddr().empty())
            RunLoop::main().runPending();
        ClearServerInfo();
        DataEngine::destroyInstance();
        std::filesystem::remove_all(dir_);
    }

    DataEngine* engine = nullptr;

private:
    std::string dir_;
};

enum class LogLines { HeldToPipe, LineByLineToPipe, Dropped };

// The log's output for one benchmark: a pipe that a thread of its own drains (as a terminal or a
// file would take the lines), or a sink that drops them. Standard error line by line afterwards.
class LogOutputFor {
public:
    explicit LogOutputFor(LogLines lines)
    {
        if (lines == LogLines::Dropped) {
            Log::setSinkForTesting([](std::string_view) {});
            return;
        }
        if (pipe(ends_) != 0)
            return;
        drain_ = std::thread([fd = ends_[0]] {
            char bytes[65536];
            while (read(fd, bytes, sizeof bytes) > 0) {}
        });
        Log::setOutput(ends_[1],
            lines == LogLines::HeldToPipe ? Log::Buffering::Held : Log::Buffering::LineByLine);
    }
    ~LogOutputFor()
    {
        Log::setSinkForTesting(nullptr);
        Log::setOutput(STDERR_FILENO, Log::Buffering::LineByLine);
        if (!drain_.joinable())
            return;
        close(ends_[1]);
        drain_.join();
        close(ends_[0]);
    }
    LogOutputFor(const LogOutputFor&) = delete;
    LogOutputFor& operator=(const LogOutputFor&) = delete;

private:
    int ends_[2] = {-1, -1};
    std::thread drain_;
};

std::vector<uint8_t> indexBarRequest()
{
    std::vector<uint8_t> packet(7);
    DataEngine::setHeader(packet.data(), kIndexBar, 0);
    return packet;
}

// One index-bar request at a time: framed, queued, sent by the network thread, answered by the
// quote server, received, cut, dispatched and announced.
void RequestToReceiverLatency(benchmark::State& state)
{
    const LogOutputFor log(LogLines::HeldToPipe);
    QuoteServer server;
    server.setHandler(kIndexBar,
        [](const QuoteRequest& request) { return std::vector{QuoteReply::answer(request, {})}; });
    if (!server.start()) {
        state.SkipWithError("the quote server did not start");
        return;
    }
    BenchEngine bench;
    AddServerInfo("127.0.0.1", server.port());
    CountingReceiver receiver;
    bench.engine->observer->attachObserver(&receiver);

    std::vector<double> micros;
    for (auto _ : state) {
        const int before = receiver.answers;
        const auto start = std::chrono::steady_clock::now();
        std::vector<uint8_t> request = indexBarRequest();
        bench.engine->sendRequest(request.data(), int(request.size()));
        while (receiver.answers == before)
            RunLoop::main().runPending();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        micros.push_back(elapsed.count() * 1e6);
        RunLoop::main().advance(0.1);  // lets the activity indicator's delayed checks run
    }
    bench.engine->observer->deatchObserver(&receiver);
    state.counters["p50_us"] = percentile(micros, 0.50);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(RequestToReceiverLatency)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(2000);

// One received answer: appended to the receive buffer, cut, dispatched and announced to every
// receiver, with the pending-list bookkeeping it triggers.
void DispatchAndFanOut(benchmark::State& state, LogLines lines)
{
    const LogOutputFor log(lines);
    BenchEngine bench;
    std::vector<std::unique_ptr<CountingReceiver>> receivers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        receivers.push_back(std::make_unique<CountingReceiver>());
        bench.engine->observer->attachObserver(receivers.back().get());
    }
    std::vector<uint8_t> answer = indexBarRequest();
    answer[0] = bench.engine->currentTag();

    for (auto _ : state) {
        EngineInternals::recvDataFunc(*bench.engine, answer.data(), unsigned(answer.size()));
        RunLoop::main().advance(0.1);
    }
    for (const auto& receiver : receivers)
        bench.engine->observer->deatchObserver(receiver.get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(DispatchAndFanOut, log_held_to_pipe, LogLines::HeldToPipe)->Arg(50)->Arg(200);
BENCHMARK_CAPTURE(DispatchAndFanOut, log_line_by_line_to_pipe, LogLines::LineByLineToPipe)
    ->Arg(50)
    ->Arg(200);
BENCHMARK_CAPTURE(DispatchAndFanOut, log_dropped, LogLines::Dropped)->Arg(50)->Arg(200);

}  // namespace
