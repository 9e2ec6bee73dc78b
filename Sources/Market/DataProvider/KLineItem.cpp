/*
 * Turns one bar's numbers into the texts and colours a screen shows. A text accessor formats
 * afresh, stores the result in the bar's text cache and returns a reference to that stored string,
 * so the cache saves no formatting but keeps the reference valid after the call. Change rates and
 * price colours read the bar behind preKItem, so that link must be set, and its bar still alive,
 * before they are asked for. Turnover and open-interest change also read the shared DataEngine, so
 * their texts follow whatever security it holds at that moment.
 */
#include "Market/DataProvider/KLineItem.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Util/Util.h"

#include <cstdio>

namespace {

constexpr int32_t kFirstDayClass = 7;  // day, week and month bars; below are minute bars

std::string price(int32_t value)
{
    return RecordFormat::currentPrice(value);
}

// "dd hh:mm" of a packed minute-bar date.
std::string minuteDateText(int32_t date)
{
    // Each masked field is at most two digits, so the text needs 11 characters and its terminator.
    // Example: 31331 is 15 << 11 | 9 << 6 | 35 and gives "15 09:35".
    char text[16];
    std::snprintf(
        text, sizeof text, "%02d %02d:%02d", date >> 11 & 0x1F, date >> 6 & 0x1F, date & 0x3F);
    return text;
}

// The change rate of a close against its reference, in single-precision floats.
std::string changeRateText(int32_t close, int32_t reference)
{
    // Tested before equality, so a close of 0 against a reference of 0 gives "--" and not "0.00%".
    if (reference == 0)
        return "--";
    if (reference == close)
        return "0.00%";
    // Both prices become floats before the subtraction, so it cannot overflow int32_t. A close of
    // 1050 against 1000 gives 0.05; a negative reference gives 0.
    const float ratio = reference > 0 ? (float(close) - float(reference)) / float(reference) : 0.0f;
    return Util::FormatPerWithUnit(ratio);
}

// A fall of the open interest keeps its sign, which the volume text (empty below 1) would drop.
std::string openInterestChangeText(int32_t change)
{
    if (change >= 0)
        return Util::FormatVolumeNoUnit(change);
    char text[16];
    // Widened before the negation, because the lowest int32_t has no positive counterpart in 32
    // bits. The format supplies the minus sign itself: -250 becomes 250 and prints as "-250".
    std::snprintf(text, sizeof text, "-%lld", -static_cast<long long>(change));
    return text;
}

std::string levelTwoText(float value, int digits)
{
    return Util::FormatDStr(value, 6, digits);
}

}  // namespace

KLineTexts& KLineTextCache::texts() const
{
    // Made on demand, so bars that are never displayed carry only a null pointer. A copied or
    // moved-from bar also arrives here with null and gets new strings.
    if (!texts_)
        texts_ = std::make_unique<KLineTexts>();
    return *texts_;
}

const std::string& KLineItem::getDateString() const
{
    std::string& text = cache_.texts().strdate;
    // ktype must be set before this is called, since the date alone does not tell its layout: 7
    // and 8 hold a calendar date, lower values the packed minute form.
    return text =
               ktype >= kFirstDayClass ? RecordFormat::withoutCentury(date) : minuteDateText(date);
}

const std::string& KLineItem::getOpenString() const
{
    return cache_.texts().stropen = price(open);
}

const std::string& KLineItem::getHighString() const
{
    return cache_.texts().strhigh = price(high);
}

const std::string& KLineItem::getLowString() const
{
    return cache_.texts().strlow = price(low);
}

const std::string& KLineItem::getCloseString() const
{
    return cache_.texts().strclose = price(close);
}

const std::string& KLineItem::getVolString() const
{
    return cache_.texts().strvol = Util::FormatVolume(vol);
}

const std::string& KLineItem::getAmountString() const
{
    return cache_.texts().stramount = Util::FormatAmount(amount);
}

const std::string& KLineItem::getZFString() const
{
    // The first bar has no previous close, so it is measured from its own open: open 1000 and
    // close 1020 give a ratio of 0.02.
    return cache_.texts().strzf = changeRateText(close, preKItem ? preKItem->close : open);
}

const std::string& KLineItem::getHSString() const
{
    const DataEngine& engine = DataEngine::Instance();
    std::string& text = cache_.texts().strhs;
    // Assigning the empty string also clears a rate left in the cache by an earlier call.
    if (!engine.security().stk_dynamic)
        return text = std::string();
    const int32_t shareBase = engine.security().stk_dynamic->gb;
    // The casts matter: dividing the integers would give 0 for any volume below the share base.
    return text = shareBase == 0 ? "--" : Util::FormatPerWithUnit(float(vol) / float(shareBase));
}

const std::string& KLineItem::getDDXValueString() const
{
    return cache_.texts().strddxvalue = levelTwoText(ddxvalue, 3);
}

const std::string& KLineItem::getDDYValueString() const
{
    return cache_.texts().strddyvalue = levelTwoText(ddyvalue, 3);
}

const std::string& KLineItem::getDDZValueString() const
{
    return cache_.texts().strddzvalue = levelTwoText(ddzvalue, 3);
}

const std::string& KLineItem::getSuplString() const
{
    return cache_.texts().strsuplvalue = levelTwoText(suplvalue, 2);
}

