#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RequestData.h"
#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Socket/ServerInfo.h"
#include "Socket/ServerInfoList.h"
#include "support/AlertRecorder.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"

#include <string>
#include <vector>

// The offline engine lists no quote server: a start-up time-out counted against the server in use
// would leave none and return the engine to the scheduling phase. Failures are not counted while
// the machine has no network, which this stands in for, for tests of what time-outs ask again.
struct ServerFailuresUncounted {
    ServerFailuresUncounted() { Device::setDefaultRouteForTesting(false); }
    ~ServerFailuresUncounted() { Device::setDefaultRouteForTesting(std::nullopt); }
    ServerFailuresUncounted(const ServerFailuresUncounted&) = delete;
    ServerFailuresUncounted& operator=(const ServerFailuresUncounted&) = delete;
};

// An engine past the scheduling phase with no server to connect to: what it sends stays in its
// request queue, where the tests read it.
class OfflineEngineTest : public EngineTest {
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        EngineTest::SetUp();
        startOfflineEngine();
    }
    void TearDown() override
    {
        ClearServerInfo();
        EngineTest::TearDown();
    }

    // A new engine, offline as the case's first, in place of the one before.
    void startOfflineEngine()
    {
        DataEngine::destroyInstance();
        e = &DataEngine::Instance();
        e->alertPresenter = &alerts;
        ClearServerInfo();
        e->leaveSchedulingPhase();
    }

    // A request packet of the type with a body of n bytes (1, 2, ...).
    static Bytes request(uint16_t type, size_t n = 3)
    {
        Bytes packet(7 + n);
        DataEngine::setHeader(packet.data(), type, uint16_t(n));
        for (size_t i = 0; i < n; ++i)
            packet[7 + i] = uint8_t(i + 1);
        return packet;
    }
    void send(Bytes packet) { e->sendRequest(packet.data(), int(packet.size())); }
    // A reported failure falls back to the scheduling servers; names longer than any host name
    // never enter the server list, so no network thread starts and no test connects anywhere
    // (a server listening on the machine would otherwise answer some runs and not others). The
    // test's TearDown resets the configuration.
    static void keepSchedulingServersUnlisted()
    {
        Config::Instance().set(
            Config::SchedulingServers, {std::string(kMaxServerAddressLength + 1, 's')});
    }
    // The message types of the packets in each queued block, in order.
    std::vector<std::vector<int>> queuedTypes() const
    {
        std::vector<std::vector<int>> blocks;
        for (const Bytes& block : queued()) {
            std::vector<int> types;
            for (size_t at = 0; at + 7 <= block.size();
                 at += 7 + size_t(block[at + 5] | block[at + 6] << 8))
                types.push_back(block[at + 1] | block[at + 2] << 8);
            blocks.push_back(types);
        }
        return blocks;
    }

    std::vector<Bytes> queued() const
    {
        std::vector<Bytes> blocks;
        for (const auto& block : EngineInternals::requestQueue(*e))
            blocks.push_back(block->data);
        return blocks;
    }
    std::vector<int32_t> pendingTypes() const
    {
        std::vector<int32_t> types;
        for (const auto& entry : EngineInternals::requestObserver(*e))
            types.push_back(entry->reqId);
        return types;
    }
    size_t queuedOfType(uint16_t type) const
    {
        size_t count = 0;
        for (const Bytes& block : queued()) {
            const std::optional<std::vector<Frame>> packets = framesOf(block);
            count += packets && !packets->empty() && packets->front().type == type;
        }
        return count;
    }

    DataEngine* e = nullptr;
    AlertRecorder alerts;  // what the engine asked to show
};
