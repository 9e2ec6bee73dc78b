#include "Socket/NetContext.h"

#include "Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <vector>

TEST(NetContextTest, FullRingDropsItsOldestPacketAndQueuesTheNewOneLast)
{
    NetContext context([](const uint8_t*, unsigned) {}, {}, "127.0.0.1", 1, std::nullopt, {});
    for (uint8_t i = 0; i <= NetContext::kRingSlots; ++i)
        context.queue(&i, 1);
    EXPECT_EQ(context.waiting(), int(NetContext::kRingSlots));
    EXPECT_EQ(context.takeOldest(), std::vector<uint8_t>{1});
    context.cancelAll();
    EXPECT_EQ(context.waiting(), 0);
    EXPECT_TRUE(context.takeOldest().empty());
}

// The packet the thread took goes over the next connection unless it went out whole (or was
// dropped): counted with the waiting ones until it is released, and a cleared ring keeps it.
TEST(NetContextTest, APacketTakenAndNotWhollySentIsSentAgain)
{
    NetContext context([](const uint8_t*, unsigned) {}, {}, "127.0.0.1", 1, std::nullopt, {});
    for (uint8_t i = 0; i < 3; ++i)
        context.queue(&i, 1);
    ASSERT_FALSE(context.takeOldest().empty());
    EXPECT_EQ(context.waiting(), 2);
    EXPECT_EQ(context.toSendAgain(), 3);
    EXPECT_EQ(context.cancelAll(), 2);
    EXPECT_EQ(context.toSendAgain(), 1) << "a failed send keeps the packet taken";
    context.releaseTaken();
    EXPECT_EQ(context.toSendAgain(), 0);
}

// The thread goes on at once after a connection ended: what it sends over the next one before
// the owner hears of the end is counted as going again until the owner has heard of it, and what
// went out before the end never is.
TEST(NetContextTest, PacketsSentBeforeTheOwnerHeardOfTheEndAreSentAgain)
{
    RunLoop::main().reset(RunLoop::ClockKind::Manual);
    LifetimeToken owner;
    std::vector<int> countedOnHearing;
    const NetContext* heard = nullptr;
    NetContext context(
        [&](const uint8_t*, unsigned) { countedOnHearing.push_back(heard->toSendAgain()); },
        owner.weak(), "127.0.0.1", 1, std::nullopt, {});
    heard = &context;
    for (uint8_t i = 0; i < 3; ++i)
        context.queue(&i, 1);
    ASSERT_FALSE(context.takeOldest().empty());
    context.sentTaken();
    ASSERT_FALSE(context.takeOldest().empty());
    context.reportFailure(5);
    context.sentTaken();
    ASSERT_FALSE(context.takeOldest().empty());
    context.sentTaken();
    EXPECT_EQ(context.toSendAgain(), 2);
    RunLoop::main().runPending();
    EXPECT_EQ(countedOnHearing, std::vector<int>{2});
    EXPECT_EQ(context.toSendAgain(), 0);
}
