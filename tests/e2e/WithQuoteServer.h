#pragma once

#include "Market/DataProvider/DataEngine.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"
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
    // engine's dispatch.
    void carry(const std::vector<uint8_t>& block, size_t answers = 1)
    {
        ASSERT_TRUE(client_.send(block));
        ASSERT_NO_FATAL_FAILURE(handOnAnswers(answers));
    }
    // Hands the next `answers` packets the server sent to the engine's dispatch, as they arrive:
    // answers to requests carried earlier come only when the test lets them. A long answer
    // carries two more bytes of length after its header.
    void handOnAnswers(size_t answers)
    {
        for (; answers > 0; --answers) {
            std::vector<uint8_t> answer = client_.receive(WireFormat::kHeaderSize);
            ASSERT_EQ(answer.size(), WireFormat::kHeaderSize);
            if (const size_t more = WireFormat::headerSize(answer.data()) - answer.size()) {
                const std::vector<uint8_t> high = client_.receive(more);
                ASSERT_EQ(high.size(), more);
                answer.insert(answer.end(), high.begin(), high.end());
            }
            const size_t length = WireFormat::declaredBodyLength(answer.data());
            const std::vector<uint8_t> rest = client_.receive(length);
            ASSERT_EQ(rest.size(), length);
            answer.insert(answer.end(), rest.begin(), rest.end());
            EngineInternals::procResponse(
                DataEngine::Instance(), answer.data(), int(answer.size()));
        }
    }

    QuoteServer server_;
    RawSocketClient client_;
};
