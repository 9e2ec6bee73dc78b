/*
 * Checks both sides of the server-list exchange: the request the engine queues, and how an answer
 * body changes the engine. ServerListAnswer builds the bodies and parseServerlistData reads them
 * into the network state, which holds quote servers, trade servers, texts and flags. The last
 * argument of the parse is the kind of the request being answered, and kind 0 also writes the
 * quote servers to RankServerInfo.plist. A complete answer replaces a held server list only if it
 * brings at least one usable entry, while a truncated one changes nothing.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/Network/NetworkFamily.h"
#include "Market/DataProvider/Network/NetworkState.h"
#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/StartupState.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Socket/ServerInfo.h"
#include "Market/DataProvider/ServerListAnswer.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ServerListMessage = OfflineEngineTest;
using Bytes = std::vector<uint8_t>;

// A complete answer with a different value in each field, so that a mix-up between fields shows.
// Tests change single fields of it to make their own case.
ServerListAnswer fullAnswer()
{
    ServerListAnswer answer;
    answer.quoteServers = {"10.2.0.1:9001", "quotes.example:9002"};
    answer.tradeServers = {"10.3.0.1:7000"};
    answer.login = "欢迎使用";
    answer.version = "2.1";
    answer.download = "http://example/download";
    answer.update = 1;
    answer.forceUpdate = 2;
    // This byte is optional and a vector can leave it out: when empty, the body simply ends
    // earlier.
    answer.loginFirst = {1};
    return answer;
}

// Turns the held servers into plain pairs in list order, so that comparisons also check the order.
std::vector<std::pair<std::string, int>> servers(const DataEngine::RefList<ServerInfo>& list)
{
    std::vector<std::pair<std::string, int>> out;
    for (const auto& server : list)
        out.emplace_back(std::string(fixedTextView(server->serverAddr)), server->serverPort);
    return out;
}

TEST_F(ServerListMessage, AnswerFillsTheServersTextsAndFlags)
{
    const Bytes body = fullAnswer().body();
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 1));

    EXPECT_EQ(servers(e->network().serverAddrlist),
        (std::vector<std::pair<std::string, int>>{{"10.2.0.1", 9001}, {"quotes.example", 9002}}));
    EXPECT_EQ(servers(e->network().wtserverAddrlist),
        (std::vector<std::pair<std::string, int>>{{"10.3.0.1", 7000}}));
    // The first quote server of the answer also becomes the current server.
    EXPECT_EQ(fixedTextView(e->network().serverAddr), "10.2.0.1");
    EXPECT_EQ(e->network().serverPort, 9001);
    EXPECT_EQ(e->network().loginnews, "欢迎使用");
    EXPECT_EQ(e->network().newverno, "2.1");
    EXPECT_EQ(e->network().downloadaddrs, "http://example/download");
    EXPECT_TRUE(e->network().isupdate);
    EXPECT_FALSE(e->network().isforceupdate);  // only a 1 counts
    EXPECT_TRUE(e->network().isShowLoginFirst);
    // The flag is still set before the first complete answer, as the truncation test shows, and
    // reading one clears it.
    EXPECT_FALSE(e->startup().isonce);
}

// A server-list request still queued when an answer comes was built before it, with the device id
// as it stood then (the mark of a first run): it is taken out, and the rest of its block still goes.
TEST_F(ServerListMessage, AnswerTakesOutTheServerListRequestsStillQueued)
{
    // Three blocks are queued: a group with a server-list request in front of another one, a
    // server-list request alone, and an unrelated request. They cover a block that shrinks, one
    // that disappears because nothing is left in it, and one that stays as it is.
    EngineInternals::beginGroupPack(*e);
    e->requestServerlist(0);
    send(request(2207));
    EngineInternals::endGroupPack(*e);
    e->requestServerlist(0);
    send(request(2203));
    ASSERT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{1000, 2207}, {1000}, {2203}}));

    const Bytes body = fullAnswer().body();
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 0));
    EXPECT_EQ(queuedTypes(), (std::vector<std::vector<int>>{{2207}, {2203}}));
}

TEST_F(ServerListMessage, OnlyAnAnswerToAKindZeroRequestIsStored)
{
    const Bytes body = fullAnswer().body();
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 1));
    // The kind 1 answer filled the engine but left no file. The same body read with kind 0 writes
    // it, and the second stored port is that of the second quote server.
    EXPECT_FALSE(stored("RankServerInfo.plist").isDict());
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 0));
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(1).intValue(), 9002);
}

TEST_F(ServerListMessage, AnswerWithoutQuoteServersKeepsTheHeldOnesAndTheOptionalByteDefaultsToOff)
{
    Bytes body = fullAnswer().body();
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 1));
    // Only the login text is set, so both server lists are empty and the optional byte is missing.
    // The lists from the first answer stay, but the text is replaced and the flag falls back to
    // false instead of keeping its earlier 1.
    ServerListAnswer empty;
    empty.login = "x";
    body = empty.body();
    ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 1));
    EXPECT_EQ(e->network().serverAddrlist.size(), 2u);
    EXPECT_EQ(e->network().wtserverAddrlist.size(), 1u);
    EXPECT_EQ(e->network().loginnews, "x");
    EXPECT_FALSE(e->network().isShowLoginFirst);
}

TEST_F(ServerListMessage, TruncatedAnswerChangesNothing)
{
    ServerListAnswer answer = fullAnswer();
    // With the optional byte present, the body cut just before it would be a complete answer and
    // would be accepted. Without it, each shorter length is a real truncation.
    answer.loginFirst.clear();
    const Bytes body = answer.body();
    for (size_t length = 0; length < body.size(); ++length) {
        EXPECT_FALSE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(length), 1))
            << length;
        // The engine is not reset between lengths, so a partial result from one cut would also
        // show in the later ones.
        EXPECT_TRUE(e->network().serverAddrlist.empty()) << length;
        EXPECT_TRUE(e->network().loginnews.empty()) << length;
        EXPECT_TRUE(e->startup().isonce) << length;
    }
}

TEST_F(ServerListMessage, RequestCarriesVersionDeviceIdClientKindAndStatus)
{
    // These two settings determine the expected bytes: with isonce set the device id is followed
    // by an R, and with bUserStatus at 0 the last byte of the body is 1.
    EngineInternals::startup(*e).isonce = true;
    EngineInternals::settings(*e).bUserStatus = 0;
    e->requestServerlist(0);
    const std::string id = e->setDeviceID() + "R";

    Bytes body;
    for (const std::string& text : {e->startup().strCurVerNo, id, std::string("iphoneqh")}) {
        // Each text has its length in front as two little-endian bytes. The high byte is written
        // as zero, so this construction holds for texts of up to 255 bytes.
        body.push_back(uint8_t(text.size()));
        body.push_back(0);
        body.insert(body.end(), text.begin(), text.end());
    }
    body.push_back(1);
    // E8 03 is type 1000 in little-endian order. The first byte stays 0x7B because a server-list
    // request sent alone is not tagged.
    Bytes expected = {0x7B, 0xE8, 0x03, 0x00, 0x00, uint8_t(body.size()), 0x00};
    expected.insert(expected.end(), body.begin(), body.end());
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0], expected);
    EXPECT_EQ(e->network().iptype, 0);
}

TEST_F(ServerListMessage, EntriesWithoutAnAddressOrUsablePortAreRefusedAndNotStored)
{
    using Servers = std::vector<std::pair<std::string, int>>;
    // The entries go in as both quote and trade servers. Where all of them are refused, held
    // equals the seed list, which is how the loop tells the two outcomes apart.
    struct Case {
        std::vector<std::string> entries;
        Servers held;  // the quote servers afterwards
    };
    const Servers before = {{"10.9.9.9", 9999}};
    // The port follows the last colon, so a:b:80 gives the address a:b. It must lie between 1 and
    // 65535, and both ends are tried. A refused entry does not take the valid ones next to it
    // along, as the last case shows.
    const Case cases[] = {
        {{"10.1.0.1:9001"}, {{"10.1.0.1", 9001}}},
        {{"10.1.0.1:9001", "10.1.0.2:9002", "q.example:9003"},
            {{"10.1.0.1", 9001}, {"10.1.0.2", 9002}, {"q.example", 9003}}},
        {{"a:b:80"}, {{"a:b", 80}}},
        {{"10.1.0.1:65535", "10.1.0.2:1"}, {{"10.1.0.1", 65535}, {"10.1.0.2", 1}}},
        {{"10.1.0.1:80x"}, {{"10.1.0.1", 80}}},  // the port is the leading digits
        {{"10.1.0.1:70000"}, before},
        {{"10.1.0.1:0", "10.1.0.1:-80", "10.1.0.1:", "10.1.0.1:x"}, before},
        {{":80", "9001", ""}, before},
        {{"10.1.0.1:99999999999999"}, before},
        {{std::string(300, 'h') + ":80"}, before},
        {{std::string("\0\0h.0.0.1:9001", 14)}, before},  // an address read as a C string is empty
        {{":80", "10.1.0.3:70000", "10.1.0.4:8004"}, {{"10.1.0.4", 8004}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries.front());
        ServerListAnswer seed;
        seed.quoteServers = {"10.9.9.9:9999"};
        Bytes body = seed.body();
        // Puts the same known quote server in the engine and the file before each case, so that a
        // refused answer cannot pass by leaving the result of the previous case.
        ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 0));

        ServerListAnswer answer = fullAnswer();
        answer.quoteServers = c.entries;
        answer.tradeServers = c.entries;
        body = answer.body();
        ASSERT_TRUE(NetworkFamily::of(*e).parseServerlistData(body.data(), int(body.size()), 0));
        EXPECT_EQ(servers(e->network().serverAddrlist), c.held);
        EXPECT_EQ(fixedTextView(e->network().serverAddr), c.held.front().first);
        EXPECT_EQ(e->network().serverPort, c.held.front().second);
        const PlistValue file = stored("RankServerInfo.plist");
        ASSERT_NE(file["RankSvrAddress"].array(), nullptr);
        std::vector<std::string> storedAddresses;
        for (const PlistValue& address : *file["RankSvrAddress"].array())
            storedAddresses.push_back(address.stringValue());
        std::vector<std::string> heldAddresses;
        for (const auto& [address, port] : c.held)
            heldAddresses.push_back(address);
        // The file must match the engine's list, so a refused entry must not reach it either. When
        // all entries are refused it still names the seed server.
        EXPECT_EQ(storedAddresses, heldAddresses);
        EXPECT_EQ(
            e->network().loginnews, "欢迎使用");  // the rest of the answer is read all the same
        // The seed answer has no trade servers, so after a refusal that list still holds those of
        // an earlier case and has no fixed value to compare with.
        if (c.held != before) {
            EXPECT_EQ(servers(e->network().wtserverAddrlist), c.held);
        }
    }
}

}  // namespace
