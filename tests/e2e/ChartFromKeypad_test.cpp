#include "Market/ViewController/KeypadController.h"
#include "Market/ViewController/MinuteViewController.h"

#include "Market/CustomClasses/MinuteInfoBar.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIKeyboard.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The real home screen, keypad and stock chart over the local quote server, which answers each
// request as soon as it is carried: the chart's answers come in the turns right after the one
// that opened it.
class ChartFromKeypad : public ScreensOverQuoteServer {
protected:
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        UIKeyboard::reset();
        at(10);
        home = std::make_shared<OrvMainScreenController>();
        keypad = makeScreenIn<KeypadController>(ScreenId::Keypad);
        chart = makeScreenIn<MinuteViewController>(ScreenId::StockChart);
        showAsHome(home);
        headless.render();
        headless.tap(centreInWindow(*home->navigationItem().rightBarButtonItem()->customView()));
        settle();
        ASSERT_EQ(host.nav->topViewController(), keypad.get());
        e->clearRequestQueue(true);
    }
    void TearDown() override
    {
        chart.reset();
        UIKeyboard::reset();
        ScreensOverQuoteServer::TearDown();
    }
    // Types the code a key at a time, each keystroke's requests answered at once, then the
    // requests of the screen the last key opened; each answer is a turn of the run loop of its
    // own, as the network's are.
    void typeCode(const std::string& code)
    {
        for (char key : code) {
            headless.typeText(std::string(1, key));
            answerQueued();
        }
        answerQueued();
    }
    void answerQueued()
    {
        if (queued().empty()) {
            return;
        }
        RunLoop::main().post([this] { ASSERT_NO_FATAL_FAILURE(exchange()); });
        RunLoop::main().runPending();
    }
    // White pixels of the arrow's box in the screen's picture.
    int whiteInArrowBox(const Surface& screen) const
    {
        const UIView& arrow = chart->quoteBar().arrowView();
        const Rect box = arrow.superview()->convertRect(arrow.frame(), nullptr);
        int white = 0;
        for (int y = int(box.y); y < int(box.maxY()); ++y) {
            for (int x = int(box.x); x < int(box.maxX()); ++x) {
                const Surface::Pixel p = screen.pixel(x, y);
                white += p.red > 224 && p.green > 224 && p.blue > 224 ? 1 : 0;
            }
        }
        return white;
    }

    std::shared_ptr<OrvMainScreenController> home;
    std::shared_ptr<KeypadController> keypad;
    std::shared_ptr<MinuteViewController> chart;
};

// The bar's first drawing hides the arrow, so it must come before the quote answer that shows
// it: the chart shows the price's direction as soon as its quote is in.
TEST_F(ChartFromKeypad, TheQuoteBarShowsThePriceArrowOnItsFirstPicture)
{
    ASSERT_NO_FATAL_FAILURE(typeCode("600000"));
    ASSERT_EQ(host.nav->topViewController(), chart.get());
    ASSERT_FALSE(chart->quoteBar().priceLabel().text().empty());
    const Surface& screen = headless.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("chart-from-keypad-arrow");
    EXPECT_FALSE(chart->quoteBar().arrowView().isHidden());
    EXPECT_GT(whiteInArrowBox(screen), 60);
}

}  // namespace
