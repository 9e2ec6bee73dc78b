// What a quote costs on its way to the screens: the round trip of a request to a quote server on
// loopback until the answer reaches a receiver, and the engine's dispatch of one answer with its
// fan-out to every registered receiver.
#include "BenchStats.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Protocol/MessageType.h"
#include "Socket/NetThread.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/QuoteServer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
        engine->startup.bInitStatus = false;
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
void DispatchAndFanOut(benchmark::State& state)
{
    BenchEngine bench;
    std::vector<std::unique_ptr<CountingReceiver>> receivers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        receivers.push_back(std::make_unique<CountingReceiver>());
        bench.engine->observer->attachObserver(receivers.back().get());
    }
    std::vector<uint8_t> answer = indexBarRequest();
    answer[0] = bench.engine->currentTag();

    for (auto _ : state) {
        bench.engine->recvDataFunc(answer.data(), unsigned(answer.size()));
        RunLoop::main().advance(0.1);
    }
    for (const auto& receiver : receivers)
        bench.engine->observer->deatchObserver(receiver.get());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DispatchAndFanOut)->Arg(50)->Arg(200);

}  // namespace
