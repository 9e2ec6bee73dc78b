/*
 * Checks where the floating panels place their rows, how they align and colour the texts, and that
 * a panel redrawn in parts ends up with the same pixels as one drawn whole. Panels come from one
 * helper that gives all rows the same starting value, so a test rewrites a row through modifyitem
 * and knows what the others still show. Layout is read from a recording of drawRect; the on-screen
 * tests put the panel in the fixture's window and need a host.render() after a change before they
 * read pixels.
 */
#include "Market/CustomClasses/FloatPanel.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Util/ColorConstant.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = RecordingContext::Kind;

constexpr UIColor kRise{1, 0, 0, 1};
constexpr UIColor kFall{0, 1, 0, 1};

UIColor named(const char* key)
{
    return *ColorConstant::Instance().getColorWith(key);
}

template <typename Panel>
std::shared_ptr<Panel> panelWith(const Rect& frame, const std::vector<std::string>& titles)
{
    auto panel = std::make_shared<Panel>(frame);
    for (const std::string& title : titles) {
        panel->addFLoatItem(std::make_shared<FloatItem>(FloatItem{title, "1.00", kRise}));
    }
    return panel;
}

// The vertical middle of each text drawn: the row it was centred in.
std::vector<double> textMiddles(const RecordingContext& context)
{
    std::vector<double> middles;
    for (const auto& text : context.operations(Kind::Text)) {
        // The middle does not depend on how tall the text's box is: a box centred in a row of top
        // 33 and height 33 gives 49.5 whatever the font.
        middles.push_back(text.rect.y + text.rect.height / 2);
    }
    return middles;
}

// The screen's pixels in a rectangle, row by row.
std::vector<Surface::Pixel> pixelsOf(const Surface& screen, const Rect& area)
{
    std::vector<Surface::Pixel> pixels;
    for (int y = int(area.y); y < int(area.maxY()); ++y) {
        for (int x = int(area.x); x < int(area.maxX()); ++x) {
            pixels.push_back(screen.pixel(x, y));
        }
    }
    return pixels;
}

class FloatPanelTest : public DrawnViewTest {};

