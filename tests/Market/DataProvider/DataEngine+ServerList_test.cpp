#include "Market/DataProvider/DataEngine.h"

#include "Market/DataProvider/OfflineEngineTest.h"
#include "Market/DataProvider/ServerInfo.h"
#include "Market/DataProvider/ServerListAnswer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ServerListMessage = OfflineEngineTest;
using Bytes = std::vector<uint8_t>;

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
    answer.loginFirst = {1};
    return answer;
}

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
    ASSERT_TRUE(e->parseServerlistData(body.data(), int(body.size()), 1));

    EXPECT_EQ(servers(e->serverAddrlist), (std::vector<std::pair<std::string, int>>{{"10.2.0.1", 9001}, {"quotes.example", 9002}}));
    EXPECT_EQ(servers(e->wtserverAddrlist), (std::vector<std::pair<std::string, int>>{{"10.3.0.1", 7000}}));
    EXPECT_EQ(fixedTextView(e->serverAddr), "10.2.0.1");
    EXPECT_EQ(e->serverPort, 9001);
    EXPECT_EQ(e->loginnews, "欢迎使用");
    EXPECT_EQ(e->newverno, "2.1");
    EXPECT_EQ(e->downloadaddrs, "http://example/download");
    EXPECT_TRUE(e->isupdate);
    EXPECT_FALSE(e->isforceupdate); // only a 1 counts
    EXPECT_TRUE(e->isShowLoginFirst);
    EXPECT_FALSE(e->isonce);
}

TEST_F(ServerListMessage, OnlyAnAnswerToAKindZeroRequestIsStored)
{
    const Bytes body = fullAnswer().body();
    ASSERT_TRUE(e->parseServerlistData(body.data(), int(body.size()), 1));
    EXPECT_FALSE(stored("RankServerInfo.plist").isDict());
    ASSERT_TRUE(e->parseServerlistData(body.data(), int(body.size()), 0));
    const PlistValue file = stored("RankServerInfo.plist");
    ASSERT_NE(file["RankSvrPort"].array(), nullptr);
    EXPECT_EQ(file["RankSvrPort"].array()->at(1).intValue(), 9002);
}

TEST_F(ServerListMessage, AnswerWithoutQuoteServersKeepsTheHeldOnesAndTheOptionalByteDefaultsToOff)
{
    Bytes body = fullAnswer().body();
    ASSERT_TRUE(e->parseServerlistData(body.data(), int(body.size()), 1));
    ServerListAnswer empty;
    empty.login = "x";
    body = empty.body();
    ASSERT_TRUE(e->parseServerlistData(body.data(), int(body.size()), 1));
    EXPECT_EQ(e->serverAddrlist.size(), 2u);
    EXPECT_EQ(e->wtserverAddrlist.size(), 1u);
    EXPECT_EQ(e->loginnews, "x");
    EXPECT_FALSE(e->isShowLoginFirst);
}

TEST_F(ServerListMessage, TruncatedAnswerChangesNothing)
{
    ServerListAnswer answer = fullAnswer();
    answer.loginFirst.clear();
    const Bytes body = answer.body();
    for (size_t length = 0; length < body.size(); ++length) {
        EXPECT_FALSE(e->parseServerlistData(body.data(), int(length), 1)) << length;
        EXPECT_TRUE(e->serverAddrlist.empty()) << length;
        EXPECT_TRUE(e->loginnews.empty()) << length;
        EXPECT_TRUE(e->isonce) << length;
    }
}

TEST_F(ServerListMessage, RequestCarriesVersionDeviceIdClientKindAndStatus)
{
    e->isonce = true;
    e->bUserStatus = 0;
    e->requestServerlist(0);
    const std::string id = e->setDeviceID() + "R";

    Bytes body;
    for (const std::string& text : {e->strCurVerNo, id, std::string("iphoneqh")}) {
        body.push_back(uint8_t(text.size()));
        body.push_back(0);
        body.insert(body.end(), text.begin(), text.end());
    }
    body.push_back(1);
    Bytes expected = {0x7B, 0xE8, 0x03, 0x00, 0x00, uint8_t(body.size()), 0x00};
    expected.insert(expected.end(), body.begin(), body.end());
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0], expected);
    EXPECT_EQ(e->iptype, 0);
}

} // namespace
