#include "Market/DataProvider/RequestLedger.h"

#include "Socket/NetContext.h"

#include <gtest/gtest.h>

namespace {

// Blocks of one, two and three requests handed over in turn: requests 1, 2-3 and 4-6.
RequestLedger blocksOfOneTwoAndThree()
{
    RequestLedger ledger;
    for (int size : {1, 2, 3}) {
        const RequestSerial from = ledger.next();
        for (int i = 0; i < size; ++i)
            ledger.number();
        ledger.handedOver({from, ledger.next()});
    }
    return ledger;
}

// The newest blocks still waiting in the ring start where their first request does; with none
// waiting, what follows them does.
TEST(RequestLedger, TheBlocksStillInTheRingAreTheNewestHandedOver)
{
    RequestLedger ledger = blocksOfOneTwoAndThree();
    const struct {
        int waiting;
        RequestSerial first;
    } cases[] = {{0, 99}, {1, 4}, {2, 2}, {3, 1}, {4, 1}, {-1, 99}};
    for (const auto& c : cases)
        EXPECT_EQ(ledger.firstOfNewest(c.waiting, 99), c.first) << c.waiting;
}

// Blocks dropped from the ring unsent are forgotten: when a connection then ends, the block the
// thread took before them and sends again is the newest handed over, and its requests are the
// ones kept for the next connection.
TEST(RequestLedger, BlocksDroppedFromTheRingAreNoLongerCountedAsHeld)
{
    RequestLedger ledger = blocksOfOneTwoAndThree();
    EXPECT_EQ(ledger.takeBackNewest(1, 99), RequestSerial(4));
    EXPECT_EQ(ledger.firstOfNewest(1, 99), RequestSerial(2));
    EXPECT_EQ(ledger.takeBackNewest(0, 99), RequestSerial(99));
    EXPECT_EQ(ledger.firstOfNewest(1, 99), RequestSerial(2));
    EXPECT_EQ(ledger.takeBackNewest(5, 99), RequestSerial(1));
    EXPECT_EQ(ledger.firstOfNewest(1, 99), RequestSerial(99));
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
