/*
 * Loads a contract's K-line afresh by making three requests within the lifetime of one
 * RequestGroup, whose start mode drops those still unsent.
 */
#include "Market/ViewController/FuturesKLineGroup.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/RequestGroup.h"

namespace {

constexpr int32_t kLoadBars = 150;

}  // namespace

void requestFuturesKLineAnew(DataEngine& e, const std::string& code, int32_t cycle)
{
    RequestGroup group(e, QueueStart::DropUnsent);
    e.requestSecuritySData(code);
    e.requestSecurityDData(code);
    e.requestKline(code, int8_t(cycle), 0, kLoadBars);
}
