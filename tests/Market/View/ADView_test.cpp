/*
 * Checks that ADView turns the picture bytes held by the engine into one image view when it is
 * first drawn. The test plants a red PNG, draws three times, then looks at the view tree, the
 * engine's bytes and a pixel of the frame.
 */
#include "Market/View/ADView.h"

#include "Foundation/FileIO.h"
#include "Graphics/CairoContext.h"
#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "UIKit/UIImageView.h"
#include "support/EngineInternals.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::vector<uint8_t> redPicture()
{
    // The picture goes through a PNG file because the engine holds encoded bytes rather than
    // pixels.
    Surface image(28, 36);
    CairoContext context(image);
    context.setFillColor(Color{1, 0, 0, 1});
    context.fillRect({0, 0, 28, 36});
    const std::string path = ::testing::TempDir() + "red-advertisement.png";
    EXPECT_TRUE(image.writePng(path));
    const std::string bytes = FileIO::read(path).value_or("");
    return {bytes.begin(), bytes.end()};
}

class ADViewTest : public DrawnViewTest {};

// The advertisement shows on the first drawing and stays the one image view through redraws,
// the engine's copy given up.
TEST_F(ADViewTest, TheFirstDrawingShowsTheAdvertisementOnce)
{
    EngineInternals::serviceTexts(DataEngine::Instance()).login_image = redPicture();
    auto view = std::make_shared<ADView>(window->bounds(), nullptr);
    window->addSubview(view);
    host.render();
    view->setNeedsDisplay();
    host.render();
    view->setNeedsDisplay();
    const Surface& frame = host.render();

    ASSERT_NE(view->advertisement(), nullptr);
    EXPECT_EQ(view->subviews().size(), 1u);
    EXPECT_EQ(view->advertisement()->frame(), (Rect{20, 20, 280, 360}));
    EXPECT_TRUE(DataEngine::Instance().serviceTexts().login_image.empty());
    // The centre of the image view: 20 + 280 / 2 = 160 and 20 + 360 / 2 = 200.
    const Surface::Pixel middle = frame.pixel(160, 200);
    EXPECT_EQ(middle.red, 255);
    EXPECT_EQ(middle.green, 0);
}

}  // namespace
