// Any bytes handed to the readers of the registration, verification and recommendation answers,
// the own-stock answers of each operation and the CRM answers: the first byte picks the reader,
// the rest is the body. No reader may read outside the body, and what it accepts must be usable:
// the own-stock lists hold codes that fit a code field, the fixed texts are terminated.
#include "FuzzEngine.h"
#include "Market/DataProvider/Account/AccountFamily.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "support/EngineInternals.h"

#include <cstdlib>
#include <cstring>

namespace {

using Parse = bool (*)(DataEngine&, const uint8_t*, int);

template <bool (AccountFamily::*Method)(const uint8_t*, int)>
bool plain(DataEngine& e, const uint8_t* data, int length)
{
    return (AccountFamily::of(e).*Method)(data, length);
}

template <int Kind> bool selStock(DataEngine& e, const uint8_t* data, int length)
{
    return AccountFamily::of(e).parseSelStock(data, length, Kind);
}

// The exchange answer reads its list unless the last request said otherwise.
template <int32_t SentCount> bool crmSelfStock(DataEngine& e, const uint8_t* data, int length)
{
    EngineInternals::account(e).SEND1902COUNT = SentCount;
    return AccountFamily::of(e).parseCrmSelfStock(data, length);
}

constexpr Parse kParsers[] = {
    plain<&AccountFamily::parseUserReg>,
    plain<&AccountFamily::parseValidReg>,
    plain<&AccountFamily::parseMobilePhone>,
    selStock<0>,
    selStock<1>,
    selStock<2>,
    crmSelfStock<0>,
    crmSelfStock<2>,
    plain<&AccountFamily::parseComPws>,
    plain<&AccountFamily::parseComService>,
};

void checkCodes(const std::vector<std::string>& codes)
{
    for (const std::string& code : codes) {
        if (code.size() > 99)
            std::abort();
    }
}

template <std::size_t N> void checkTerminated(const FixedText<N>& text)
{
    if (!std::memchr(text.data(), '\0', N))
        std::abort();
}

void checkAccepted(DataEngine& e)
{
    checkCodes(e.settings().selfselstocklist);
    checkCodes(e.settings().selfselstocklisttmp);
    checkCodes(e.account().stkarray);
    checkTerminated(e.account().reg_mobilephone);
    checkTerminated(e.account().commpws);
    checkTerminated(e.account().commser);
    if (e.account().tLoginStr != fixedTextView(e.account().commpws) ||
        e.account().ServiceInfo.size() >= sizeof e.account().commser)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m8-account-parsers-fuzz");
    EngineInternals::account(e).bindMobileNoTmp = "13912345678";
    const Parse parse = kParsers[data[0] % std::size(kParsers)];
    if (parse(e, data + 1, int(size - 1)))
        checkAccepted(e);
    return 0;
}
