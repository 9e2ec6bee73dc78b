/*
 * Supplies the amplitude text and the colours of the 7-day and 30-day changes for a quote-list
 * row.
 */
#include "Market/DataProvider/StockListEx.h"

#include "Util/Util.h"

const std::string& StockListEx::getZFFString()
{
    // High 1100 and low 1000 give 0.1; the test on lowprice prevents a division by zero.
    const float ratio =
        lowprice > 0 ? float((double(highprice) - double(lowprice)) / double(lowprice)) : 0.0f;
    return strzff = Util::FormatPer(ratio);
}

UIColor StockListEx::getDiffer7Color() const
{
    return Util::getColorFromPrice(differ7, 0);
}

UIColor StockListEx::getDiffer30Color() const
{
    return Util::getColorFromPrice(differ30, 0);
}
