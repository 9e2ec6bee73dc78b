#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"
#include "support/Frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// One request a test sends into an empty queue of an offline engine, and the single packet it
// must leave there: the request kind of its tag byte, its type, its body and the header's length.
struct RequestCase {
    const char* name;
    std::function<void(DataEngine&)> send;
    uint16_t type;
    int kind;
    std::vector<uint8_t> body;
};

// prepare runs before each case is sent (to set the tag or the lists the request carries).
inline void expectRequests(DataEngine& e, std::span<const RequestCase> cases,
    const std::function<void(DataEngine&)>& prepare = {})
{
    for (const RequestCase& c : cases) {
        e.clearRequestQueue(false);
        if (prepare)
            prepare(e);
        c.send(e);
        ASSERT_EQ(EngineInternals::requestQueue(e).size(), 1u) << c.name;
        const std::optional<Frame> packet = frameOf(EngineInternals::requestQueue(e).front()->data);
        ASSERT_TRUE(packet) << c.name << ": not one whole packet";
        EXPECT_EQ(packet->kind(), c.kind) << c.name;
        EXPECT_EQ(packet->type, c.type) << c.name;
        EXPECT_EQ(packet->body, c.body) << c.name;
    }
}
