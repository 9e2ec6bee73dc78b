/*
 * Runs the message ticker on a clock moved by hand and checks what its label shows, where and
 * when. A test puts a document into the engine's shared state and fires the notice; the ticker
 * reads the messages, takes kind and pace from them and starts its timers. With tweening off, a
 * slide reaches its end position at once, so the label's frame tells the phase. The tests of
 * motion turn tweening on and follow the presentation instead. The last tests render the window
 * and look at pixels.
 */
#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ScrollTextView.h"
#include "Market/CustomClasses/ScrollTextViewWithNoBG.h"

#include "Host/HeadlessHost.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"
#include "Util/Util.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The home screen's ticker: full width, 28 high, 112 above the application frame's bottom.
const Rect kTickerFrame{0, 460 - 112, 320, 28};

std::string document(const std::string& attributes, const std::vector<std::string>& messages)
{
    // Only the first message carries the attributes. The texts go in unescaped, so they have to be
    // valid as XML content already.
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><wml>";
    for (std::size_t i = 0; i < messages.size(); ++i)
        text += "<tlt" + std::string(i == 0 ? attributes : "") + ">" + messages[i] + "</tlt>";
    return text + "</wml>";
}

class ScrollTextViewTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        UIApplication::sharedApplication().reset();
        window->makeKeyAndVisible();
        // Made once the fixture's engine exists, as the ticker registers with it.
        ticker = std::make_shared<ScrollTextView>(kTickerFrame, nullptr);
        screen->addSubview(ticker);
        window->addSubview(screen);
        host.render();
    }
    void TearDown() override
    {
        // Tweening is a global switch. Left on, it would let the next test find labels in the
        // middle of a slide.
        UIViewAnimation::setTweening(false);
        UIApplication::sharedApplication().reset();
        EngineTest::TearDown();
    }

    static void announce(const std::string& text)
    {
        // The bytes must be in place before the notice fires, because the notice passes nothing
        // but a null pointer and the ticker reads the document from the engine.
        EngineInternals::serviceTexts(DataEngine::Instance())
            .scrolldata.assign(text.begin(), text.end());
        DataEngine::Instance().observer->fireScrollWML(nullptr);
    }
    const UILabel& label() const { return ticker->label(); }
    // The frame holds the end of a running slide from its first moment. What is on screen
    // meanwhile has to be read from presentation().
    double labelX() const { return label().frame().x; }
    double labelY() const { return label().frame().y; }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<UIView> screen =
        std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
    std::shared_ptr<ScrollTextView> ticker;
    HeadlessHost host;
};

TEST_F(ScrollTextViewTest, KindAndPaceGiveTheSwitchPeriodSlideLengthAndLeaveTime)
{
    struct Case {
        const char* type;
        const char* pace;
        int switchSeconds, scrollSpeed;
        double leaveAt;
    };
    // For the slides, the time of leaving fits the period less a tenth of the slide length, cut to
    // whole seconds: 11 - 3.5 gives 7 and 13 - 4.8 gives 8. The fade starts two seconds before the
    // switch, 13 - 2 = 11.
    const Case cases[] = {
        {"1", "0", 9, 20, 7},
        {"1", "1", 11, 30, 8},
        {"1", "2", 13, 40, 9},
        {"2", "1", 11, 30, 8},
        {"0", "0", 9, 20, 7},
        {"0", "1", 11, 35, 7},
        {"0", "2", 13, 48, 8},
        {"3", "2", 13, 48, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("t=") + c.type + " s=" + c.pace);
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        announce(document(
            std::string(" t=\"") + c.type + "\" s=\"" + c.pace + "\"", {"first", "second"}));
        // The digit in the document is the value of the enumeration, so renumbering ScrollKind
        // would change what documents mean.
        EXPECT_EQ(ticker->scrollKind(), ScrollKind(c.type[0] - '0'));
        EXPECT_EQ(ticker->switchSeconds(), c.switchSeconds);
        EXPECT_EQ(ticker->scrollSpeed(), c.scrollSpeed);
        EXPECT_EQ(label().text(), "first");
        // Each kind leaves its resting state in its own way: a fade by transparency, the slide
        // from the right along x, the vertical ones along y.
        const auto shown = [&] {
            return ticker->scrollKind() == ScrollKind::Fade     ? label().alpha() == 1
                : ticker->scrollKind() == ScrollKind::FromRight ? labelX() == 5
                                                                : labelY() == 0;
        };
        EXPECT_TRUE(shown());
        // Stops a hundredth of a second short and then steps onto the moment itself, which pins
        // the time of leaving from both sides.
        RunLoop::main().advance(c.leaveAt - 0.01);
        EXPECT_TRUE(shown());
        RunLoop::main().advance(0.01);
        EXPECT_FALSE(shown());
        // Adds up to exactly one period since the document arrived, when the second message has to
        // be in place.
        RunLoop::main().advance(c.switchSeconds - c.leaveAt);
        EXPECT_EQ(label().text(), "second");
        EXPECT_TRUE(shown());
    }
}

