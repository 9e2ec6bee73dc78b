/*
 * Turns the raw integers of one index row into display texts and colours. Each text getter formats
 * its field into a string member of its own and returns a reference to it, so the getters change
 * the object and a caller that keeps an older text must copy it. Price getters take the decimal
 * digits from the caller, since the row holds none, while the capital figures have a fixed scale.
 * The colours are looked up by name and do not depend on the values.
 */
#include "Market/DataProvider/ImportantaIndexListItem.h"

#include "Market/DataProvider/RecordFormat.h"
#include "Util/Util.h"

namespace {

constexpr int kPriceWidth = 8;
constexpr int kCapitalWidth = 10;
// Fixed because both capital figures arrive in hundredths: 12345 stands for 123.45, whatever
// digits the index's prices have.
constexpr int kCapitalDigits = 2;

// Every figure of the row but its code is shown in one colour.
UIColor figureColor()
{
    return RecordFormat::namedColor("clrWhiteText");
}

}  // namespace

const std::string& ImportantaIndexListItem::getSampleStkNumString()
{
    return strSampleStkNum = Util::FormatVolumeNoUnit(nSampleStkNum);
}

const std::string& ImportantaIndexListItem::getClosePriceString(int digits)
{
    // The digits must be those of this index: a closePrice of 312345 means 3123.45 with 2 digits
    // but 312.345 with 3.
    return strClosePrice = Util::FormatPrice(closePrice, kPriceWidth, digits);
}

const std::string& ImportantaIndexListItem::getSamplePriceString(int digits)
{
    return strSamplePrice = Util::FormatPrice(samplePrice, kPriceWidth, digits);
}

const std::string& ImportantaIndexListItem::getAmountString()
{
    return strAmount = Util::FormatPrice(amount, kCapitalWidth, kCapitalDigits);
}

const std::string& ImportantaIndexListItem::getAverageString(int digits)
{
    return strAverage = Util::FormatPrice(average, kPriceWidth, digits);
}

const std::string& ImportantaIndexListItem::getTotalAmountString()
{
    return strTotalAmount = Util::FormatPrice(totalAmount, kCapitalWidth, kCapitalDigits);
}

const std::string& ImportantaIndexListItem::getPercentString()
{
    // The weight counts ten-thousandths, so 525 becomes the ratio 0.0525, which is 5.25%.
    return strPercent = Util::FormatPer(float(percent) / 10000.0f);
}

const std::string& ImportantaIndexListItem::getPERadioString()
{
    return strPERadio = Util::FormatDStr(float(PERadio), kPriceWidth, 0);
}

const std::string& ImportantaIndexListItem::getSortString()
{
    return strSort = Util::FormatVolumeNoUnit(sort);
}

UIColor ImportantaIndexListItem::getCodeColor() const
{
    return RecordFormat::namedColor("clrText");
}
UIColor ImportantaIndexListItem::getSampleStkNumColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getClosePriceColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getSamplePriceColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getAmountColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getAverageColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getTotalAmountColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getPercentColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getPERadioColor() const
{
    return figureColor();
}
UIColor ImportantaIndexListItem::getSortColor() const
{
    return figureColor();
}
