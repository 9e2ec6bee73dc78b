/*
 * Checks the texts and colours of a dynamic quote. A helper makes a quote from price and previous
 * close, and a table pairs quotes with the accessor to call and the text expected. Price and close
 * live in the quote itself, while the last test holds a static record in the engine to make the
 * security an index.
 */
#include "Market/DataProvider/Stkdynamic.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using DynamicQuoteTexts = EngineTest;

Stkdynamic quote(int32_t newprice, int32_t lastclose)
{
    Stkdynamic q;
    q.newprice = newprice;
    q.lastclose = lastclose;
    return q;
}

TEST_F(DynamicQuoteTexts, TextsOfTheQuote)
{
    struct Case {
        const char* name;
        Stkdynamic quote;
        std::function<std::string(Stkdynamic&)> text;
        const char* expected;
    };
    Stkdynamic noVolume = quote(1062, 1050);
    Stkdynamic bigAmount = quote(1062, 1050);
    // The amount counts ten thousands, so 300000 is 3000000000, or 30.00亿, more than a signed
    // 32-bit integer holds. Divided by the volume of 100000 it gives 30000, which reads 300.00
    // with two digits.
    bigAmount.amount = 300000;
    bigAmount.vol = 100000;
    // It has a volume, but this test holds no static record to supply the base of the rate.
    Stkdynamic noShares = bigAmount;
    // A missing price reads as dashes, whereas a missing volume gives empty texts. With a close of
    // 0 the signed rate still puts a plus before the dashes, because 1062 lies above 0. A rise of
    // 12 on 1050 gives +1.14%.
    const Case cases[] = {
        {"no price", quote(0, 1050), [](Stkdynamic& q) { return q.getNewPriceString(); }, "--"},
        {"no price rate", quote(0, 1050), [](Stkdynamic& q) { return q.getZFString(); }, "--"},
        {"no price change", quote(0, 1050), [](Stkdynamic& q) { return q.getZDString(); }, "--"},
        {"flat rate", quote(1050, 1050), [](Stkdynamic& q) { return q.getZFString(); }, "0.00%"},
        {"flat signed rate", quote(1050, 1050), [](Stkdynamic& q) { return q.getZFStringEx(); },
            "0.00%"},
        {"flat change", quote(1050, 1050), [](Stkdynamic& q) { return q.getZDString(); }, "0.00"},
        {"no reference", quote(1062, 0), [](Stkdynamic& q) { return q.getZFString(); }, "--"},
        {"no reference signed", quote(1062, 0), [](Stkdynamic& q) { return q.getZFStringEx(); },
            "+--"},
        {"rise", quote(1062, 1050), [](Stkdynamic& q) { return q.getZDString(); }, "0.12"},
        {"signed rise", quote(1062, 1050), [](Stkdynamic& q) { return q.getZDStringEx(); },
            "+0.12"},
        {"rise rate", quote(1062, 1050), [](Stkdynamic& q) { return q.getZFStringEx(); }, "+1.14%"},
        {"fall rate", quote(1040, 1050), [](Stkdynamic& q) { return q.getZFStringEx(); }, "-0.95%"},
        {"no volume", noVolume, [](Stkdynamic& q) { return q.getVolString(); }, ""},
        {"no volume average", noVolume, [](Stkdynamic& q) { return q.getAvePriceString(); }, ""},
        {"no volume outer", noVolume, [](Stkdynamic& q) { return q.getOutVolString(); }, ""},
        {"big amount average", bigAmount, [](Stkdynamic& q) { return q.getAvePriceString(); },
            "300.00"},
        {"no share base", noShares, [](Stkdynamic& q) { return q.getHSString(); }, "--"},
        {"amount", bigAmount, [](Stkdynamic& q) { return q.getAmountString(); }, "30.00亿"},
    };
    // Copied, not bound by reference, because the cases are const and text takes a quote it may
    // modify.
    for (Case c : cases)
        EXPECT_EQ(c.text(c.quote), c.expected) << c.name;
}

TEST_F(DynamicQuoteTexts, ColoursOfTheQuote)
{
    const UIColor plane = RecordFormat::namedColor("clrPlane");
    Stkdynamic missing = quote(0, 1050);
    Stkdynamic flat = quote(1050, 1050);
    // The price still lies above a close of 0, so the colour is a rise even though the rate has no
    // value.
    Stkdynamic rise = quote(1062, 0);
    Stkdynamic fall = quote(1040, 1050);
    EXPECT_EQ(missing.getNewPriceColor(), plane);
    EXPECT_EQ(missing.getNewPriceColorEx(), RecordFormat::kGrey);
    EXPECT_EQ(flat.getNewPriceColor(), plane);
    EXPECT_EQ(flat.getZFColorEx(), RecordFormat::kGrey);
    EXPECT_EQ(rise.getZFColor(), RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(fall.getZDColorEx(), RecordFormat::namedColor("clrFallEx"));
    EXPECT_EQ(missing.getAvePriceColor(), plane);
    Stkdynamic traded = quote(1062, 1050);
    traded.vol = 100;
    traded.amount = 11;  // 1.10 a share: above the previous close
    EXPECT_EQ(traded.getAvePriceColor(), RecordFormat::namedColor("clrRise"));
}

TEST_F(DynamicQuoteTexts, AnIndexShowsWholeNumbersInItsExtendedText)
{
    auto index = std::make_shared<SecurityStatic>();
    index->type = 0;
    index->median = 2;
    HeldSecurity::holdStatic(DataEngine::Instance(), index);
    Stkdynamic q = quote(1250, 1200);
    // 12.50 rounds up to a whole number for type 0; the plain text keeps its two digits.
    EXPECT_EQ(q.getNewPriceStringEx(), "13");
    EXPECT_EQ(q.getNewPriceString(), "12.50");
}

}  // namespace
