#include "Market/DataProvider/RequestLedger.h"

#include "Socket/NetContext.h"

#include <gtest/gtest.h>

namespace {

// Blocks of one, two and three requests handed over in turn: the newest still waiting in the
// ring start where their first request does; with none waiting, what follows them does.
TEST(RequestLedger, TheBlocksStillInTheRingAreTheNewestHandedOver)
{
    RequestLedger ledger;
    for (int size : {1, 2, 3}) {
        const RequestSerial from = ledger.next();
        for (int i = 0; i < size; ++i)
            ledger.number();
        ledger.handedOver({from, ledger.next()});
    }
    const struct {
        int waiting;
        RequestSerial first;
    } cases[] = {{0, 99}, {1, 4}, {2, 2}, {3, 1}, {4, 1}, {-1, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ledger.firstOfNewest(c.waiting, 99), c.first) << c.waiting;
}

// Only as many blocks as the ring holds are remembered: more waiting than that is the oldest
// remembered one.
TEST(RequestLedger, ItRemembersAsManyBlocksAsTheRingHolds)
{
    RequestLedger ledger;
    for (std::size_t i = 0; i < NetContext::kRingSlots + 4; ++i) {
        const RequestSerial serial = ledger.number();
        ledger.handedOver({serial, serial + 1});
    }
    EXPECT_EQ(ledger.firstOfNewest(int(NetContext::kRingSlots) + 4, 0), RequestSerial(5));
}

}  // namespace
