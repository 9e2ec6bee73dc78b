/*
 * Checks the texts and colours that a K-line bar derives from its own values, from the bar before
 * it and from what the engine holds. Changes are measured against the previous bar's close, or
 * against the bar's own open when it has no previous bar. Price digits, turnover rate and
 * open-interest change also depend on the current security or quote, so those tests put one into
 * the shared DataEngine before they read the texts.
 */
#include "Market/DataProvider/KLineItem.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/KLineAnswerFixtures.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using KLineBarTexts = EngineTest;
using Text = std::function<std::string(const KLineItem&)>;

// Two linked bars: the first closes at 10.50, the second, the one tested, moves from there.
struct TwoBars {
    KLineItem first, second;
    TwoBars()
    {
        first.ktype = second.ktype = 7;
        first.date = 20120508;
        second.date = 20120509;
        first.open = 1040;
        first.close = first.erclose = 1050;
        second.open = second.eropen = 1055;
        second.high = 1080;
        second.low = second.erlow = 1040;
        second.close = second.erclose = 1062;
        // The second bar refers to the first by address, so a TwoBars must stay in place while its
        // second bar, or a copy that still has this link, is in use.
        second.preKItem = &first;
    }
};

TEST_F(KLineBarTexts, TextsOfABar)
{
    TwoBars day;
    KLineItem minute = day.second;
    minute.ktype = 1;
    // The packed date keeps only day, hour and minute, so the text can show no month: 20120505 at
    // 935 reads 05 09:35.
    minute.date = KLineAnswerFixtures::at(20120505, 935);
    KLineItem lone = day.second;  // no previous bar: the change is against its own open
    lone.preKItem = nullptr;
    KLineItem flat = day.second;
    // Equal to the first bar's close, which makes the change exactly zero in both the raw and the
    // ex-rights series.
    flat.close = flat.erclose = 1050;
    KLineItem noReference = lone;
    // With neither a previous bar nor an open there is nothing to divide by, so the rate shows --
    // instead of a number.
    noReference.open = noReference.eropen = 0;
    KLineItem amount = day.second;
    // The raw amount counts ten-thousands: 123400 of them make 12.34亿.
    amount.amount = 123400;
    // ddyvalue is left unset here, and its text is expected to be empty, not 0.000.
    KLineItem levelTwo = day.second;
    levelTwo.ddxvalue = 1.234f;
    levelTwo.ddzvalue = -0.5f;
    levelTwo.suplvalue = 51.25f;
    // The second bar's rate is (1062 - 1050) / 1050 = 1.14%. Without the previous bar it becomes
    // (1062 - 1055) / 1055 = 0.66%. The table refers to the bars instead of copying them, so they
    // have to outlive it.
    const struct {
        const char* name;
        const KLineItem& bar;
        Text text;
        const char* expected;
    } cases[] = {
        {"day date", day.second, &KLineItem::getDateString, "120509"},
        {"minute date", minute, &KLineItem::getDateString, "05 09:35"},
        {"close", day.second, &KLineItem::getCloseString, "10.62"},
        {"futures close", day.second, &KLineItem::getSecurityCloseString, "10.62"},
        {"ex-rights low", day.second, &KLineItem::getERLowString, "10.40"},
        {"rise rate", day.second, &KLineItem::getZFString, "1.14%"},
        {"futures rise rate", day.second, &KLineItem::getSecurityZFString, "1.14%"},
        {"futures amount", amount, &KLineItem::getSecurityAmountString, "12.34亿"},
        {"ex-rights rate", day.second, &KLineItem::getERZFString, "1.14%"},
        {"first bar against its open", lone, &KLineItem::getZFString, "0.66%"},
        {"flat", flat, &KLineItem::getZFString, "0.00%"},
        {"flat ex-rights", flat, &KLineItem::getERZFString, "0.00%"},
        {"no reference", noReference, &KLineItem::getZFString, "--"},
        {"no ex-rights reference", noReference, &KLineItem::getERZFString, "--"},
        {"DDX", levelTwo, &KLineItem::getDDXValueString, "1.234"},
        {"DDZ", levelTwo, &KLineItem::getDDZValueString, "-0.500"},
        {"no DDY", levelTwo, &KLineItem::getDDYValueString, ""},
        {"capital line", levelTwo, &KLineItem::getSuplString, "51.25"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text(c.bar), c.expected) << c.name;
}

TEST_F(KLineBarTexts, PricesTakeTheCurrentSecuritysDigits)
{
    TwoBars day;
    auto index = std::make_shared<SecurityStatic>();
    // Three digits turn the raw open of 1055 into 1.055; with two it would read 10.55.
    index->median = 3;
    HeldSecurity::holdStatic(DataEngine::Instance(), index);
    EXPECT_EQ(day.second.getOpenString(), "1.055");
}

TEST_F(KLineBarTexts, TheTurnoverRateNeedsTheDynamicQuotesShareBase)
{
    TwoBars day;
    day.second.vol = 2500;
    DataEngine& engine = DataEngine::Instance();
    // Three states are told apart: no quote gives an empty text, a quote without a share base
    // gives --, and a base of 100000 gives 2500 / 100000 = 2.50%.
    EXPECT_EQ(day.second.getHSString(), "");
    auto quote = std::make_shared<Stkdynamic>();
    HeldSecurity::holdQuote(engine, quote);
    EXPECT_EQ(day.second.getHSString(), "--");
    // The engine shares this quote object, so the change reaches the bar without holding the quote
    // again.
    quote->gb = 100000;
    EXPECT_EQ(day.second.getHSString(), "2.50%");
}

TEST_F(KLineBarTexts, TheOpenInterestChangesAgainstThePreviousOne)
{
    TwoBars day;
    day.second.vol = 1200;
    day.second.position = 15320;
    auto contract = std::make_shared<SecurityStatic>();
    contract->type = 7;
    // The change is taken against this value, not against the first bar's position: 15320 - 15000
    // = 320, and after the update below 15320 - 15400 = -80.
    contract->yposition = 15000;
    HeldSecurity::holdStatic(DataEngine::Instance(), contract);
    EXPECT_EQ(day.second.getSecurityPositionString(), "15320");
    EXPECT_EQ(day.second.getSecurityIncStockString(), "320");
    EXPECT_EQ(day.second.getSecurityVolString(), "1200");
    contract->yposition = 15400;
    EXPECT_EQ(day.second.getSecurityIncStockString(), "-80");
}

TEST_F(KLineBarTexts, PricesAreColouredAgainstThePreviousClose)
{
    TwoBars day;
    // Below the previous close of 1050, so the ex-rights high is expected in the falling colour.
    day.second.erhigh = 1040;
    KLineItem lone = day.second;
    lone.preKItem = nullptr;
    const UIColor rise = RecordFormat::namedColor("clrRise"),
                  fall = RecordFormat::namedColor("clrFall"),
                  flat = RecordFormat::namedColor("clrPlane");
    EXPECT_EQ(day.second.getCloseColor(), rise);
    EXPECT_EQ(day.second.getLowColor(), fall);
    EXPECT_EQ(day.second.getSecurityLowColor(), fall);
    EXPECT_EQ(day.second.getERHighColor(), fall);
    EXPECT_EQ(day.second.getZFColor(), rise);
    EXPECT_EQ(day.second.getSecurityZFColor(), rise);
    EXPECT_EQ(day.first.getLowColor(), rise);  // the first bar has no previous close
    EXPECT_EQ(lone.getERLowColor(), rise);
    EXPECT_EQ(lone.getZFColor(), rise);  // 10.62 against its open of 10.55
    // Only the raw close returns to 1050 while the ex-rights close stays at 1062, so a flat result
    // shows that this colour follows the raw close.
    day.second.close = 1050;
    EXPECT_EQ(day.second.getZFColor(), flat);
    EXPECT_EQ(day.second.getVolColor(), RecordFormat::namedColor("clrVol"));
    EXPECT_EQ(day.second.getSecurityPositionColor(), RecordFormat::namedColor("clrVol"));
    EXPECT_EQ(day.second.getAmountColor(), RecordFormat::namedColor("clrAmount"));
    EXPECT_EQ(day.second.getSecurityAmountColor(), RecordFormat::namedColor("clrAmount"));
    EXPECT_EQ(day.second.getHSColor(), RecordFormat::namedColor("clrWhiteText"));
    EXPECT_EQ(day.second.getDDXValueColor(), RecordFormat::namedColor("clrText"));
}

TEST_F(KLineBarTexts, ACopiedBarFormatsItsOwnTexts)
{
    TwoBars day;
    // Taken before the copy is made and read again after the copy has formatted 10.70, so the test
    // would fail if both bars wrote into one text.
    const std::string& original = day.second.getCloseString();
    KLineItem copy = day.second;
    copy.close = 1070;
    EXPECT_EQ(copy.getCloseString(), "10.70");
    EXPECT_EQ(original, "10.62");
}

}  // namespace
