// Any bytes handed to the readers of the minute trend, dynamic quote and security data: the
// first byte picks the reader, the rest is the body. No reader may read outside the body, and a
// record it accepts must format without fault.
#include "FuzzEngine.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityFamily.h"
#include "Market/DataProvider/Dispatch/AnswerRoute.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/StkMinute.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/EngineInternals.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"

#include <cstdlib>

namespace {

using namespace AnswerRouting;

constexpr Read kParsers[] = {
    body<&SecurityFamily::parseMinute>,
    body<&SecurityFamily::parseMargMinute>,
    body<&SecurityFamily::parseDynamic>,
    body<&SecurityFamily::parseSecuritySData>,
    body<&SecurityFamily::parseSecurityDData>,
};

// A trend of a few points, so that an incremental answer has something to merge into.
void holdTrend(DataEngine& e)
{
    EngineInternals::security(e).stk_minute = std::make_shared<StkMinute>();
    EngineInternals::security(e).stk_minute->mins.resize(3);
}

void formatAll(DataEngine& e)
{
    if (e.security().stk_minute) {
        e.security().stk_minute->getClosePriceString();
        for (StkMinuteItem& item : e.security().stk_minute->mins) {
            item.getPriceString();
            item.getZFString();
        }
    }
    if (e.security().stk_dynamic) {
        Stkdynamic& q = *EngineInternals::security(e).stk_dynamic;
        q.getZFStringEx();
        q.getZDStringEx();
        q.getZFFString();
        q.getAvePriceString();
        q.getAvePriceColor();
        q.getHSString();
        q.getOutVolString();
        q.getLBString();
    }
    if (e.security().securitystaticlist) {
        e.security().securitystaticlist->getLastCloseString();
        e.security().securitystaticlist->getTotalEquityString();
    }
    if (e.security().securitydynamiclist) {
        SecurityDynamic& d = *EngineInternals::security(e).securitydynamiclist;
        d.getZFStringEx();
        d.getZDStringEx();
        d.getDayDiffString();
        d.getRatioString();
        d.getHSString();
        d.getNewPriceStringEx();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    DataEngine& e = fuzzEngine("m1-parsers-fuzz");
    const Read parse = kParsers[data[0] % std::size(kParsers)];
    if (parse == body<&SecurityFamily::parseMargMinute>)
        holdTrend(e);
    if (parse(e, Answer{.body = {data + 1, size - 1}}))
        formatAll(e);
    if (e.settings().historystocklist.size() > 50)
        std::abort();
    return 0;
}
