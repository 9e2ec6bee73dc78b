#include "UIKit/ViewOcclusion.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/PixelProbe.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <functional>

// A composite leaves out what an opaque view painted later covers whole; the pictures must be
// those of painting everything, and only a cover that truly hides may leave anything out.

namespace {

// Slanted anti-aliased lines over the whole view, so any pixel it shows tells.
class StripesView : public UIView {
public:
    using UIView::UIView;
    void drawRect(const Rect&) override
    {
        const Rect& area = bounds();
        GraphicsContext* context = GraphicsContext::current();
        context->setStrokeColor(ink);
        context->setLineWidth(1.3);
        for (double x = area.x - area.height; x < area.maxX(); x += 7.3) {
            context->beginPath();
            context->moveTo({x, area.y});
            context->addLineTo({x + area.height, area.maxY()});
            context->strokePath();
        }
    }
    Color ink{0.1, 0.5, 0.2, 1};
};

Surface blank()
{
    Surface surface{int(UIScreen::kShortSide), int(UIScreen::kLongSide)};
    paintOpaque(surface, 0, 0, 0);
    return surface;
}

class ViewOcclusionTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window->setBackgroundColor(Color::white());
        beneath->setBackgroundColor({0.9, 0.9, 0.6, 1});
        window->addSubview(beneath);
        placeNewCover();
    }

    // A fresh holder with an opaque cover, over `beneath`: the holder draws nothing unless given
    // an ink.
    void placeNewCover()
    {
        if (holder != nullptr) {
            holder->removeFromSuperview();
        }
        holder = std::make_shared<StripesView>(Rect{0, 0, 320, 480});
        holder->ink = Color::clear();
        cover = std::make_shared<UIView>(Rect{10, 10, 240, 240});
        cover->setBackgroundColor({0.8, 0.2, 0.1, 1});
        holder->addSubview(cover);
        window->addSubview(holder);
    }

    // The window as its composite paints it, and which views that left out.
    struct Composite {
        Surface picture = blank();
        bool hidesBeneath = false;
        bool hidesHolderOwnPaint = false;
    };
    Composite composite() const
    {
        window->displayIfNeeded();
        Composite result;
        cairo_t* cr = cairo_create(result.picture.cairoSurface());
        const ViewOcclusion occlusion(*window, cr, nullptr);
        result.hidesBeneath = occlusion.hidesTree(*beneath);
        result.hidesHolderOwnPaint = occlusion.hidesOwnPaint(*holder);
        window->composite(cr);
        cairo_destroy(cr);
        return result;
    }

    // Everything painted: the window without `top`, then `top` alone over it in its
    // superview's place. Right while nothing is painted after `top` and its ancestors below the
    // window neither turn, fade nor clip.
    Surface everythingPaintedBelow(UIView& top) const
    {
        window->displayIfNeeded();
        Surface picture = blank();
        cairo_t* cr = cairo_create(picture.cairoSurface());
        top.setHidden(true);
        window->composite(cr);
        top.setHidden(false);
        const UIView& parent = *top.superview();
        const Point origin = parent.convertPoint(parent.bounds().origin(), nullptr);
        cairo_translate(cr, origin.x, origin.y);
        top.composite(cr);
        cairo_destroy(cr);
        return picture;
    }

    // Everything painted, `holder` faded as a group as large as the target: the window without
    // it, then the holder alone at alpha 1 on a clear surface, painted over with its alpha.
    Surface fadedHolderPaintedWhole() const
    {
        window->displayIfNeeded();
        Surface picture = blank();
        cairo_t* cr = cairo_create(picture.cairoSurface());
        holder->setHidden(true);
        window->composite(cr);
        holder->setHidden(false);
        const double alpha = holder->alpha();
        holder->setAlpha(1);
        Surface alone{picture.width(), picture.height()};
        cairo_t* aloneCr = cairo_create(alone.cairoSurface());
        holder->composite(aloneCr);
        cairo_destroy(aloneCr);
        holder->setAlpha(alpha);
        cairo_set_source_surface(cr, alone.cairoSurface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_destroy(cr);
        return picture;
    }

    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    std::shared_ptr<StripesView> beneath = std::make_shared<StripesView>(Rect{20, 20, 200, 200});
    std::shared_ptr<StripesView> holder;
    std::shared_ptr<UIView> cover;
};