TEST_F(FloatPanelTest, RowsOfEachFormSitWhereTheirStepPutsThem)
{
    struct Case {
        const char* form;
        std::shared_ptr<FloatPanel> panel;
        int rowHeight;
        std::vector<double> rowTops;  // one per text drawn
    };
    const std::vector<std::string> three{"时", "现", "幅"};
    const std::vector<std::string> seven{"时", "开", "高", "低", "收", "量", "额"};
    std::vector<double> sevenTops;
    // Two texts stand in each row, so each top goes in twice. The step is kept unrounded, 99 / 7 =
    // 14.14, although the row height is reported as 14: the third row starts at 28.29, not at 28.
    for (int k = 0; k < 7; ++k) {
        sevenTops.insert(sevenTops.end(), 2, k * 99.0 / 7);
    }
    // The step is the panel's height less one, shared among the rows: 99 / 3 = 33. The fund form
    // puts caption and value on lines of their own, so three rows take six lines of 60 / 6 = 10
    // and no top repeats.
    const Case cases[] = {
        {"plain", panelWith<FloatPanel>({0, 0, 80, 100}, three), 33, {0, 0, 33, 33, 66, 66}},
        {"K-line", panelWith<FloatPanelEx>({0, 0, 80, 100}, three), 33, {0, 0, 33, 33, 66, 66}},
        {"K-line, seven rows", panelWith<FloatPanelEx>({0, 0, 80, 100}, seven), 14, sevenTops},
        {"fund", panelWith<FloatPanelFund>({0, 0, 80, 61}, three), 10, {0, 10, 20, 30, 40, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const RecordingContext drawn = record(*c.panel);
        EXPECT_EQ(c.panel->getRowHeight(), c.rowHeight);
        const std::vector<double> middles = textMiddles(drawn);
        ASSERT_EQ(middles.size(), c.rowTops.size());
        for (size_t i = 0; i < middles.size(); ++i) {
            EXPECT_NEAR(middles[i], c.rowTops[i] + c.rowHeight / 2.0, 1e-6) << "text " << i;
        }
    }
}

TEST_F(FloatPanelTest, CaptionsLeftInTheirColourValuesRightInTheirOwn)
{
    auto panel = panelWith<FloatPanel>({0, 0, 80, 100}, {"时", "现"});
    panel->modifyitem(1, "3012.55", kFall);
    // Texts are recorded as caption, value, caption, value, so entries 2 and 3 belong to row 1,
    // the one just rewritten.
    const auto drawn = texts(record(*panel));
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[2].text, "现");
    EXPECT_EQ(drawn[2].alignment, TextAlignment::Left);
    EXPECT_EQ(drawn[2].color, named("clrText"));
    EXPECT_TRUE(drawn[2].font.isBold());
    EXPECT_EQ(drawn[3].text, "3012.55");
    EXPECT_EQ(drawn[3].alignment, TextAlignment::Right);
    EXPECT_EQ(drawn[3].color, kFall);
    EXPECT_FALSE(drawn[3].font.isBold());
    EXPECT_EQ(drawn[3].font.size(), 16);

    auto fund = panelWith<FloatPanelFund>({0, 0, 80, 61}, {"日期"});
    const auto fundTexts = texts(record(*fund));
    ASSERT_EQ(fundTexts.size(), 2u);
    EXPECT_EQ(fundTexts[0].color, named("clrWhiteText"));
    EXPECT_EQ(fundTexts[1].alignment, TextAlignment::Left);
    EXPECT_EQ(fundTexts[1].font.size(), 14);
}

// Only the rows whose value or colour changed are drawn again, and of them only where the old
// or the new text stands; the panel must still look as one drawn whole with the last values,
// where a value grows to its caption or shrinks from it too.
TEST_F(FloatPanelTest, RowsRewrittenOneByOneShowAsThePanelDrawnWhole)
{
    const std::vector<std::string> titles{"时", "开", "高", "低", "收", "量", "额", "幅", "换"};
    // Nine rows share 269 pixels, a step of 29.89, or 14.94 for a line of the fund form. The row
    // edges inside the panel therefore fall between pixels, and a partial redraw has to get the
    // pixels shared by two rows right.
    const Rect frame{0, 40, 74, 270};
    struct Rewrite {
        int row;
        std::string value;
        UIColor clr;
    };
    // Row 5 grows to nine digits and then shrinks to two; row 4 changes colour only; row 2 is
    // written with what it already holds, and so is row 8 in the last round. Rows 3 and 6 are
    // never written and must survive the redraws around them.
    const std::vector<std::vector<Rewrite>> rounds{
        {{0, "20261215", kRise}, {1, "3012.55", kFall}, {5, "123456789", kRise}, {8, "--", kFall}},
        {{1, "9.9", kFall}, {4, "1.00", kFall}, {5, "12", kRise}, {2, "1.00", kRise}},
        {{0, "1215", kFall}, {7, "-10.25%", kFall}, {8, "--", kFall}},
    };
    // The K-line form's values stand at the right, the fund form's at the left under captions.
    using Make = std::shared_ptr<FloatPanel> (*)(const Rect&, const std::vector<std::string>&);
    // A captureless lambda turns into the pointer type Make only when its return type is the same,
    // so both state shared_ptr<FloatPanel> although they build a derived panel.
    const struct {
        const char* form;
        Make make;
    } forms[] = {
        {"K-line",
            [](const Rect& f, const std::vector<std::string>& t) -> std::shared_ptr<FloatPanel> {
                return panelWith<FloatPanelEx>(f, t);
            }},
        {"fund",
            [](const Rect& f, const std::vector<std::string>& t) -> std::shared_ptr<FloatPanel> {
                return panelWith<FloatPanelFund>(f, t);
            }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.form);
        auto rewritten = form.make(frame, titles);
        window->addSubview(rewritten);
        // This first render draws the starting values, and the rounds then paint over those
        // pixels. Without a render after each round all rewrites would reach the screen in one
        // redraw.
        host.render();
        for (const auto& round : rounds) {
            for (const Rewrite& r : round) {
                rewritten->modifyitem(r.row, r.value, r.clr);
            }
            host.render();
        }
        const std::vector<Surface::Pixel> shown = pixelsOf(host.render(), frame);
        rewritten->removeFromSuperview();

        auto whole = form.make(frame, titles);
        for (const auto& round : rounds) {
            for (const Rewrite& r : round) {
                whole->modifyitem(r.row, r.value, r.clr);
            }
        }
        window->addSubview(whole);
        const Surface& expected = host.render();
        const SavePictureOnFailure keep(expected);
        const std::vector<Surface::Pixel> drawnWhole = pixelsOf(expected, frame);
        whole->removeFromSuperview();
        ASSERT_EQ(shown.size(), drawnWhole.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            // The first differing pixel ends the test instead of up to 19980 reports. Its place is
            // worked back from the index with the frame's width 74 and top 40: i = 75 reads as
            // 1,41.
            ASSERT_EQ(shown[i], drawnWhole[i]) << "at " << i % 74 << "," << 40 + i / 74;
        }
    }
}

TEST_F(FloatPanelTest, RowsOutsideThePanelAreNotWritten)
{
    auto panel = panelWith<FloatPanel>({0, 0, 80, 100}, {"时", "现"});
    for (int index : {-1, 2, 1000}) {
        panel->modifyitem(index, "9.99", kFall);
    }
    for (const auto& item : panel->items()) {
        EXPECT_EQ(item->value, "1.00");
        EXPECT_EQ(item->clr, kRise);
    }
}

TEST_F(FloatPanelTest, WithoutRowsThePlainFormsDrawTheBorderAndTheFundFormNothing)
{
    // A braced list in a range-for needs one element type, so the second pointer is converted to
    // the base by hand.
    for (std::shared_ptr<FloatPanel> panel : {std::make_shared<FloatPanel>(Rect{0, 0, 80, 100}),
             std::shared_ptr<FloatPanel>(std::make_shared<FloatPanelEx>(Rect{0, 0, 80, 100}))}) {
        const RecordingContext drawn = record(*panel);
        // With no rows there is nothing to divide the panel's height by, and the row height has to
        // come out as 0.
        EXPECT_EQ(panel->getRowHeight(), 0);
        EXPECT_TRUE(drawn.operations(Kind::Text).empty());
        ASSERT_EQ(drawn.operations(Kind::StrokePath).size(), 1u);
        EXPECT_EQ(drawn.operations(Kind::StrokePath)[0].color, named("clrBorder"));
    }
    auto fund = std::make_shared<FloatPanelFund>(Rect{0, 0, 80, 61});
    EXPECT_TRUE(record(*fund).operations().empty());
    EXPECT_EQ(fund->getRowHeight(), 0);
}

TEST_F(FloatPanelTest, TheOneLineFormPutsEachItemInACellOfItsOwn)
{
    auto panel = panelWith<FloatPanelH>({0, 0, 300, 25}, {"开", "高"});
    window->addSubview(panel);
    host.render();
    const DataInfoView& line = *panel->dataView();
    ASSERT_EQ(line.dataItems().size(), 2u);
    EXPECT_EQ(line.dataItems()[1], panel->items()[1]);

    const auto drawn = texts(record(*panel->dataView()));
    ASSERT_EQ(drawn.size(), 4u);
    // A cell is 81.2 wide, so the second caption starts at 81.2 and its value at 1.3 * 81.2 =
    // 105.56, right after the caption's 24.36.
    const double cell = 5.8 * 14;
    const struct {
        const char* text;
        double left;
        double width;
        TextAlignment alignment;
    } expected[] = {
        {"开", 0, 0.3 * cell, TextAlignment::Right},
        {"1.00", 0.3 * cell, 5.5 * cell, TextAlignment::Left},
        {"高", cell, 0.3 * cell, TextAlignment::Right},
        {"1.00", 1.3 * cell, 5.5 * cell, TextAlignment::Left},
    };
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].text, expected[i].text);
        EXPECT_NEAR(drawn[i].rect.x, expected[i].left, 1e-9) << i;
        EXPECT_NEAR(drawn[i].rect.width, expected[i].width, 1e-9) << i;
        EXPECT_EQ(drawn[i].alignment, expected[i].alignment) << i;
        EXPECT_TRUE(drawn[i].font.isBold()) << i;
    }
}

