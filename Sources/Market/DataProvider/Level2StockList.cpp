/*
 * Formats a row's Level-2 figures for display. The five DDX, DDY and DDZ values pass through one
 * scaling helper, while the two day counts are printed as integers. Each text lands in its own
 * member, so one accessor never overwrites another's result, and every colour comes from one
 * shared helper, whatever the value's sign.
 */
#include "Market/DataProvider/Level2StockList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

std::string thousandths(int32_t value)
{
    // The cast comes before the division, as dividing integers would lose the decimals: 1234
    // becomes 1.234, not 1.
    return Util::FormatDStr(float(value) / 1000.0f, 6, 3);
}

UIColor plain()
{
    return RecordFormat::namedColor("clrText");
}

}  // namespace

const std::string& Level2StockList::getDDXString()
{
    return strddx = thousandths(ddx);
}
const std::string& Level2StockList::getDDYString()
{
    return strddy = thousandths(ddy);
}
const std::string& Level2StockList::getDDZString()
{
    return strddz = thousandths(ddz);
}
const std::string& Level2StockList::getDDX60String()
{
    return strddx60 = thousandths(ddx60);
}
const std::string& Level2StockList::getDDY60String()
{
    return strddy60 = thousandths(ddy60);
}
const std::string& Level2StockList::getDDXDaysString()
{
    return strddxdays = Util::FromInteger(ddxdays);
}
const std::string& Level2StockList::getDDXDayssString()
{
    return strddxdayss = Util::FromInteger(ddxdayss);
}

UIColor Level2StockList::getDDXColor() const
{
    return plain();
}
UIColor Level2StockList::getDDYColor() const
{
    return plain();
}
UIColor Level2StockList::getDDZColor() const
{
    return plain();
}
UIColor Level2StockList::getDDX60Color() const
{
    return plain();
}
UIColor Level2StockList::getDDY60Color() const
{
    return plain();
}
UIColor Level2StockList::getDDXDaysColor() const
{
    return plain();
}
UIColor Level2StockList::getDDXDayssColor() const
{
    return plain();
}
