/*
 * Checks how one attention point turns its numbers into text and colour. The date test needs
 * nothing but the point itself, while the price test first sets engine state, because the digits
 * and the last close are read from the engine when a getter is called.
 */
#include "Market/DataProvider/AttentionTrendListItem.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/Lists/AttentionState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/EngineInternals.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

namespace {

using AttentionPoint = EngineTest;

TEST_F(AttentionPoint, TheDateShowsMonthAndDayOfAnEightDigitDate)
{
    struct Case {
        int32_t date;
        const char* text;
    };
    // -2012031 fills eight characters but has seven digits, so counting characters would wrongly
    // cut a month and day out of it.
    for (const Case c : {Case{20120315, "03/15"}, Case{19991231, "12/31"}, Case{315, "315"},
             Case{0, "0"}, Case{-2012031, "-2012031"}, Case{201203150, "201203150"}}) {
        AttentionTrendListItem point;
        point.date = c.date;
        EXPECT_EQ(point.getDateString(), c.text) << c.date;
        // getDateString also stores its result in strDate, so the field is read after the call.
        EXPECT_EQ(point.strDate, c.text);
    }
}

TEST_F(AttentionPoint, PricesUseTheDigitsOfTheirListAndColourAgainstTheLastClose)
{
    DataEngine& e = DataEngine::Instance();
    EngineInternals::attention(e).attenBitStock = 2;
    EngineInternals::attention(e).attentionBit = 3;
    AttentionTrendListItem point;
    point.price = 1234;
    point.attention = 5678;
    EXPECT_EQ(point.getAttentionString(), "5678");
    EXPECT_EQ(point.getPriceString(), "12.34");
    // The same 1234 reads 12.34 with the stock list's two digits and 1.234 with the sector list's
    // three.
    EXPECT_EQ(point.getPlatePriceString(), "1.234");
    point.price = 0;
    EXPECT_EQ(point.getPriceString(), "--");

    EXPECT_EQ(point.getPriceColor(), UIColor::black());
    auto quote = std::make_shared<Stkdynamic>();
    quote->lastclose = 1000;
    HeldSecurity::holdQuote(e, quote);
    struct Case {
        int32_t price;
        UIColor colour;
    };
    for (const Case c :
        {Case{1000, UIColor::black()}, Case{1001, RecordFormat::namedColor("clrRise")},
            Case{999, RecordFormat::namedColor("clrFall")}}) {
        point.price = c.price;
        EXPECT_EQ(point.getPriceColor(), c.colour) << c.price;
    }
}

}  // namespace
