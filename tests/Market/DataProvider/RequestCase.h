#pragma once

#include "Market/DataProvider/DataBlock.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/DataEngine.h"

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
        const std::vector<uint8_t>& packet = EngineInternals::requestQueue(e).front()->data;
        ASSERT_GE(packet.size(), 7u) << c.name;
        EXPECT_EQ(packet[0] >> 6, c.kind) << c.name;
        EXPECT_EQ(packet[1] | packet[2] << 8, c.type) << c.name;
        EXPECT_EQ(packet[5] | packet[6] << 8, int(c.body.size())) << c.name;
        EXPECT_EQ(std::vector<uint8_t>(packet.begin() + 7, packet.end()), c.body) << c.name;
    }
}
