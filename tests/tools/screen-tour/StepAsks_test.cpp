// A step of the tour waits for its data as long as an ask of the records it waits for may still
// bring it, and no longer for the asks of other records: another screen's ask held back or due
// again must not keep a step that does not show its record waiting up to the network limit.

#include "Market/DataProvider/RecordOwner.h"
#include "screen-tour/StepAsks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

constexpr double kStepSeconds = 5;

// A run loop on a clock of its own, a second a turn; `turn` runs at each new second.
struct SteppedLoop {
    double now = 0;
    std::function<void(double now)> turn = [](double) {};

    RunLoopUntil runUntil()
    {
        return [this](double seconds, const std::function<bool()>& done) {
            const double deadline = now + seconds;
            while (!done()) {
                if (now >= deadline)
                    return false;
                now += 1;
                turn(now);
            }
            return true;
        };
    }
};

// An owner whose latest request went out and is unanswered: it will be asked for again.
void sendUnanswered(RecordOwner& owner, const char* code)
{
    const std::vector<uint8_t> packet(16);
    owner.ask(code);
    ASSERT_TRUE(owner.admits(packet, 0));
    owner.sent(1);
    ASSERT_TRUE(owner.hasAskStillToGo());
}

TEST(StepAsks, AnotherOwnersAskDoesNotLengthenTheWait)
{
    RecordOwner shown, other;
    sendUnanswered(other, "SH600000");
    SteppedLoop loop;

    EXPECT_FALSE(awaitWithOwnAsks(loop.runUntil(), kStepSeconds, [] { return false; }, {&shown}));
    EXPECT_EQ(loop.now, kStepSeconds);
}

// The step's own ask goes again at 20 s and its answer comes at 30 s: the wait takes it.
TEST(StepAsks, OwnAskStillToGoLengthensTheWaitUntilItsAnswer)
{
    RecordOwner shown, other;
    sendUnanswered(shown, "SH600000");
    sendUnanswered(other, "SZ000001");
    bool answered = false;
    SteppedLoop loop;
    loop.turn = [&](double now) {
        if (now == 20)
            shown.askedAgain();
        answered = answered || now == 30;
    };

    EXPECT_TRUE(
        awaitWithOwnAsks(loop.runUntil(), kStepSeconds, [&] { return answered; }, {&shown}));
    EXPECT_EQ(loop.now, 30);
}

// An ask that goes and stays unanswered ends the wait the network limit and some after it.
TEST(StepAsks, OwnAskUnansweredEndsTheWaitAfterTheNetworkLimit)
{
    RecordOwner shown;
    sendUnanswered(shown, "SH600000");
    SteppedLoop loop;
    loop.turn = [&](double now) {
        if (now == 20)
            shown.askedAgain();
    };

    EXPECT_FALSE(awaitWithOwnAsks(loop.runUntil(), kStepSeconds, [] { return false; }, {&shown}));
    EXPECT_GT(loop.now, 20 + 40);
    EXPECT_LT(loop.now, 20 + 60);
}

}  // namespace
