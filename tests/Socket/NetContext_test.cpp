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
