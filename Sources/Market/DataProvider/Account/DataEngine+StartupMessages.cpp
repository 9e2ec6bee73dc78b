// The small service messages around the server list: the broker information (1001), the server
// time (2963) and the keep-alive of the login's session (2925).
#include "Market/DataProvider/Account/AccountFacet.h"

#include "Market/DataProvider/EngineSteps.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/DelegateInfoList.h"
#include "Market/DataProvider/RequestPacket.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/WireReader.h"
#include "Protocol/MessageType.h"

namespace {

constexpr std::size_t kRequestRoom = 100;
constexpr uint8_t kBrokerRequestConstant = 4;
constexpr std::size_t kServerMinSize = 4;  // an empty address and the port

// A counted list of broker servers, each an address and a 16-bit port.
std::vector<std::shared_ptr<DelegateInfoList>> readBrokerServers(WireReader& reader)
{
    std::vector<std::shared_ptr<DelegateInfoList>> servers;
    const int16_t count = reader.readCount(kServerMinSize);
    for (int i = 0; i < count && reader.ok(); ++i) {
        auto server = std::make_shared<DelegateInfoList>();
        server->Addr = reader.readString();
        server->port = int16_t(reader.readU16());
        servers.push_back(std::move(server));
    }
    return servers;
}

}  // namespace

void AccountFacet::requestDelegageInfo(int first, int cid)
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kDelegateInfo, kRequestRoom)
        .u8(kBrokerRequestConstant)
        .u8(uint8_t(first))
        .u16(uint16_t(cid))
        .send(e, 0);
}

// Kind 0 names the brokers; any other kind gives one broker's order servers and, when flagged,
// its quote servers. Only the fields of the answer's kind change.
bool AccountFamily::parseDelegateInfo(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int8_t kind = reader.readI8();
    if (kind == 0) {
        std::vector<std::string> names(std::size_t(reader.readCount(2)));
        for (std::string& name : names)
            name = reader.readString();
        if (!reader.accept(MessageType::kDelegateInfo))
            return false;
        state_.securitiysend = kind;
        state_.securitiesTrader = std::move(names);
        return true;
    }
    const bool withQuoteServers = reader.readI8() == 1;
    const bool flag = reader.readU8() != 0;
    std::vector<std::shared_ptr<DelegateInfoList>> orderServers = readBrokerServers(reader);
    std::vector<std::shared_ptr<DelegateInfoList>> quoteServers = withQuoteServers
        ? readBrokerServers(reader)
        : std::vector<std::shared_ptr<DelegateInfoList>>();
    if (!reader.accept(MessageType::kDelegateInfo))
        return false;
    state_.securitiysend = kind;
    state_.delegateDic = flag;
    state_.delegateInfo = std::move(orderServers);
    state_.hangqingInfo = std::move(quoteServers);
    return true;
}

void AccountFacet::requestServerTime()
{
    DataEngine& e = EngineSteps::engine(*this);
    RequestPacket(MessageType::kServerTime, 0).send(e, 0);
}

bool AccountFamily::parseServerTime(const uint8_t* data, int length)
{
    WireReader reader(WireReader::bodyOf(data, length));
    const int16_t year = int16_t(reader.readU16());
    int16_t parts[5] = {};
    for (int16_t& part : parts)
        part = reader.readI8();
    if (!reader.accept(MessageType::kServerTime))
        return false;
    state_.nYear = year;
    state_.nMonth = parts[0];
    state_.nDay = parts[1];
    state_.nHour = parts[2];
    state_.nMinute = parts[3];
    state_.nSecond = parts[4];
    return true;
}

// Keeps the login's session alive: sent only once a login answer is held, when a session
// exists. The server sends no answer to it.
void AccountFacet::requestHeartBeat()
{
    DataEngine& e = EngineSteps::engine(*this);
    if (!e.account().userpower)
        return;
    const int32_t result = e.account().userpower->login_result;
    if (!e.account().userpower->islogin &&
        (result == 0 || result == 6 || result == 7 || result == 9))
        return;
    hylog("发送心跳请求 维护会话");
    RequestPacket(MessageType::kKeepAlive, sizeof e.account().cur_sessionid)
        .u64(e.account().cur_sessionid)
        .send(e, 0);
}
