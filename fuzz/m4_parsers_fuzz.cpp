// Any bytes handed to the readers of the server list, the login and the start-up service
// answers: the first byte picks the reader, the rest is the body. No reader may read outside
// the body, and what it accepts must be usable: every server named has an address and a port,
// and every right's texts and validity can be asked for.
#include "FuzzEngine.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Socket/ServerInfo.h"
#include "Market/DataProvider/UserPower.h"
#include "Market/DataProvider/Network/NetworkFamily.h"

#include <cstdlib>

namespace {

using Parse = bool (*)(DataEngine&, const uint8_t*, int);

template <bool (AccountFamily::*Method)(const uint8_t*, int)>
bool plain(DataEngine& e, const uint8_t* data, int length)
{
    return (AccountFamily::of(e).*Method)(data, length);
}

bool serverList(DataEngine& e, const uint8_t* data, int length)
{
    return NetworkFamily::of(e).parseServerlistData(data, length, 1);
}

constexpr Parse kParsers[] = {
    serverList,
    plain<&AccountFamily::parseNewMobileLogin>,
    plain<&AccountFamily::parseUserLevel>,
    plain<&AccountFamily::parseLoginId>,
    plain<&AccountFamily::parsePcUserLogiin>,
    plain<&AccountFamily::parseDelegateInfo>,
    plain<&AccountFamily::parseServerTime>,
};

void checkAccepted(DataEngine& e)
{
    for (const auto& server : e.network().serverAddrlist) {
        if (fixedTextView(server->serverAddr).empty() || server->serverPort < 1 ||
            server->serverPort > 65535)
            std::abort();
    }
    if (!e.account().userpower)
        return;
    UserPower& power = *e.account().userpower;
    if (power.powerlist.size() < 15 || power.powerlist.size() > 64)
        std::abort();
    power.getResultString();
    power.getSessionString();
    for (int right = -1; right <= power.getPowerCount(); ++right) {
        power.getPowerString(right);
        power.getPowerValidString(right);
        power.getPowerBeginDataString(right);
        power.getPowerEndDataString(right);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m4-parsers-fuzz");
    const Parse parse = kParsers[data[0] % std::size(kParsers)];
    if (parse(e, data + 1, int(size - 1)))
        checkAccepted(e);
    return 0;
}
