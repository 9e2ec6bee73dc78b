#pragma once

#include "Market/Tech/KLineArray.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <string>

class BSItem;

// The texts a bar's accessors return. A bar makes them on first use and a copied bar starts
// without them: every accessor formats afresh, so copying them would only slow the merges.
struct KLineTexts {
    std::string strdate, stropen, strhigh, strlow, strclose, strvol, stramount, strposition,
        strincstock, strzf, strhs, streropen, strerhigh, strerlow, strerclose, strerzf, strddxvalue,
        strddyvalue, strddzvalue, strsuplvalue;
};

class KLineTextCache {
public:
    KLineTextCache() = default;
    KLineTextCache(const KLineTextCache&) {}
    KLineTextCache(KLineTextCache&&) noexcept = default;
    KLineTextCache& operator=(const KLineTextCache&) { return *this; }
    KLineTextCache& operator=(KLineTextCache&&) noexcept = default;

    KLineTexts& texts() const;

private:
    mutable std::unique_ptr<KLineTexts> texts_;
};

// One K-line bar. Prices are integers scaled by the security's decimal digits.
class KLineItem {
public:
    int32_t ktype = 0;  // 7 day bars, 8 week and month bars, 1 minute bars
    // Day, week and month bars: yyyymmdd. Minute bars: packed, bits 0-5 the minute, 6-10 the
    // hour, 11-15 the day of the month; higher bits are not read, so minute bars are ordered by
    // their place in the array, not by comparing dates.
    int32_t date = 0;
    int32_t open = 0, high = 0, low = 0, close = 0;
    int32_t vol = 0;
    int32_t amount = 0;  // in units of 10,000
    int32_t eropen = 0, erhigh = 0, erlow = 0,
            erclose = 0;   // ex-rights prices, written by the chart
    int32_t position = 0;  // open interest (futures)
    // The bar before this one in its array (null for the first): a plain link that whoever
    // builds or reorders the array sets once the array is final.
    const KLineItem* preKItem = nullptr;
    float ddxvalue = 0, ddyvalue = 0, ddzvalue = 0, suplvalue = 0;
    std::shared_ptr<BSItem> bsitem;  // the bar's buy/sell point, when one is attached

    // Each text is formatted afresh, in the current security's width and digits, and kept until
    // the same accessor (or one sharing its text) runs again on this bar.
    // Day, week and month bars: yymmdd; minute bars: "dd hh:mm".
    const std::string& getDateString() const;
    const std::string& getOpenString() const;
    const std::string& getHighString() const;
    const std::string& getLowString() const;
    const std::string& getCloseString() const;
    const std::string& getVolString() const;
    const std::string& getAmountString() const;
    // The change rate of the close against the previous close (the bar's own open for the first).
    const std::string& getZFString() const;
    // The turnover rate against the dynamic quote's share base; empty while no dynamic quote is
    // held, "--" without a share base.
    const std::string& getHSString() const;
    const std::string& getDDXValueString() const;
    const std::string& getDDYValueString() const;
    const std::string& getDDZValueString() const;
    const std::string& getSuplString() const;
    // The futures texts: prices as above, volumes without a unit, and the change of the open
    // interest against the previous one of the static record.
    const std::string& getSecurityOpenString() const;
    const std::string& getSecurityHighString() const;
    const std::string& getSecurityLowString() const;
    const std::string& getSecurityCloseString() const;
    const std::string& getSecurityVolString() const;
    const std::string& getSecurityPositionString() const;
    const std::string& getSecurityIncStockString() const;
    const std::string& getSecurityAmountString() const;
    const std::string& getSecurityZFString() const;
    // The ex-rights prices, and their change rate as getZFString's.
    const std::string& getEROpenString() const;
    const std::string& getERHighString() const;
    const std::string& getERLowString() const;
    const std::string& getERCloseString() const;
    const std::string& getERZFString() const;

    // Prices rise, fall or stay flat against the previous bar's close (its ex-rights close for
    // the ex-rights prices); the first bar shows the rise colour.
    UIColor getDateColor() const;
    UIColor getOpenColor() const;
    UIColor getHighColor() const;
    UIColor getLowColor() const;
    UIColor getCloseColor() const;
    UIColor getVolColor() const;
    UIColor getAmountColor() const;
    UIColor getZFColor() const;
    UIColor getHSColor() const;
    UIColor getDDXValueColor() const;
    UIColor getDDYValueColor() const;
    UIColor getDDZValueColor() const;
    UIColor getSecurityOpenColor() const;
    UIColor getSecurityHighColor() const;
    UIColor getSecurityLowColor() const;
    UIColor getSecurityCloseColor() const;
    UIColor getSecurityVolColor() const;
    UIColor getSecurityPositionColor() const;
    UIColor getSecurityIncStockColor() const;
    UIColor getSecurityAmountColor() const;
    UIColor getSecurityZFColor() const;
    UIColor getEROpenColor() const;
    UIColor getERHighColor() const;
    UIColor getERLowColor() const;
    UIColor getERCloseColor() const;
    UIColor getERZFColor() const;

private:
    UIColor againstPreviousClose(int32_t price) const;
    UIColor againstPreviousERClose(int32_t price) const;

    KLineTextCache cache_;
};