// A fade leaves the label transparent; slides after it show it again.
TEST_F(ScrollTextViewTest, ASlideAfterAFadeShowsTheMessage)
{
    announce(document(" t=\"3\" s=\"0\"", {"faded"}));
    // At 8.5 s the fade has begun but the period of 9 s is not over, so the label is still
    // transparent when the next document comes. The slide must restore the alpha itself, or its
    // text would move in unseen.
    RunLoop::main().advance(8.5);
    ASSERT_EQ(label().alpha(), 0);
    announce(document(" t=\"0\" s=\"0\"", {"slides in"}));
    EXPECT_EQ(label().text(), "slides in");
    EXPECT_EQ(label().alpha(), 1);
}

TEST_F(ScrollTextViewTest, SlidesRunTheirLengthOnTheClockFromOutsideTheWindow)
{
    UIViewAnimation::setTweening(true);
    const double width = label().frame().width;
    const double height = label().frame().height;
    // With a height of zero, the vertical start and end would coincide and the checks below would
    // prove nothing.
    ASSERT_EQ(width, 320);
    ASSERT_GT(height, 0);

    // From the right at pace "1": 35 eighths of a second, from x = W to x = 5.
    announce(document(" t=\"0\" s=\"1\"", {"only"}));
    // The centre less half the width is the left edge as drawn. It starts at 320, is at (320 + 5)
    // / 2 = 162.5 after half the time and rests at 5.
    EXPECT_NEAR(label().presentation().center.x - width / 2, width, 0.5);
    RunLoop::main().advance(4.375 / 2);
    EXPECT_NEAR(label().presentation().center.x - width / 2, (width + 5) / 2, 0.5);
    RunLoop::main().advance(4.375 / 2);
    EXPECT_NEAR(label().presentation().center.x - width / 2, 5, 0.5);

    // Downwards at pace "1": 3 s from y = -H to 0; a single message enters again every switch.
    announce(document(" t=\"2\" s=\"1\"", {"only"}));
    EXPECT_NEAR(label().presentation().center.y - height / 2, -height, 0.5);
    RunLoop::main().advance(1.5);
    EXPECT_NEAR(label().presentation().center.y - height / 2, -height / 2, 0.5);
    // Completes the 11 s of the period. The only message follows itself and is back above the band
    // at the start of a new slide.
    RunLoop::main().advance(11 - 1.5);
    EXPECT_EQ(label().text(), "only");
    EXPECT_NEAR(label().presentation().center.y - height / 2, -height, 0.5);
}