TEST_F(ViewOcclusionTest, OnlyAnOpaqueCoverOnWholePixelsHidesWhatLiesBeneath)
{
    const Rect overBeneath{20, 20, 200, 200};
    const struct {
        const char* name;
        std::function<void()> change;
        bool hides;
    } cases[] = {
        // clang-format off
        {"an opaque cover on whole pixels", [] {}, true},
        {"moved by whole points", [&] {
            cover->setTransform(CGAffineTransform::makeTranslation(3, -4)); }, true},
        {"in a holder clipping on whole pixels", [&] {
            holder->setFrame({0, 0, 320, 300});
            holder->setClipsToBounds(true); }, true},
        {"a translucent background", [&] { cover->setBackgroundColor({0.8, 0.2, 0.1, 0.5}); }, false},
        {"a faded cover", [&] { cover->setAlpha(0.7); }, false},
        {"a hidden cover", [&] { cover->setHidden(true); }, false},
        {"rounded corners", [&] {
            cover->setFrame(overBeneath);
            cover->layer().setCornerRadius(6); }, false},
        {"an edge between pixels", [&] { cover->setFrame({20.5, 10, 240, 240}); }, false},
        {"moved by half a point", [&] {
            cover->setFrame(overBeneath);
            cover->setTransform(CGAffineTransform::makeTranslation(0.5, 0)); }, false},
        {"turned", [&] {
            cover->setFrame(overBeneath);
            cover->setTransform(CGAffineTransform::makeRotation(0.01)); }, false},
        {"scaled", [&] {
            cover->setFrame(overBeneath);
            cover->setTransform(CGAffineTransform::makeScale(0.995, 1)); }, false},
        {"in a holder clipping it short", [&] {
            holder->setFrame({0, 0, 320, 100});
            holder->setClipsToBounds(true); }, false},
        {"in a holder clipping between pixels", [&] {
            holder->setFrame({0, 0, 219.5, 480});
            holder->setClipsToBounds(true); }, false},
        {"in a faded holder", [&] { holder->setAlpha(0.6); }, false},
        {"in a holder's rounded clip", [&] {
            holder->setFrame(overBeneath);
            holder->setClipsToBounds(true);
            holder->layer().setCornerRadius(30);
            cover->setFrame({0, 0, 200, 200}); }, false},
        {"in a turned holder", [&] {
            holder->setTransform(CGAffineTransform::makeRotation(0.01));
            cover->setFrame(overBeneath); }, false},
        // clang-format on
    };
    for (const auto& example : cases) {
        placeNewCover();
        example.change();
        const Composite composite = this->composite();
        const SavePictureOnFailure guard(composite.picture);
        EXPECT_EQ(composite.hidesBeneath, example.hides) << example.name;
        EXPECT_EQ(differentPixels(everythingPaintedBelow(*holder), composite.picture), 0)
            << example.name;
    }
}

// A view's background and picture under its own subview: left out only when the subview covers
// every pixel they touch.
TEST_F(ViewOcclusionTest, ACoverOverAllOfItsHolderHidesTheHoldersOwnPaint)
{
    for (const double coverHeight : {240.0, 239.5}) {
        placeNewCover();
        holder->setFrame({10, 10, 240, 240});
        holder->ink = {0.2, 0.2, 0.8, 1};
        holder->setBackgroundColor({0.7, 0.9, 0.7, 1});
        cover->setFrame({0, 0, 240, coverHeight});
        const Composite composite = this->composite();
        const SavePictureOnFailure guard(composite.picture);
        EXPECT_EQ(composite.hidesHolderOwnPaint, coverHeight == 240.0) << coverHeight;
        EXPECT_EQ(differentPixels(everythingPaintedBelow(*cover), composite.picture), 0)
            << coverHeight;
    }
}

// A translucent view is put together in a group only as large as what its subtree can touch.
TEST_F(ViewOcclusionTest, ATranslucentViewsGroupHoldsAllItsSubtreeTouches)
{
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        // clang-format off
        {"alone", [&] { cover->setHidden(true); }},
        {"with a subview reaching out", [] {}},
        {"with a turned subview", [&] {
            cover->setTransform(CGAffineTransform::makeRotation(0.3)); }},
        {"clipping its subviews", [&] { holder->setClipsToBounds(true); }},
        {"faded inside a faded view", [&] { cover->setAlpha(0.5); }},
        // clang-format on
    };
    for (const auto& example : cases) {
        placeNewCover();
        holder->setFrame({30.5, 40.25, 150, 120});
        holder->ink = {0.2, 0.2, 0.8, 1};
        holder->setBackgroundColor({0.3, 0.5, 0.9, 0.8});
        holder->setAlpha(0.6);
        cover->setFrame({-20.3, 90.6, 80, 60});
        example.change();
        const Composite composite = this->composite();
        const SavePictureOnFailure guard(composite.picture);
        EXPECT_EQ(differentPixels(fadedHolderPaintedWhole(), composite.picture), 0) << example.name;
    }
}

}  // namespace
