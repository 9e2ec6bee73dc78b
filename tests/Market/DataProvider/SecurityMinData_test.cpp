/*
 * Checks a tick's texts and colours against a static record and a quote held in the engine. The
 * tick's price word carries both price and direction, and the two price accessors pick different
 * references, so one tick can show both a rise and a fall.
 */
#include "Market/DataProvider/SecurityMinData.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/HeldSecurity.h"

#include <gtest/gtest.h>

namespace {

using TickTexts = EngineTest;

UIColor named(const char* key)
{
    return RecordFormat::namedColor(key);
}

void holdStatic(int32_t lastclose, int32_t settlement, int32_t yposition)
{
    auto s = std::make_shared<SecurityStatic>();
    s->type = 7;
    s->median = 2;
    s->lastclose = lastclose;
    s->totalequity = settlement;
    s->yposition = yposition;
    HeldSecurity::holdStatic(DataEngine::Instance(), s);
}

// The top bit of the price word is the trade direction; texts and price colours ignore it.
TEST_F(TickTexts, TheDirectionBitColoursTheVolumeOnly)
{
    holdStatic(390, 410, 0);
    // 0x190 is 400, read as 4.00 with two digits. Against the settlement of 410 it falls, against
    // the close of 390 it rises. A word of 0 has neither price nor direction and takes the plane
    // colour, while the direction bit alone still gives a rise.
    const struct {
        uint32_t word;
        const char* direction;
    } cases[] = {
        {0x80000190u, "clrRise"}, {0x190u, "clrFall"}, {0, "clrPlane"}, {0x80000000u, "clrRise"}};
    for (const auto& c : cases) {
        SecurityMinDataItem tick;
        tick.price = c.word;
        EXPECT_EQ(tick.getVolumeExColor(), named(c.direction)) << c.word;
        if (c.word & 0x7FFFFFFFu) {
            EXPECT_EQ(tick.getPriceString(), "4.00") << c.word;
            EXPECT_EQ(tick.getPriceExString(), "4.00") << c.word;
            EXPECT_EQ(tick.getPriceColor(), named("clrFall")) << c.word;    // below the settlement
            EXPECT_EQ(tick.getPriceExColor(), named("clrRise")) << c.word;  // above the close
        }
    }
}

TEST_F(TickTexts, PriceExComparesWithTheDynamicQuoteWhenOneIsHeld)
{
    holdStatic(390, 0, 0);
    SecurityMinDataItem tick;
    tick.price = 0x80000000u | 400;
    EXPECT_EQ(tick.getPriceColor(), named("clrRise"));  // no settlement: against 0
    auto quote = std::make_shared<Stkdynamic>();
    quote->lastclose = 420;
    HeldSecurity::holdQuote(DataEngine::Instance(), quote);
    // The quote's close of 420 takes precedence over the static close of 390, which would have
    // given a rise.
    EXPECT_EQ(tick.getPriceExColor(), named("clrFall"));
}

TEST_F(TickTexts, TimesAndOpenInterest)
{
    // Three digits split after the first and longer values after the second; one or two digits
    // stay whole.
    const std::pair<int32_t, const char*> times[] = {{5, "5"}, {45, "45"}, {930, "9:30"},
        {1405, "14:05"}, {93015, "93:015"}, {140502, "14:0502"}};
    for (const auto& [time, text] : times) {
        SecurityMinDataItem tick;
        tick.dtime = time;
        EXPECT_EQ(tick.getTimeExString(), text) << time;
        EXPECT_EQ(tick.getTimeString(), std::to_string(time));
    }
    holdStatic(390, 410, 1523400);
    SecurityMinDataItem tick;
    // An unset position counts as 0, so the whole previous open interest appears as a decrease.
    EXPECT_EQ(tick.getIncStockString(), "-1523400");
    tick.position = 1523450;
    EXPECT_EQ(tick.getIncStockString(), "50");
    tick.volume = 0;
    EXPECT_EQ(tick.getVolumeString(), "");
}

}  // namespace
