#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/Quote/SecurityOpening.h"
#include "e2e/WithQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The engine's own requests carried to the local quote server, with its plausible answers, and
// the answers read back through the engine's dispatch.
class EngineOverQuoteServer : public WithQuoteServer<OfflineEngineTest> {
protected:
    // Sends every block the engine queued, oldest first, and hands the answer to each of its
    // requests to the dispatch. Callers wrap it in ASSERT_NO_FATAL_FAILURE: a lost answer stops
    // the test.
    void exchange()
    {
        const std::vector<Bytes> blocks = queued();
        ASSERT_FALSE(blocks.empty());
        EngineInternals::requestQueue(*e).clear();
        for (const Bytes& block : blocks)
            ASSERT_NO_FATAL_FAILURE(carry(block, packetCount(block)));
    }
    static size_t packetCount(const Bytes& block)
    {
        const std::optional<std::vector<Frame>> packets = framesOf(block);
        return packets ? packets->size() : 0;
    }
    void open(const std::string& code)
    {
        e->requestSecuritySData(code);
        ASSERT_NO_FATAL_FAILURE(exchange());
        e->requestDynamic(code);
        ASSERT_NO_FATAL_FAILURE(exchange());
    }
    // Opens the security as a screen does: it becomes the security shown, the only one whose
    // Level-2 and attention answers are taken.
    void show(const std::string& code)
    {
        e->openSecurity({.code = code, .name = code});
        open(code);
    }
};
