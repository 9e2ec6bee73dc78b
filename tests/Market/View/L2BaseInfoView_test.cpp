/*
 * Tests what the Level-2 capital summary panel draws: the text, place and colour of twelve labels
 * and their values. Tests put a summary record into the shared DataEngine, add a panel to the
 * window, and then look at its recorded drawing operations or, for the picture, at rendered
 * pixels. The data has to be in the engine before the drawing is recorded, because the answers
 * passed to the panel here are null and carry nothing. Values need both the record and a stock
 * quote; with either one absent only the labels are drawn.
 */
#include "Market/DataProvider/Level2/Level2State.h"
#include "Market/View/L2BaseInfoView.h"
#include "support/EngineInternals.h"

#include "Level2PanelTest.h"
#include "Market/DataProvider/CapitalInfoItem.h"
#include "Market/DataProvider/RecordFormat.h"
#include "support/PixelProbe.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

namespace {

// Returns the same object the engine now holds, so a test can change one field afterwards, as the
// DDX cases do, and the panel will draw the changed value.
std::shared_ptr<CapitalInfoItem> holdSummary()
{
    auto item = std::make_shared<CapitalInfoItem>();
    // Large enough for the short form in units of ten thousand: 52000 is shown as 5.20万, while the
    // 6100 bought below stays in plain digits.
    item->sellcount = 52000;
    // Prices are held in hundredths, so 1012 is drawn as 10.12. The two averages differ so that
    // one takes the rise colour and the other the fall colour.
    item->sellave = 1012;
    item->buycount = 6100;
    item->buyave = 990;
    item->ddx = -1234;
    item->dc = -35;
    item->bigbig_buy = 12;
    item->bigbig_sell = 3;
    item->big_buy = 40;
    item->big_sell = 22;
    item->mid_buy = 150;
    item->mid_sell = 140;
    EngineInternals::level2(DataEngine::Instance()).capitalinfoitem = item;
    return item;
}

}  // namespace

class L2BaseInfoViewTest : public Level2PanelTest {
protected:
    // 130 high: rows of 10 points.
    std::shared_ptr<L2BaseInfoView> addPanel(double height = 130)
    {
        auto view = std::make_shared<L2BaseInfoView>(Rect{0, 20, 100, height}, nullptr);
        window->addSubview(view);
        view->responseCapitalInfo(nullptr);
        return view;
    }
    // Picks the value column out of a recording by its right alignment and keeps the drawing
    // order, so index n is the value of row n.
    static std::vector<Drawn> values(const std::vector<Drawn>& drawn)
    {
        std::vector<Drawn> right;
        for (const Drawn& d : drawn)
            if (d.alignment == TextAlignment::Right)
                right.push_back(d);
        return right;
    }
};

TEST_F(L2BaseInfoViewTest, TwelveRowsOfTheHeightOverTwelve)
{
    holdStock();
    holdSummary();
    auto view = addPanel();
    const RecordingContext context = record(*view);
    // 130 / 12 is 10.83, and the row height is cut to the whole 10.
    EXPECT_EQ(view->getRowHeight(), 10);
    const auto drawn = drawnTexts(context);
    ASSERT_EQ(drawn.size(), 24u);
    const std::vector<std::string> labels{"总卖", "均价", "总买", "均价", "DDX", "单数差",
        "特大买单", "特大卖单", "大买单", "大卖单", "中买单", "中卖单"};
    const std::vector<std::string> texts{"5.20万", "10.12", "6100", "9.90", "-1.234", "-35",
        "12 笔", "3 笔", "40 笔", "22 笔", "150 笔", "140 笔"};
    const auto shown = values(drawn);
    ASSERT_EQ(shown.size(), 12u);
    for (std::size_t row = 0; row < 12; ++row) {
        // The first twelve texts are the labels from top to bottom, so the values must be drawn
        // after all of them for these indices to hold.
        EXPECT_EQ(drawn[row].text, labels[row]);
        EXPECT_TRUE(drawn[row].bold);
        // Middles are in the panel's own coordinates, without its 20-point offset in the window:
        // row 3 is centred at 5 + 30 = 35.
        EXPECT_EQ(drawn[row].middle, 5 + 10.0 * double(row));
        EXPECT_EQ(shown[row].text, texts[row]);
        EXPECT_FALSE(shown[row].bold);
        EXPECT_EQ(shown[row].middle, 5 + 10.0 * double(row));
    }
    EXPECT_EQ(shown[1].colour, RecordFormat::namedColor("clrRise"));
    EXPECT_EQ(shown[3].colour, RecordFormat::namedColor("clrFall"));
    // The count difference stays in the plain text colour although it is negative, unlike DDX,
    // whose colour follows its sign.
    EXPECT_EQ(shown[5].colour, RecordFormat::namedColor("clrWhiteText"));
    // Order counts are coloured by side, not by size or sign: sells take the fall colour and buys
    // the rise colour.
    EXPECT_EQ(shown[7].colour, RecordFormat::namedColor("clrFall"));
    EXPECT_EQ(shown[10].colour, RecordFormat::namedColor("clrRise"));

    // The dashed separators close the first three blocks.
    std::vector<double> dashed;
    const auto& ops = context.operations();
    // A dash pattern with more than one value starts a dashed stroke. Each MoveTo from there up to
    // the next StrokePath gives the height of one separator, so several lines stroked as one path
    // are all found.
    for (std::size_t i = 0; i < ops.size(); ++i)
        if (ops[i].kind == RecordingContext::Kind::SetLineDash && ops[i].values.size() > 1 &&
            i + 2 < ops.size())
            for (std::size_t k = i;
                 k < ops.size() && ops[k].kind != RecordingContext::Kind::StrokePath; ++k)
                if (ops[k].kind == RecordingContext::Kind::MoveTo)
                    dashed.push_back(ops[k].points[0].y);
    // With rows of 10 points these are the lower edges of the second, fourth and sixth rows.
    EXPECT_EQ(dashed, (std::vector<double>{20, 40, 60}));
}

