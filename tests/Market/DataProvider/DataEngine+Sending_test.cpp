/*
 * Checks how single requests and groups become blocks in the engine's send queue. The tests pass
 * packets to send, alone or between beginGroupPack and endGroupPack, and then look at what was
 * queued or recorded as pending. On the way a request normally gets the engine's tag in place of
 * its first byte, and a session or server-time packet may be put in front of it. The tag, the
 * session id and the pending list are engine state that one send leaves for the next, so the order
 * of calls within a test matters.
 */
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "support/EngineInternals.h"

#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A seven-byte header followed by the session id. The type reads 0x0B6D in little-endian order and
// the length field is 8, and the last eight bytes are kSessionId from its lowest byte up, so the
// two constants must change together.
const Bytes kSession = {
    0x7B, 0x6D, 0x0B, 0x00, 0x00, 0x08, 0x00, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
const Bytes kServerTime = {0x7B, 0x93, 0x0B, 0x00, 0x00, 0x00, 0x00};
constexpr uint64_t kSessionId = 0x1122334455667788;

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes tagged(Bytes packet, uint8_t tag)
{
    // The packet was taken by value, so the caller's untagged request can be sent or compared
    // again.
    packet[0] = tag;
    return packet;
}

using RequestSending = OfflineEngineTest;

TEST_F(RequestSending, LoneIndexBarRequestCarriesTheServerTimeAndWhenLoggedInTheSession)
{
    const Bytes index = request(2207, 5);
    send(index);
    EngineInternals::account(*e).cur_sessionid = kSessionId;
    send(index);

    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 2u);
    // The server-time packet keeps 0x7B as its first byte; only the request behind it takes the
    // tag.
    EXPECT_EQ(blocks[0], concat({kServerTime, tagged(index, EngineInternals::ctag__(*e))}));
    EXPECT_EQ(blocks[0].size(), 7 + index.size());
    EXPECT_EQ(
        blocks[1], concat({kSession, kServerTime, tagged(index, EngineInternals::ctag__(*e))}));
    // The session packet's 15 bytes and the server-time packet's 7 make the 22 in front of the
    // request.
    EXPECT_EQ(blocks[1].size(), 22 + index.size());
    EXPECT_TRUE(e->network().isbusy);
}

TEST_F(RequestSending, GroupGetsTheSessionInFrontOnlyWhenAnIndexBarRequestFollowsItsFirst)
{
    EngineInternals::account(*e).cur_sessionid = kSessionId;
    const Bytes dynamic = request(2203), index = request(2207);

    // The two groups differ only in order. In the first the index request comes second and brings
    // the session to the front of the block; in the second it comes first and brings nothing.
    // Neither group gets a server-time packet, unlike an index request sent alone.
    EngineInternals::beginGroupPack(*e);
    send(dynamic);
    send(index);
    EngineInternals::endGroupPack(*e);
    EngineInternals::beginGroupPack(*e);
    send(index);
    send(dynamic);
    EngineInternals::endGroupPack(*e);

    const uint8_t tag = EngineInternals::ctag__(*e);
    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0], concat({kSession, tagged(dynamic, tag), tagged(index, tag)}));
    EXPECT_EQ(blocks[1], concat({tagged(index, tag), tagged(dynamic, tag)}));
    EXPECT_FALSE(EngineInternals::isgrouppack(*e));
}

TEST_F(RequestSending, ServerListRequestIsUntaggedOnlyWhenSentAlone)
{
    e->builderTag(2, 0);
    const Bytes list = request(1000);
    send(list);
    EngineInternals::beginGroupPack(*e);
    send(list);
    EngineInternals::endGroupPack(*e);

    const std::vector<Bytes> blocks = queued();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0][0], 0x7B);
    EXPECT_EQ(blocks[1][0], EngineInternals::ctag__(*e));
    // The top two bits of the tag hold the 2 given to builderTag. The untagged 0x7B above would
    // give 1 here.
    EXPECT_EQ(blocks[1][0] >> 6, 2);
}

// The tag byte is a number, never a character the log line would carry raw.
TEST_F(RequestSending, ALoneRequestLogsItsTagByteAsANumber)
{
    EngineInternals::ctag__(*e) = 123;
    // Kind 0 clears the top two bits of 123 and leaves 123 & 0x3F = 59, the number expected for
    // the tagged request. The lone server-list request keeps 0x7B, which is 123 again.
    e->builderTag(0, 0);
    LogCapture log;
    send(request(2203));
    send(request(1000));
    EXPECT_TRUE(log.contains("data i1000 type:2203 __ctag:59")) << log.lines().front();
    EXPECT_TRUE(log.contains("data i1000 type:1000 __ctag:123"));
}

TEST_F(RequestSending, CodeSearchStartsANewGenerationUnlessOneIsPendingInAGroup)
{
    const Bytes search = request(2939);
    const uint8_t before = EngineInternals::ctag__(*e);
    EngineInternals::beginGroupPack(*e);
    send(search);
    send(search);
    EngineInternals::endGroupPack(*e);

    const Bytes block = queued().at(0);
    EXPECT_NE(block[0], before);
    EXPECT_EQ(block[0], EngineInternals::ctag__(*e));  // the first advanced the generation
    EXPECT_EQ(block[search.size()], EngineInternals::ctag__(*e));  // the repeat kept it
}

TEST_F(RequestSending, PendingEntriesKeepOnePerTypeWithTheLatestSendTime)
{
    send(request(2203));
    RunLoop::main().advance(3);
    send(request(2203));
    send(request(2206));

    ASSERT_EQ(EngineInternals::requestObserver(*e).size(), 2u);
    EXPECT_EQ(EngineInternals::requestObserver(*e)[0]->reqId, 2203);
    // The second 2203 moved the time of the existing entry from 0 to 3 and left it in first place.
    EXPECT_DOUBLE_EQ(EngineInternals::requestObserver(*e)[0]->curDistance, 3);
}

TEST_F(RequestSending, EndWithoutAGroupAndAnEmptyGroupQueueNothing)
{
    EngineInternals::endGroupPack(*e);
    EngineInternals::beginGroupPack(*e);
    EngineInternals::endGroupPack(*e);
    EXPECT_TRUE(queued().empty());
}

TEST_F(RequestSending, AttachedPackagesAreRegisteredOnceAndForgottenAfterTheAttach)
{
    e->addRequestPackage(2207);
    e->addRequestPackage(2207);
    e->addRequestPackage(2600);
    EXPECT_EQ(EngineInternals::attachRequestList(*e), (std::vector<int32_t>{2207, 2600}));
    e->attachRequest();
    EXPECT_TRUE(EngineInternals::attachRequestList(*e).empty());
    // Each package goes out as its request: the index bar, the newest commentary item.
    EXPECT_EQ(pendingTypes(), (std::vector<int32_t>{2207, 2600}));
}

TEST_F(RequestSending, ShortPacketIsRefused)
{
    // Three bytes hold the first byte and the type 2203 but not the whole seven-byte header, so
    // the request is neither queued nor recorded as pending.
    Bytes shortPacket = {0x7B, 0x9B, 0x08};
    send(shortPacket);
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(EngineInternals::requestObserver(*e).empty());
}

}  // namespace
