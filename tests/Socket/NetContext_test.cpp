#include "Socket/NetContext.h"

#include <gtest/gtest.h>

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