// Over a ticker that slides upwards at pace "1" (11 s a message), the slide from the left runs
// along the other axis: in from x = -W to 5 over 30 eighths of a second, out to the right at 7 s.
TEST_F(ScrollTextViewTest, TheSlideFromTheLeftLeavesToTheRight)
{
    // Announced while tweening is still off, so the upward slide is finished at once and does not
    // mix with the sideways one.
    announce(document(" t=\"1\" s=\"1\"", {"only"}));
    UIViewAnimation::setTweening(true);
    const double width = label().frame().width;
    // Started by a direct call, while the period still comes from the document's pace. Halfway in,
    // the left edge is at (5 - 320) / 2 = -157.5.
    ticker->scrollToRightIn();
    EXPECT_NEAR(label().presentation().center.x - width / 2, -width, 0.5);
    RunLoop::main().advance(3.75 / 2);
    EXPECT_NEAR(label().presentation().center.x - width / 2, (5 - width) / 2, 0.5);
    RunLoop::main().advance(3.75 / 2);
    EXPECT_NEAR(label().presentation().center.x - width / 2, 5, 0.5);
    RunLoop::main().advance(7 - 3.75 - 0.01);
    EXPECT_EQ(labelX(), 5);
    RunLoop::main().advance(0.01);
    // The frame already holds the goal, 325, while the drawn label has just set off. After 0.75 s
    // of 3.75 s it has covered a fifth of 320 and stands at 5 + 64 = 69, so the pace is even.
    EXPECT_EQ(labelX(), 5 + width);
    RunLoop::main().advance(0.75);  // a fifth of the way out
    EXPECT_NEAR(label().presentation().center.x - width / 2, 5 + width / 5, 0.5);
}

TEST_F(ScrollTextViewTest, MessagesTakeTheirColourByPositionAndBlackWithoutOne)
{
    // The colours found are "0x00FF00" and "zz", and they are handed out by position. So "a" gets
    // the green written on "b", "b" gets the unreadable one and turns black, and "c" and "d" have
    // none left.
    announce("<wml><tlt t=\"1\" s=\"0\">a</tlt><tlt c=\"0x00FF00\">b</tlt><tlt>c</tlt><tlt "
             "c=\"zz\">d</tlt></wml>");
    const UIColor expected[] = {{0, 1, 0, 1}, UIColor::black(), UIColor::black(), UIColor::black()};
    for (const UIColor& colour : expected) {
        EXPECT_EQ(label().textColor(), colour) << label().text();
        // Pace "0" switches every 9 s. After four rounds the ticker has wrapped to the first
        // message.
        RunLoop::main().advance(9);
    }
    EXPECT_EQ(label().text(), "a");
}

