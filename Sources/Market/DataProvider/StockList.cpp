/*
 * Turns the raw integers of one list row into display texts, colours and a sort order. Each text
 * accessor formats the field as it stands now, stores the result in the row's matching string
 * member and returns a reference to it, so a reference kept by a caller shows the new text once
 * the same accessor runs again. Colours are looked up on each call and never stored. The change
 * rate shown and the change rate sorted by both come from changeRatio.
 */
#include "Market/DataProvider/StockList.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Prices of a list row always take the list's width, in the row's own digits.
constexpr int kPriceWidth = 8;

UIColor named(const char* key)
{
    return RecordFormat::namedColor(key);
}

// Rise or fall of a signed value, white when unchanged.
UIColor signColor(int32_t value)
{
    if (value > 0)
        return named("clrRise");
    return value < 0 ? named("clrFall") : named("clrWhiteText");
}

// A value kept in units of 1/10000, as a percentage without unit.
std::string perTenThousand(int32_t value)
{
    // The formatter is handed a fraction, as it is by getZFString: 523 becomes 0.0523, which
    // stands for 5.23 percent.
    return Util::FormatPer(float(value) / 10000.0f);
}

// A DDX-family value kept in thousandths.
std::string thousandths(int32_t value)
{
    // A stored -1234 becomes -1.234, so three decimals show every stored digit.
    return Util::FormatDStr(float(value) / 1000.0f, 8, 3);
}

// Needs nothing but operator<, so the same template orders float keys and code strings; values
// where neither is smaller give 0.
template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The numeric key of a sort id, in single precision; none for the code and unknown ids.
std::optional<float> numericKey(const StockList& row, int sortId)
{
    // Id 9, the code, has no case here because compareSortKey settles it before asking for a
    // number. A new numeric column becomes sortable on the client by adding its case.
    switch (sortId) {
    case 1: return row.changeRatio();
    case 2: return float(row.vol);
    case 3: return float(row.amount);
    case 4: return float(row.newprice);
    case 5: return float(row.zf7day);
    case 6: return float(row.hs7day);
    case 7: return float(row.zf30day);
    case 8: return float(row.hs30day);
    case 10: return float(row.ddx);
    case 11: return float(row.ddy);
    case 12: return float(row.ddz);
    case 13: return float(row.ddx60);
    case 14: return float(row.ddy60);
    case 15: return float(row.ddxRedDayNum);
    case 16: return float(row.ddxRedNum);
    default: return std::nullopt;
    }
}

}  // namespace

const std::string& StockList::getNewPriceString()
{
    return strnewprice = Util::FormatPrice(newprice, kPriceWidth, bit);
}

const std::string& StockList::getLastClosePriceString()
{
    return strlastclose = Util::FormatPrice(lastcloseprice, kPriceWidth, bit);
}

const std::string& StockList::getOpenPriceString()
{
    return stropenprice = Util::FormatPrice(openprice, kPriceWidth, bit);
}

const std::string& StockList::getHighPriceString()
{
    return strhighprice = Util::FormatPrice(highprice, kPriceWidth, bit);
}

const std::string& StockList::getLowPriceString()
{
    return strlowprice = Util::FormatPrice(lowprice, kPriceWidth, bit);
}

const std::string& StockList::getSellVolString()
{
    return strsellvol = Util::FormatVolume(sellvol);
}

const std::string& StockList::getBuyVolString()
{
    // The buying side is derived, so it depends on both fields being filled: vol 500 with sellvol
    // 200 gives 300, but where sellvol was left at 0 the whole volume appears as buying.
    return strbuyvol = Util::FormatVolume(RecordFormat::difference(vol, sellvol));
}

const std::string& StockList::getXSString()
{
    return strxs = Util::FormatVolume(xs);
}

const std::string& StockList::getVolRatioString()
{
    // A stored 156 is shown as 1.56.
    return strratio = Util::FormatDStr(float(ratio) / 100.0f, 7, 2);
}

const std::string& StockList::getHSString()
{
    return strhs = perTenThousand(hs);
}

const std::string& StockList::getSpeedUpString()
{
    return strspeedup = perTenThousand(speedUp);
}

const std::string& StockList::getWBString()
{
    return strwb = perTenThousand(wb);
}

// A ratio above 327.67 needs all 32 bits; it is shown whole, without decimals.
const std::string& StockList::getSYRatioString()
{
    return strsyratio = Util::FormatDStr(float(syRatio) / 100.0f, 7, 0);
}

const std::string& StockList::getSJRatioString()
{
    // Same scale as the price-earnings ratio, but the two decimals are kept: 215 gives 2.15.
    return strsjratio = Util::FormatDStr(float(sjRatio) / 100.0f, 7, 2);
}

const std::string& StockList::getSellOneString()
{
    return strsellone = Util::FormatVolume(sellone);
}

const std::string& StockList::getBuyOneString()
{
    return strbuyone = Util::FormatVolume(buyone);
}

const std::string& StockList::getZF7DayString()
{
    return strzf7day = perTenThousand(zf7day);
}

const std::string& StockList::getHS7DayString()
{
    return strhs7day = perTenThousand(hs7day);
}

const std::string& StockList::getZF30DayString()
{
    return strzf30day = perTenThousand(zf30day);
}

const std::string& StockList::getHS30DayString()
{
    return strhs30day = perTenThousand(hs30day);
}

const std::string& StockList::getDDXString()
{
    return strddx = thousandths(ddx);
}