TEST_F(L2BaseInfoViewTest, DdxInThousandthsCutToSixCharacters)
{
    holdStock();
    struct Case {
        int32_t ddx;
        std::string text;
        const char* colour;
    };
    // 12345 gives 12.345, exactly six characters. The minus sign counts too, so -12345 loses its
    // last digit and becomes -12.34, cut and not rounded. Zero gives an empty text.
    const Case cases[] = {{-1234, "-1.234", "clrFall"}, {12345, "12.345", "clrRise"},
        {-12345, "-12.34", "clrFall"}, {0, "", "clrPlane"}};
    for (const Case& c : cases) {
        holdSummary()->ddx = c.ddx;
        auto view = addPanel();
        const auto shown = values(drawnTexts(record(*view)));
        ASSERT_EQ(shown.size(), 12u);
        EXPECT_EQ(shown[4].text, c.text) << c.ddx;
        EXPECT_EQ(shown[4].colour, RecordFormat::namedColor(c.colour)) << c.ddx;
    }
}

TEST_F(L2BaseInfoViewTest, ZeroRecordShowsEmptyForms)
{
    holdStock();
    EngineInternals::level2(DataEngine::Instance()).capitalinfoitem =
        std::make_shared<CapitalInfoItem>();
    auto view = addPanel();
    const auto shown = values(drawnTexts(record(*view)));
    // Averages and totals of zero become dashes and DDX becomes empty, but the count difference
    // and the order counts still print their zero.
    const std::vector<std::string> texts{
        "--", "--", "--", "--", "", "0", "0 笔", "0 笔", "0 笔", "0 笔", "0 笔", "0 笔"};
    ASSERT_EQ(shown.size(), texts.size());
    for (std::size_t row = 0; row < texts.size(); ++row)
        EXPECT_EQ(shown[row].text, texts[row]) << row;
    EXPECT_EQ(shown[1].colour, RecordFormat::namedColor("clrPlane"));
    EXPECT_EQ(shown[4].colour, RecordFormat::namedColor("clrPlane"));
}

TEST_F(L2BaseInfoViewTest, ValuesWaitForTheQuoteAndGoWithClear)
{
    holdSummary();
    auto view = addPanel();
    // Draws the window first, so that a display request left from adding the panel is not mistaken
    // for one made by the answer below.
    host.render();
    EXPECT_EQ(drawnTexts(record(*view)).size(), 12u);  // labels alone: no quote held
    view->responseCapitalInfo(nullptr);
    EXPECT_FALSE(view->needsDisplay());  // an answer without the quote asks for nothing

    holdStock();
    // No new answer is given between holding the quote and this recording: the panel looks for the
    // quote when it draws.
    EXPECT_EQ(values(drawnTexts(record(*view))).size(), 12u);
    view->clearViewData();
    // Clearing the panel also drops the record held by the shared engine, not just something of
    // the view's own.
    EXPECT_FALSE(DataEngine::Instance().level2().capitalinfoitem);
    EXPECT_TRUE(view->needsDisplay());
    EXPECT_EQ(drawnTexts(record(*view)).size(), 12u);
}

TEST_F(L2BaseInfoViewTest, PictureShowsLabelsAndColouredValues)
{
    holdStock();
    holdSummary();
    addPanel(12 * 24);
    const Surface& screen = host.render();
    SavePictureOnFailure keep(screen);
    saveScreenshotForReview("l2-base-info-view");
    // Row 6 (extra-large buys) holds a red value at the right; row 7 a green one.
    const auto inkIn = [&](int row, auto test) {
        int n = 0;
        // Pixels are in window coordinates, so the panel's top of 20 is added. Row 6 covers y 164
        // to 187, and x from 60 keeps to the right part, where the values stand.
        for (int y = 20 + 24 * row; y < 20 + 24 * (row + 1); ++y)
            for (int x = 60; x < 100; ++x)
                n += test(screen.pixel(x, y));
        return n;
    };
    EXPECT_GT(inkIn(6, [](Surface::Pixel p) { return p.red > 180 && p.green < 60; }), 5);
    EXPECT_GT(inkIn(7, [](Surface::Pixel p) { return p.green > 180 && p.red < 60; }), 5);
}
