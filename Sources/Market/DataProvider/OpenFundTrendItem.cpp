/*
 * Formats the points of a fund's net-value chart. A point does not know its own scale: fundValue
 * takes kind and digits from the engine's openfund_static at each call, so that record must belong
 * to the charted fund when a text is asked for.
 */
#include "Market/DataProvider/OpenFundTrendItem.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/OpenFundStatic.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

std::string fundValue(int32_t value)
{
    const DataEngine& engine = DataEngine::Instance();
    const OpenFundStatic* fund = engine.funds().openfund_static.get();
    // Without a record, kind 0 and zero digits apply, so 12345 is formatted with no decimals.
    return Util::FormatPrice(value, Util::GetLenCount(fund ? fund->type : 0), fund ? fund->bit : 0);
}

}  // namespace

const std::string& OpenFundTrendItem::getDateString()
{
    return strdate = Util::FromInteger(date);
}

const std::string& OpenFundTrendItem::getValueString()
{
    return strvalue = fundValue(value);
}

const std::string& OpenFundTrendItem::getLastValueString()
{
    return strlastvalue = fundValue(lastvalue);
}

UIColor OpenFundTrendItem::getDateColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundTrendItem::getValueColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor OpenFundTrendItem::getLastValueColor() const
{
    return RecordFormat::namedColor("clrPriceAve");
}
