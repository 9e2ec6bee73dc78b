#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Socket/ServerInfoList.h"
#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"
#include "support/RawSocketClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The engine's own requests carried to the local quote server, with its plausible answers, and
// the answers read back through the engine's dispatch.
class EngineOverQuoteServer : public EngineTest {
protected:
    using Bytes = std::vector<uint8_t>;

    void SetUp() override
    {
        EngineTest::SetUp();
        e = &DataEngine::Instance();
        ClearServerInfo();  // requests stay queued; the test carries them
        e->bInitStatus = false;
        installPlausibleAnswers(server_);
        ASSERT_TRUE(server_.start());
        ASSERT_TRUE(client_.connectTo(server_.port()));
    }
    void TearDown() override
    {
        server_.stop();
        ClearServerInfo();
        EngineTest::TearDown();
    }

    // Sends the request the engine queued last and hands the answer to its dispatch.
    void exchange()
    {
        ASSERT_FALSE(e->requestQueue.empty());
        const Bytes packet = e->requestQueue.back()->data;
        e->requestQueue.clear();
        ASSERT_TRUE(client_.send(packet));
        Bytes answer = client_.receive(7);
        ASSERT_EQ(answer.size(), 7u);
        size_t length = size_t(answer[5] | answer[6] << 8);
        if (answer[3] & 0x08) {
            const Bytes high = client_.receive(2);
            ASSERT_EQ(high.size(), 2u);
            answer.insert(answer.end(), high.begin(), high.end());
            length |= size_t(high[0] | high[1] << 8) << 16;
        }
        const Bytes rest = client_.receive(length);
        ASSERT_EQ(rest.size(), length);
        answer.insert(answer.end(), rest.begin(), rest.end());
        e->procResponse(answer.data(), int(answer.size()));
    }
    void open(const std::string& code)
    {
        e->requestSecuritySData(code);
        exchange();
        e->requestDynamic(code);
        exchange();
    }

    DataEngine* e = nullptr;
    QuoteServer server_;
    RawSocketClient client_;
};
