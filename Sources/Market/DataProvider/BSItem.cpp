/*
 * Splits a signal's flag byte into three booleans and builds a three-line description from them.
 * parsetag has to run after tag is set and before getBSString, which reads only the booleans.
 */
#include "Market/DataProvider/BSItem.h"

#include "Util/Util.h"

namespace {

constexpr int kPriceWidth = 6;

}  // namespace

void BSItem::parsetag()
{
    // A nonzero mask result becomes true: tag 5 gives p1 and bs true, s1 false.
    p1 = tag & 1;
    s1 = tag & 2;
    bs = tag & 4;
}

const std::string& BSItem::getBSString()
{
    const auto price = [this](int32_t value) { return Util::FormatPrice(value, kPriceWidth, bit); };
    const std::string point = p1 ? (bs ? "B点" : "持股") : (bs ? "S点" : "持币");
    const std::string condition =
        p1 ? "明收 < " + price(udd) + " , 出现S点" : "明收 > " + price(upp) + ", 出现B点";
    const std::string direction = s1 ? "向上" : "向下";
    const std::string shortTerm =
        s1 ? "明收 < " + price(ls) + ", 卖出机会" : "明收 > " + price(hs) + ", 买入机会";
    // d3 counts hundredths: 250 becomes 2.5 before formatting.
    const std::string energy = "能量级别: " + Util::FormatDStr(float(d3) / 100.0f, 5, 2) + " 级";
    return bsstr = "BS点: " + point + "," + condition + "\n 短线: " + direction + "," + shortTerm +
        "\n " + energy;
}
