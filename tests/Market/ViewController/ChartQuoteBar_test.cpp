#include "Market/ViewController/ChartQuoteBar.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ChartQuoteBarTest : public DrawnViewTest {};

}  // namespace

// The change and its rate stand one blank apart under the price, whatever their signs or
// whether they are known yet.
TEST_F(ChartQuoteBarTest, ChangeAndRateStandOneBlankApart)
{
    struct Case {
        const char* change;
        const char* rate;
        const char* shown;
    };
    const Case cases[] = {
        {"2", "0.05%", "2 0.05%"},
        {"-0.12", "-1.20%", "-0.12 -1.20%"},
        {"--", "--", "-- --"},
    };
    auto bar = std::make_shared<MinuteInfoBarEx>(Rect{0, 0, 320, 45}, nullptr);
    bar->setFrame({0, 20, 320, 45});
    window->addSubview(bar);
    for (const Case& c : cases) {
        bar->setZDFVal(chart_quote_bar::changeAndRate(c.change, c.rate));
        EXPECT_EQ(bar->changeLabel().text(), c.shown);
    }
    bar->setZDFVal(chart_quote_bar::changeAndRate("2", "0.05%"));
    host.render();
    saveScreenshotForReview("quote-bar-change-and-rate");
}
