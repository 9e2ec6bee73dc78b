/*
 * Writes a security's current figures into an information bar and forms the title text for a
 * chart. The caller's choice of figures decides which strings are read from the quote, while the
 * arrow and background depend only on the price against the last close.
 */
#include "Market/ViewController/ChartQuoteBar.h"

#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIImage.h"
#include "Market/CustomClasses/Gdip.h"

namespace chart_quote_bar {

namespace {

constexpr int kTitleNameWidth = 130;

void setPair(MinuteInfoBarEx& bar, InfoPair pair, const std::string& text, const UIColor& color)
{
    bar.setLabelValText(pair, text);
    bar.setLabelValTextColor(pair, color);
}

}  // namespace

void fill(MinuteInfoBarEx& bar, Stkdynamic& quote, Figures figures)
{
    const bool index = figures == Figures::Index;
    bar.setPriceVal(quote.getNewPriceString());
    const std::string change = index ? quote.getZDStringEx() : quote.getZDString();
    bar.setZDFVal(changeAndRate(change, index ? quote.getZFStringEx() : quote.getZFString()));
    // A price of zero counts as not traded. Without this, 0 against a last close of 10 would be
    // drawn as a fall instead of the neutral picture with no arrow.
    const bool traded = quote.newprice != 0;
    if (traded && quote.newprice > quote.lastclose) {
        bar.setPriceBGImage(UIImage::imageNamed("BG_UP_H45.png"));
        bar.showPriceArrow(PriceArrow::Up);
    } else if (traded && quote.newprice < quote.lastclose) {
        bar.setPriceBGImage(UIImage::imageNamed("BG_DOWN_H45.png"));
        bar.showPriceArrow(PriceArrow::Down);
    } else {
        bar.setPriceBGImage(UIImage::imageNamed("BG_Equal_H45.png"));
        bar.showPriceArrow(PriceArrow::Hidden);
    }
    setPair(bar, InfoPair::First, index ? quote.getOpenStringEx() : quote.getOpenString(),
        quote.getOpenColor());
    // Only stocks show the HS figure in the second place; the other kinds show the last close
    // there, with indexes taking the Ex form of the string.
    if (figures == Figures::Stock)
        setPair(bar, InfoPair::Second, quote.getHSString(), quote.getHSColor());
    else
        setPair(bar, InfoPair::Second,
            index ? quote.getLastCloseStringEx() : quote.getLastCloseString(),
            quote.getLastCloseColor());
    setPair(bar, InfoPair::Third, index ? quote.getHighStringEx() : quote.getHighString(),
        quote.getHighColor());
    setPair(bar, InfoPair::Fourth, index ? quote.getLowStringEx() : quote.getLowString(),
        quote.getLowColor());
}

std::string changeAndRate(const std::string& change, const std::string& rate)
{
    return change + " " + rate;
}

std::string securityTitle(const DataEngine& e)
{
    const std::string& code = e.security().stk_code;
    const std::string& name = e.security().stk_name;
    // With either part missing the title is empty, so half a title is never returned.
    if (code.empty() || name.empty())
        return {};
    return titleOf(name, code);
}

// Only the name is fitted to the 130 point limit, measured in bold 14; the code is added
// afterwards and is not shortened.
std::string titleOf(const std::string& name, const std::string& code)
{
    const std::string shortName =
        Gdip::getDspStringEX(name, UIFont::boldSystem(14), kTitleNameWidth);
    return shortName + " " + codeWithoutPrefix(code);
}

std::string codeWithoutPrefix(const std::string& code)
{
    // The first two characters are dropped, so "SH600000" gives "600000". A code of two characters
    // or fewer gives an empty string.
    return code.size() > 2 ? code.substr(2) : std::string();
}

}  // namespace chart_quote_bar
