#include "Market/ViewController/ChartQuoteBar.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/CustomClasses/Gdip.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ChartQuoteBarTest : public DrawnViewTest {};

}  // namespace

// The change and its rate stand visibly apart in the quote bar's font, so that a whole-number
// change and its rate ("2" and "0.05%") do not read as one number.
TEST_F(ChartQuoteBarTest, ChangeAndRateStandVisiblyApart)
{
    auto bar = std::make_shared<MinuteInfoBarEx>(Rect{0, 0, 320, 45}, nullptr);
    bar->setFrame({0, 20, 320, 45});
    window->addSubview(bar);
    bar->setZDFVal(chart_quote_bar::changeAndRate("2", "0.05%"));
    const UIFont& font = bar->changeLabel().font();
    const auto width = [&](const std::string& text) {
        return Gdip::getDspStringSize(text, font).width;
    };
    EXPECT_GE(width(bar->changeLabel().text()) - width("2") - width("0.05%"), 6);
    host.render();
    saveScreenshotForReview("quote-bar-change-and-rate");
}
