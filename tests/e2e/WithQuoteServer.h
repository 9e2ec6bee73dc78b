#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// An engine fixture with the local quote server and its plausible answers beside it, and a raw
// client connected to that server: what a test sends reaches the server, and the answers are
// handed to the engine's dispatch as they arrive from the network.
template <typename EngineFixture> class WithQuoteServer : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        installPlausibleAnswers(server_);
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(client_.connectTo(server_.port()));
    }
    void TearDown() override
    {
        server_.stop();
        EngineFixture::TearDown();
    }

    // Sends a block of requests and hands each of the `answers` packets that come back to the
    // engine's dispatch. A long answer carries two more bytes of length after its header.
    void carry(const std::vector<uint8_t>& block, size_t answers = 1)
    {
        ASSERT_TRUE(client_.send(block));
        for (; answers > 0; --answers) {
            std::vector<uint8_t> answer = client_.receive(7);
            ASSERT_EQ(answer.size(), 7u);
            size_t length = size_t(answer[5] | answer[6] << 8);
            if (answer[3] & 0x08) {
                const std::vector<uint8_t> high = client_.receive(2);
                ASSERT_EQ(high.size(), 2u);
                answer.insert(answer.end(), high.begin(), high.end());
                length |= size_t(high[0] | high[1] << 8) << 16;
            }
            const std::vector<uint8_t> rest = client_.receive(length);
            ASSERT_EQ(rest.size(), length);
            answer.insert(answer.end(), rest.begin(), rest.end());
            DataEngine::Instance().procResponse(answer.data(), int(answer.size()));
        }
    }

    QuoteServer server_;
    RawSocketClient client_;
};
