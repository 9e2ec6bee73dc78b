#pragma once

#include "quote-server/PlausibleAnswers.h"
#include "quote-server/QuoteServer.h"

#include <gtest/gtest.h>

// A test of whole client processes started against a quote server of its own, in this process,
// that answers the start-up plausibly; the server runs from set-up to tear-down.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        installPlausibleAnswers(server_);
        ASSERT_TRUE(server_.start());
    }
    void TearDown() override { server_.stop(); }

    // The log line of a client whose start-up requests were all answered.
    static constexpr const char* kStartedLine = "start-up data answered";

    QuoteServer server_;
};