TEST_F(ScrollTextViewTest, ColourTextsAreReadAsHexadecimalRGB)
{
    struct Case {
        const char* text;
        UIColor colour;
        bool logged;
    };
    // Reading skips leading blanks and stops at the first character that is no hexadecimal digit:
    // "ff00zz" yields FF00, which is green and not red. Text without any digit gives black and a
    // log entry, while a bare "0x" gives black silently.
    const Case cases[] = {
        {"FF0000", {1, 0, 0, 1}, false},
        {"0x0000ff", {0, 0, 1, 1}, false},
        {"  80FF00", {128 / 255.0f, 1, 0, 1}, false},
        {"ff00zz", {0, 1, 0, 1}, false},
        {"1FFFFFFFFFF", {1, 1, 1, 1}, false},
        {"zz", UIColor::black(), true},
        {"", UIColor::black(), true},
        {"0x", UIColor::black(), false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(ScrollTextView::getColorByColorVal(c.text), c.colour) << '"' << c.text << '"';
        EXPECT_EQ(log.contains("--convert Hex color to rgb is error"), c.logged)
            << '"' << c.text << '"';
    }
}

TEST_F(ScrollTextViewTest, ABadKindOrPaceKeepsThePreviousAndNoListRunsAZeroPeriod)
{
    // A first list without any pace still switches, at the quickest pace.
    announce(document("", {"a", "b"}));
    EXPECT_EQ(ticker->switchSeconds(), 9);
    RunLoop::main().advance(9);
    EXPECT_EQ(label().text(), "b");

    announce(document(" t=\"1\" s=\"2\"", {"c"}));
    // Kind 7 and pace "x" are both unknown, so the values of the document before stay in force:
    // upwards, 13 s and 40.
    announce(document(" t=\"7\" s=\"x\"", {"d"}));
    EXPECT_EQ(ticker->scrollKind(), ScrollKind::Up);
    EXPECT_EQ(ticker->switchSeconds(), 13);
    EXPECT_EQ(ticker->scrollSpeed(), 40);
}

TEST_F(ScrollTextViewTest, AMalformedDocumentShowsWhatWasReadBeforeTheFault)
{
    LogCapture log;
    // The text ends inside the third message, which is therefore not kept. The failure is logged,
    // yet the two complete messages are shown.
    announce("<wml><tlt t=\"1\" s=\"0\">one</tlt><tlt>two</tlt><tlt>three");
    EXPECT_TRUE(log.contains("获取xml数据失败"));
    EXPECT_TRUE(ticker->isRunning());
    EXPECT_EQ(ticker->messages().scrollInfo, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(label().text(), "one");
}

TEST_F(ScrollTextViewTest, NoMessagesStopTheTickerAndKeepTheShownText)
{
    announce(document(" t=\"1\" s=\"0\"", {"a", "b"}));
    // The root is read and empties the held messages, so there is nothing left to run. The label
    // is not cleared: 30 s cover three periods of 9 s without a change.
    announce("<wml></wml>");
    EXPECT_FALSE(ticker->isRunning());
    RunLoop::main().advance(30);
    EXPECT_EQ(label().text(), "a");

    // A stopped ticker still listens, and the next document with messages starts it again from the
    // first.
    announce(document(" t=\"1\" s=\"0\"", {"x", "y"}));
    EXPECT_TRUE(ticker->isRunning());
    EXPECT_EQ(label().text(), "x");
}

// An empty answer is a document that cannot be read: the failure is logged and the messages held
// start again from the first, on a fresh period.
TEST_F(ScrollTextViewTest, AnEmptyAnswerLogsAndRestartsTheHeldMessages)
{
    announce(document(" t=\"1\" s=\"0\"", {"a", "b", "c"}));
    RunLoop::main().advance(9);
    EXPECT_EQ(label().text(), "b");
    // Now 13 s in, so the running period would end 5 s from here. That "a" still stands 8.9 s
    // after the restart shows that the old timer no longer switches messages.
    RunLoop::main().advance(4);
    LogCapture log;
    // Unlike an empty wml element, this has no root that could empty the lists, so the three
    // messages survive.
    announce("");
    EXPECT_TRUE(log.contains("获取xml数据失败"));
    EXPECT_TRUE(ticker->isRunning());
    EXPECT_EQ(label().text(), "a");
    RunLoop::main().advance(8.9);
    EXPECT_EQ(label().text(), "a");
    RunLoop::main().advance(0.2);
    EXPECT_EQ(label().text(), "b");
}

// A message of blanks alone is an empty message in its place: the next message keeps its own
// colour.
TEST_F(ScrollTextViewTest, AMessageOfBlanksIsShownEmptyInItsPlace)
{
    // If the blank message were left out, "two" would move to the first place and be drawn in red,
    // the colour of position 0.
    announce("<wml><tlt t=\"1\" s=\"0\" c=\"FF0000\">  </tlt><tlt c=\"00FF00\">two</tlt></wml>");
    EXPECT_TRUE(ticker->isRunning());
    EXPECT_EQ(label().text(), "");
    RunLoop::main().advance(9);
    EXPECT_EQ(label().text(), "two");
    EXPECT_EQ(label().textColor(), (UIColor{0, 1, 0, 1}));
}

TEST_F(ScrollTextViewTest, PendingTimersNeverReachADestroyedTicker)
{
    announce(document(" t=\"3\" s=\"0\"", {"a", "b"}));
    // The view tree and the fixture both hold the ticker, so each has to let go before it is
    // destroyed. The 60 s that follow run past the fade and several switches, and the test passes
    // by reaching its end.
    screen->removeFromSuperview();
    screen.reset();
    ticker.reset();
    RunLoop::main().advance(60);
}

TEST_F(ScrollTextViewTest, DrawsTheMessageOverItsBand)
{
    announce("<wml><tlt t=\"1\" s=\"1\" c=\"FFD000\">沪指收涨 1.2%，成交 2,315 亿元</tlt></wml>");
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("scroll-text-view");
    // The application frame begins 20 below the top of the screen, so the band starts at 20 + 348
    // = 368 in the picture.
    const int top = int(20 + kTickerFrame.y);
    const InkBounds ink = inkBounds(picture, 0, top, 320, top + 28);
    EXPECT_FALSE(ink.empty());
    // The text is drawn in its colour, inside the band's height.
    bool yellow = false;
    // The colour asked for is 255, 208, 0. The limits are loose because the edges of letters blend
    // with the band behind them.
    for (int y = top; y < top + 28 && !yellow; ++y) {
        for (int x = 0; x < 200 && !yellow; ++x) {
            const Surface::Pixel p = picture.pixel(x, y);
            yellow = p.red > 200 && p.green > 150 && p.blue < 80;
        }
    }
    EXPECT_TRUE(yellow);
    // The band's picture is under the text, the screen above it is untouched.
    EXPECT_NE(picture.pixel(310, top + 14), (Surface::Pixel{0, 0, 0, 255}));
    // Two points above the band nothing is drawn, so the picture there is still plain black.
    EXPECT_EQ(picture.pixel(310, top - 2), (Surface::Pixel{0, 0, 0, 255}));
}

// Without its background the ticker sets black bold 13-point text straight in itself, a little in
// from the left, whatever colour a message asks for; what lies behind it shows through.
TEST_F(ScrollTextViewTest, WithoutBackgroundMessagesAreBlackBoldAndSitInTheTicker)
{
    const Rect band{0, 100, 320, 28};
    // The white sheet covers 80 to 150 and so the whole band from 100 to 128. It is added before
    // the ticker and therefore lies behind it.
    auto paper = std::make_shared<UIView>(Rect{0, 80, 320, 70});
    paper->setBackgroundColor(UIColor::white());
    screen->addSubview(paper);
    // Made before the announcement, since a ticker created later would have missed the notice. The
    // red in the document is there to be ignored.
    auto plain = std::make_shared<ScrollTextViewWithNoBG>(band, nullptr);
    screen->addSubview(plain);
    announce("<wml><tlt t=\"3\" s=\"0\" c=\"FF0000\">沪指收涨 1.2%</tlt></wml>");
    const Surface& picture = host.render();
    SavePictureOnFailure keep(picture);
    saveScreenshotForReview("scroll-text-view-no-background");

    const UILabel& text = plain->label();
    EXPECT_EQ(text.superview(), plain.get());
    EXPECT_EQ(text.textColor(), UIColor::black());
    EXPECT_EQ(text.font(), UIFont::boldSystem(13));
    const int fontHeight = StandardFonts::GetSysFontHeight2(13);
    // The text is centred in the band, moved down by one and cut to a whole point: a font height
    // of 15 would give 6.5 + 1 = 7.5 and so 7.
    EXPECT_EQ(text.frame(),
        (Rect{5, double(int((band.height - fontHeight) / 2.0 + 1)), 320, double(fontHeight)}));
    const int top = int(20 + band.y);
    // Asks for pure black, which only pixels fully covered by a letter have; blended edges on
    // white are grey.
    bool black = false;
    for (int y = top; y < top + 28 && !black; ++y) {
        for (int x = 0; x < 150 && !black; ++x)
            black = picture.pixel(x, y) == Surface::Pixel{0, 0, 0, 255};
    }
    EXPECT_TRUE(black);
    // No background picture: the white behind it shows at the band's right end.
    EXPECT_EQ(picture.pixel(315, top + 2), (Surface::Pixel{255, 255, 255, 255}));
}

}  // namespace