const std::string& StockList::getDDYString()
{
    return strddy = thousandths(ddy);
}

const std::string& StockList::getDDZString()
{
    return strddz = thousandths(ddz);
}

const std::string& StockList::getDDX60String()
{
    return strddx60 = thousandths(ddx60);
}

const std::string& StockList::getDDY60String()
{
    return strddy60 = thousandths(ddy60);
}

const std::string& StockList::getDDXRedDayNum()
{
    // Unlike the other DDX values this one is not scaled, so it is written as a plain integer
    // without padding.
    return strddxreddaynum = std::to_string(ddxRedDayNum);
}

const std::string& StockList::getDDXRedNum()
{
    return strddxrednum = std::to_string(ddxRedNum);
}

float StockList::changeRatio() const
{
    // Guards the division; a row without a usable close counts as unchanged, both in the text and
    // when sorting by id 1.
    if (lastcloseprice <= 0)
        return 0.0f;
    // Widening to double before subtracting keeps 32-bit prices exact and free of overflow. 1100
    // against a close of 1000 gives 0.1. A newprice of 0 gives -1, so an untraded row with a close
    // sorts as a full loss, while the text accessors catch that case first.
    return float((double(newprice) - double(lastcloseprice)) / double(lastcloseprice));
}

const std::string& StockList::getZFString()
{
    // Tested before the comparison with the close, so that a row whose price and close are both 0
    // reads as untraded and not as unchanged.
    if (newprice == 0)
        return strzf = "--";
    if (newprice == lastcloseprice)
        return strzf = "0.00";
    // A negative price is formatted as a zero change instead of being passed to changeRatio.
    return strzf = Util::FormatPer(newprice > 0 ? changeRatio() : 0.0f);
}

const std::string& StockList::getZDString()
{
    if (newprice == 0)
        return strzd = "--";
    if (newprice == lastcloseprice)
        return strzd = "0.00";
    // Subtracted in 64 bits, because the difference of two 32-bit values may not fit in 32. A
    // price of 950 against a close of 1000 gives 50.
    const int64_t change = newprice > 0 ? std::llabs(int64_t(newprice) - lastcloseprice) : 0;
    // The clamp keeps the narrowing back to 32 bits from wrapping an oversized change into a
    // negative one.
    return strzd =
               Util::FormatPrice(int32_t(std::min<int64_t>(change, INT32_MAX)), kPriceWidth, bit);
}

UIColor StockList::getLastClosePriceColor() const
{
    return named("clrPlane");
}
// The open price is coloured by itself against the close (no list shows it).
UIColor StockList::getOpenPriceColor() const
{
    return Util::getColorFromPrice(openprice, lastcloseprice);
}
UIColor StockList::getSellVolColor() const
{
    // Selling takes the fall colour and buying the rise colour whatever the amounts are; no
    // comparison is made.
    return named("clrFall");
}
UIColor StockList::getBuyVolColor() const
{
    return named("clrRise");
}
UIColor StockList::getXSColor() const
{
    return named("clrVol");
}
UIColor StockList::getVolRatioColor() const
{
    return named("clrWhiteText");
}
UIColor StockList::getHSColor() const
{
    return named("clrText");
}
UIColor StockList::getSpeedUpColor() const
{
    // Coloured by the sign of the same field the text shows, so a row where the field stayed 0 is
    // white.
    return signColor(speedUp);
}
UIColor StockList::getWBColor() const
{
    return signColor(wb);
}
UIColor StockList::getSYRatioColor() const
{
    return named("clrText");
}
UIColor StockList::getSJRatioColor() const
{
    return named("clrWhiteText");
}
UIColor StockList::getSellOneColor() const
{
    return named("clrVol");
}
UIColor StockList::getBuyOneColor() const
{
    return named("clrVol");
}
UIColor StockList::getZF7DayColor() const
{
    return signColor(zf7day);
}
UIColor StockList::getHS7DayColor() const
{
    return named("clrVol");
}
UIColor StockList::getZF30DayColor() const
{
    return signColor(zf30day);
}
UIColor StockList::getHS30DayColor() const
{
    return named("clrVol");
}
UIColor StockList::getDDXColor() const
{
    // The DDX columns stay white for negative values too, so only the text carries their sign.
    return named("clrWhiteText");
}
UIColor StockList::getDDYColor() const
{
    return named("clrWhiteText");
}
UIColor StockList::getDDZColor() const
{
    return named("clrWhiteText");
}
UIColor StockList::getDDX60Color() const
{
    return named("clrWhiteText");
}
UIColor StockList::getDDY60Color() const
{
    return named("clrWhiteText");
}
UIColor StockList::getDDXRedDayNumColor() const
{
    return named("clrWhiteText");
}
UIColor StockList::getDDXRedNumColor() const
{
    return named("clrWhiteText");
}

std::optional<int> StockList::compareSortKey(
    const StockList& first, const StockList& second, int sortId)
{
    // Codes are compared as text, where "10" comes before "9".
    if (sortId == 9)
        return threeWay(first.code, second.code);
    const std::optional<float> a = numericKey(first, sortId);
    const std::optional<float> b = numericKey(second, sortId);
    // Both keys depend on the same sort id, so they are missing together. Callers must keep this
    // empty result apart from 0, which means the rows are equal.
    if (!a || !b)
        return std::nullopt;
    // Large integers can tie after the conversion to float: 16777216 and 16777217 become the same
    // key and give 0.
    return threeWay(*a, *b);
}
