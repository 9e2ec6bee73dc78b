#include "Market/DataProvider/RequestGroup.h"

#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/OfflineEngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Types = std::vector<std::vector<int>>;

class RequestGroups : public OfflineEngineTest {
protected:
    // Each case of a table starts from an engine that has sent nothing.
    void forgetRequests()
    {
        EngineInternals::requestQueue(*e).clear();
        EngineInternals::requestObserver(*e).clear();
    }
};

// A screen's group that stops half way (a futures contract needs fewer requests) still goes,
// and no group is left open to swallow what is sent next.
TEST_F(RequestGroups, GroupLeftEarlyStillGoesAndClosesBehindIt)
{
    struct Case {
        bool leaveEarly;
        Types expected;
    };
    const Case cases[] = {
        {true, {{2201}, {2206}}},
        {false, {{2201, 2203}, {2206}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveEarly);
        forgetRequests();
        const auto openChart = [&] {
            RequestGroup group(*e, QueueStart::Keep);
            send(request(2201));
            if (c.leaveEarly)
                return;
            send(request(2203));
        };
        openChart();
        EXPECT_FALSE(EngineInternals::isgrouppack(*e));
        send(request(2206));
        EXPECT_EQ(queuedTypes(), c.expected);
    }
}

// A helper that opens its own group, called inside a caller's group, adds to the caller's block;
// the block leaves once, when the outermost group ends.
TEST_F(RequestGroups, GroupInsideAGroupJoinsIt)
{
    {
        RequestGroup outer(*e, QueueStart::Keep);
        send(request(2201));
        {
            RequestGroup inner(*e, QueueStart::DropUnsent);
            send(request(2203));
        }
        EXPECT_TRUE(queued().empty());
        EXPECT_EQ(pendingTypes(), (std::vector<int32_t>{2201, 2203}));
        send(request(2206));
    }
    EXPECT_EQ(queuedTypes(), (Types{{2201, 2203, 2206}}));
    EXPECT_FALSE(EngineInternals::isgrouppack(*e));
}

// Dropping the unsent requests forgets what waits in the queue and what is pending before the
// group's own requests are added; an empty group sends nothing either way.
TEST_F(RequestGroups, QueueStartDecidesWhetherEarlierRequestsStay)
{
    struct Case {
        QueueStart start;
        bool groupSends;
        Types expectedBlocks;
        std::vector<int32_t> expectedPending;
    };
    const Case cases[] = {
        {QueueStart::Keep, true, {{2206}, {2201, 2203}}, {2206, 2201, 2203}},
        {QueueStart::DropUnsent, true, {{2201, 2203}}, {2201, 2203}},
        {QueueStart::Keep, false, {{2206}}, {2206}},
        {QueueStart::DropUnsent, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.start == QueueStart::Keep ? "keep" : "drop")
                                        << (c.groupSends ? " with requests" : " empty"));
        forgetRequests();
        send(request(2206));
        {
            RequestGroup group(*e, c.start);
            if (c.groupSends) {
                send(request(2201));
                send(request(2203));
            }
        }
        EXPECT_EQ(queuedTypes(), c.expectedBlocks);
        EXPECT_EQ(pendingTypes(), c.expectedPending);
        EXPECT_FALSE(EngineInternals::isgrouppack(*e));
    }
}

}  // namespace