const std::string& KLineItem::getSecurityOpenString() const
{
    // Shares the string of getOpenString, so both accessors return the same reference.
    return getOpenString();
}

const std::string& KLineItem::getSecurityHighString() const
{
    return getHighString();
}

const std::string& KLineItem::getSecurityLowString() const
{
    return getLowString();
}

const std::string& KLineItem::getSecurityCloseString() const
{
    return getCloseString();
}

const std::string& KLineItem::getSecurityVolString() const
{
    // Written to the same string as getVolString, so a reference kept from one accessor shows the
    // other's format once that one runs. Copy the text if both are needed.
    return cache_.texts().strvol = Util::FormatVolumeNoUnit(vol);
}

const std::string& KLineItem::getSecurityPositionString() const
{
    return cache_.texts().strposition = Util::FormatVolumeNoUnit(position);
}

const std::string& KLineItem::getSecurityIncStockString() const
{
    // The base is the engine's single previous value, not the position of the bar before, so it is
    // the same for every bar.
    const int32_t change =
        RecordFormat::difference(position, DataEngine::Instance().getSecurityYPosition());
    return cache_.texts().strincstock = openInterestChangeText(change);
}

const std::string& KLineItem::getSecurityAmountString() const
{
    return getAmountString();
}

const std::string& KLineItem::getSecurityZFString() const
{
    return getZFString();
}

const std::string& KLineItem::getEROpenString() const
{
    return cache_.texts().streropen = price(eropen);
}

const std::string& KLineItem::getERHighString() const
{
    return cache_.texts().strerhigh = price(erhigh);
}

const std::string& KLineItem::getERLowString() const
{
    return cache_.texts().strerlow = price(erlow);
}

const std::string& KLineItem::getERCloseString() const
{
    return cache_.texts().strerclose = price(erclose);
}

const std::string& KLineItem::getERZFString() const
{
    // While the ex-rights prices are still 0, the reference is 0 as well and the text is "--".
    return cache_.texts().strerzf = changeRateText(erclose, preKItem ? preKItem->erclose : eropen);
}

UIColor KLineItem::againstPreviousClose(int32_t value) const
{
    // Without a previous bar the value is not looked at: open, high, low and close of the first
    // bar all get the same colour.
    return preKItem ? Util::getColorFromPrice(value, preKItem->close)
                    : RecordFormat::namedColor("clrRise");
}

// Ex-rights prices are compared with an ex-rights close, because against the unadjusted one the
// adjustment itself would show as a rise or fall.
UIColor KLineItem::againstPreviousERClose(int32_t value) const
{
    return preKItem ? Util::getColorFromPrice(value, preKItem->erclose)
                    : RecordFormat::namedColor("clrRise");
}

UIColor KLineItem::getDateColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor KLineItem::getOpenColor() const
{
    return againstPreviousClose(open);
}

UIColor KLineItem::getHighColor() const
{
    return againstPreviousClose(high);
}

UIColor KLineItem::getLowColor() const
{
    return againstPreviousClose(low);
}

UIColor KLineItem::getCloseColor() const
{
    return againstPreviousClose(close);
}

UIColor KLineItem::getVolColor() const
{
    return RecordFormat::namedColor("clrVol");
}

UIColor KLineItem::getAmountColor() const
{
    return RecordFormat::namedColor("clrAmount");
}

UIColor KLineItem::getZFColor() const
{
    // Uses the same reference as getZFString, so colour and rate agree. For the first bar that is
    // its open, unlike getCloseColor, which then returns the fixed rise colour.
    return Util::getColorFromPrice(close, preKItem ? preKItem->close : open);
}

UIColor KLineItem::getHSColor() const
{
    return RecordFormat::namedColor("clrWhiteText");
}

UIColor KLineItem::getDDXValueColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor KLineItem::getDDYValueColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor KLineItem::getDDZValueColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor KLineItem::getSecurityOpenColor() const
{
    return getOpenColor();
}

UIColor KLineItem::getSecurityHighColor() const
{
    return getHighColor();
}

UIColor KLineItem::getSecurityLowColor() const
{
    return getLowColor();
}

UIColor KLineItem::getSecurityCloseColor() const
{
    return getCloseColor();
}

UIColor KLineItem::getSecurityVolColor() const
{
    return getVolColor();
}

UIColor KLineItem::getSecurityPositionColor() const
{
    return getVolColor();
}

UIColor KLineItem::getSecurityIncStockColor() const
{
    return RecordFormat::namedColor("clrText");
}

UIColor KLineItem::getSecurityAmountColor() const
{
    return getAmountColor();
}

UIColor KLineItem::getSecurityZFColor() const
{
    return getZFColor();
}

UIColor KLineItem::getEROpenColor() const
{
    return againstPreviousERClose(eropen);
}

UIColor KLineItem::getERHighColor() const
{
    return againstPreviousERClose(erhigh);
}

UIColor KLineItem::getERLowColor() const
{
    return againstPreviousERClose(erlow);
}

UIColor KLineItem::getERCloseColor() const
{
    return againstPreviousERClose(erclose);
}

UIColor KLineItem::getERZFColor() const
{
    // Takes the reference getERZFString takes, the first bar's own ex-rights open included; change
    // the two together.
    return Util::getColorFromPrice(erclose, preKItem ? preKItem->erclose : eropen);
}
