// The rows of the dispatch table for the answers this family reads: the renminbi exchange rates.
#include "Market/DataProvider/Dispatch/AnswerRoute.h"

#include "Protocol/MessageType.h"
#include "Market/DataProvider/ExchangeRates/ExchangeRateFamily.h"

using namespace AnswerRouting;

namespace {

// clang-format off
const AnswerRoute kRoutes[] = {
    {MessageType::kRMBRate, Plain, 0, body<&ExchangeRateFamily::parseRMBRate>, with0<&O::fireRMBRate>, "--解析人民币汇率--"},
};
// clang-format on

}  // namespace

std::span<const AnswerRoute> AnswerRouting::exchangeRateRoutes()
{
    return kRoutes;
}