TEST_F(FloatPanelTest, ARedrawShowsTheNewValueOnScreen)
{
    auto panel = panelWith<FloatPanel>({20, 100, 120, 100}, {"时", "现", "幅"});
    window->addSubview(panel);
    host.render();
    panel->modifyitem(1, "3012.55", kFall);
    panel->modifyitem(2, "-1.25%", kRise);
    panel->setNeedsDisplay();
    const Surface& screen = host.render();
    saveScreenshotForReview("float-panel");
    SavePictureOnFailure keep(screen);
    // The value of the second row is right-aligned in green, in the row's band.
    const InkBounds green = [&] {
        InkBounds found;
        for (int y = 100; y < 200; ++y) {
            for (int x = 20; x < 140; ++x) {
                const Surface::Pixel p = screen.pixel(x, y);
                if (p.green > 200 && p.red < 60) {
                    found = found.empty()
                        ? InkBounds{x, y, x, y}
                        : InkBounds{std::min(found.left, x), std::min(found.top, y),
                              std::max(found.right, x), std::max(found.bottom, y)};
                }
            }
        }
        return found;
    }();
    ASSERT_FALSE(green.empty());
    // The panel spans x 20 to 140 and y 100 to 200 with a step of 99 / 3 = 33, so row 1 is y 133
    // to 166. Right-aligned ink has to end within ten pixels of the right edge.
    EXPECT_GE(green.right, 130);
    EXPECT_GE(green.top, 133);
    EXPECT_LE(green.bottom, 166);
}

}  // namespace
