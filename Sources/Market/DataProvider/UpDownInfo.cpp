/*
 * Turns the breadth figures into display texts and picks a named colour for each. A text getter
 * formats the current number, stores the result in its own string member and returns a reference
 * to that member. A changed number therefore shows only after the getter runs again, which also
 * changes the text behind references handed out earlier.
 */
#include "Market/DataProvider/UpDownInfo.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

// The average prices are kept in hundredths whatever the index's own digits.
std::string averagePrice(int32_t value)
{
    // The value stays an integer: 1234 stands for 12.34.
    return Util::FormatPrice(value, 6, 2);
}

}  // namespace

const std::string& UpDownInfo::getUpRiseString()
{
    // The assignment yields the member, so the returned reference does not point to a temporary.
    return struprise = Util::FromInteger(uprise);
}

const std::string& UpDownInfo::getPinString()
{
    return strpin = Util::FromInteger(pin);
}

const std::string& UpDownInfo::getDownFallString()
{
    return strdownfall = Util::FromInteger(downfall);
}

const std::string& UpDownInfo::getAveString()
{
    return strave = averagePrice(ave);
}

const std::string& UpDownInfo::getQAveString()
{
    return strqave = averagePrice(qave);
}

const std::string& UpDownInfo::getMarketAmountString()
{
    return strmarketamount = Util::FormatAmount2(marketamount);
}

const std::string& UpDownInfo::getQMarketAmountString()
{
    return strqmarketamount = Util::FormatAmount2(qmarketamount);
}

UIColor UpDownInfo::getUpRiseColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor UpDownInfo::getPinColor() const
{
    return RecordFormat::namedColor("clrPlane");
}

UIColor UpDownInfo::getDownFallColor() const
{
    return RecordFormat::namedColor("clrFall");
}

// Fixed like the other colours: a falling average does not change it.
UIColor UpDownInfo::getAveColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor UpDownInfo::getQAveColor() const
{
    return RecordFormat::namedColor("clrRise");
}

UIColor UpDownInfo::getMarketAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}

UIColor UpDownInfo::getQMarketAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}
