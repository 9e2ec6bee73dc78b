#include "Market/View/ChartStripView.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/CustomClasses/Gdip.h"
#include "UIKit/FrameDamage.h"
#include "support/PixelProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const Rect kArea{0, 447.02, 320, 32.98};

// What the owner draws: texts in the strip's coordinates, as the chart strips draw them.
struct StripText {
    std::string text;
    Rect box;
    TextAlignment alignment;
    Color colour;
};

class ChartStripViewTest : public DrawnViewTest {
protected:
    std::shared_ptr<ChartStripView> stripDrawing(const std::vector<StripText>& texts)
    {
        return std::make_shared<ChartStripView>(kArea, [&texts] {
            for (const StripText& t : texts) {
                Gdip::drawStringInRect2({.bold = true, .fontSize = 15, .verticallyCentred = true},
                    t.text, t.box, t.alignment, t.colour);
            }
        });
    }
};

const Rect kLine{0, 450.02, 320, 25};
const Color kGrey{0.6f, 0.6f, 0.6f, 1};
const Color kYellow{1, 1, 0, 1};

// Texts rewritten round after round (a value, a colour, two dates becoming one centred legend
// and back) leave the pixels of the strip drawn whole with the last texts.
TEST_F(ChartStripViewTest, TextsChangedShowAsTheStripDrawnWhole)
{
    const std::vector<std::vector<StripText>> rounds{
        {{"20261201", kLine, TextAlignment::Left, kGrey},
            {"20261216", kLine, TextAlignment::Right, kGrey}},
        {{"VOL:123456.78", kLine, TextAlignment::Center, kYellow}},
        {{"VOL:9.1", kLine, TextAlignment::Center, kYellow}},
        {{"VOL:9.1", kLine, TextAlignment::Center, kGrey}},
        {{"DIFF:-0.12 DEA:0.35", kLine, TextAlignment::Center, kYellow}},
        {{"20261202", kLine, TextAlignment::Left, kGrey},
            {"20261216", kLine, TextAlignment::Right, kGrey}},
    };
    std::vector<StripText> shown = rounds.front();
    auto changing = stripDrawing(shown);
    window->addSubview(changing);
    host.render();
    for (const auto& round : rounds) {
        shown = round;
        changing->textsChanged();
        host.render();
    }
    const Surface changed = [&] {
        Surface copy(320, 480);
        cairo_t* cr = cairo_create(copy.cairoSurface());
        cairo_set_source_surface(cr, host.render().cairoSurface(), 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        return copy;
    }();
    changing->removeFromSuperview();

    const std::vector<StripText> last = rounds.back();
    window->addSubview(stripDrawing(last));
    const Surface& whole = host.render();
    const SavePictureOnFailure keep(changed);
    EXPECT_EQ(differentPixels(whole, changed), 0);
}

// A changed text puts together only where it was and is: the other texts' pixels are left out
// of the frame, and texts drawn as they were change nothing.
TEST_F(ChartStripViewTest, OnlyWhereATextChangedIsPutTogetherAgain)
{
    std::vector<StripText> shown{{"20261201", kLine, TextAlignment::Left, kGrey},
        {"VOL:9.1", kLine, TextAlignment::Center, kYellow},
        {"20261216", kLine, TextAlignment::Right, kGrey}};
    auto strip = stripDrawing(shown);
    window->addSubview(strip);
    host.render();
    const auto damageAfter = [&](const std::function<void()>& change) {
        change();
        strip->textsChanged();
        window->displayIfNeeded();
        auto damage = std::make_unique<FrameDamage>(window->bounds().size());
        window->collectDamage(*damage, false);
        return damage;
    };
    const PixelBox left{2, 460, 3, 461}, middle{160, 460, 161, 461}, right{316, 460, 317, 461};

    const auto value = damageAfter([&] { shown[1].text = "VOL:123456.78"; });
    EXPECT_TRUE(value->meets(middle));
    EXPECT_FALSE(value->meets(left));
    EXPECT_FALSE(value->meets(right));

    const auto colour = damageAfter([&] { shown[2].colour = kYellow; });
    EXPECT_TRUE(colour->meets(right));
    EXPECT_FALSE(colour->meets(middle));

    const auto same = damageAfter([] {});
    EXPECT_TRUE(same->isEmpty());
}

}  // namespace
