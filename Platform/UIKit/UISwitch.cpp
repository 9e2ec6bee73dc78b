/*
 * Keeps an on/off state, flips it when a touch ends inside the control, and draws a track with a
 * word and a sliding thumb. setOn() changes the state and asks for a redraw without sending an
 * event; endTracking() adds the event for the user's touch. Drawing goes through a layer, and
 * drawLook() paints the track, word, thumb and outlines in that order.
 */
#include "UIKit/UISwitch.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

namespace {

constexpr Color kOnTrack{0.0f, 0.5f, 0.92f, 1};
constexpr Color kOffTrack{0.93f, 0.93f, 0.93f, 1};
constexpr Color kEdge{0.6f, 0.6f, 0.62f, 1};
constexpr Color kOffText{0.45f, 0.45f, 0.45f, 1};
constexpr Color kThumbTop{1, 1, 1, 1};
constexpr Color kThumbBottom{0.85f, 0.85f, 0.87f, 1};
constexpr double kThumbWidth = 40;

}  // namespace

// Only the position of the given frame is used; the size is fixed.
UISwitch::UISwitch(const Rect& frame)
    : UIControl({frame.x, frame.y, kWidth, kHeight})
{
    setBackgroundColor(UIColor::clear());
}

void UISwitch::setOn(bool on, bool)
{
    if (on_ != on) {
        on_ = on;
        setNeedsDisplay();
    }
}

void UISwitch::endTracking(const UITouch& touch)
{
    UIControl::endTracking(touch);
    if (isTouchInside()) {
        // The state flips before the event goes out, so a handler already sees the new one.
        setOn(!on_, true);
        sendActionsForControlEvents(UIControlEventValueChanged);
    }
}

void UISwitch::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    // The lambda captures the rectangle by reference, so it must not be kept beyond this call.
    context->drawLayer(look_, [&](GraphicsContext& layer) { drawLook(layer, rect); });
}

// The track shows the colour of the side the thumb left uncovered, with its word.
void UISwitch::drawLook(GraphicsContext& context, const Rect& rect) const
{
    const Rect track{rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1};
    const double radius = track.height / 2;
    context.beginPath();
    context.addRoundedRect(track, radius);
    context.setFillColor(on_ ? kOnTrack : kOffTrack);
    context.fillPath();
    const Rect thumb{
        on_ ? track.maxX() - kThumbWidth : track.x, track.y, kThumbWidth, track.height};
    // The word's capital height is centred on the track: its line box holds room for descenders
    // that the ideograph does not use, so centring the box would set the word high.
    const UIFont font = UIFont::named("Helvetica-Bold", 16);
    const FontMetrics& metrics = font.metrics();
    // On a track at 0.5 and 26 high, capitals 12 high give a baseline of 0.5 + 19 = 19.5, leaving
    // 7 points above and below them.
    const double baseline = track.y + (track.height + metrics.capHeight) / 2;
    const Rect word{on_ ? track.x : thumb.maxX(), baseline - metrics.ascender,
        track.width - kThumbWidth, metrics.lineHeight};
    context.setFillColor(on_ ? UIColor::white() : kOffText);
    context.drawText(on_ ? "开" : "关", word, font, TextAlignment::Center, LineBreakMode::Clip);
    context.saveGState();
    context.beginPath();
    // The gradient has no shape of its own, so the clip gives it the thumb's rounded one. It is
    // lifted before the outline, whose outer half would otherwise be cut off.
    context.addRoundedRect(thumb, radius);
    context.clip();
    // While highlighted both stops are the same colour, so the thumb turns flat and darker.
    const Color shade[] = {isHighlighted() ? kThumbBottom : kThumbTop, kThumbBottom};
    context.drawLinearGradient(shade, {0, thumb.y}, {0, thumb.maxY()});
    context.restoreGState();
    context.beginPath();
    context.addRoundedRect(thumb, radius);
    context.setStrokeColor(kEdge);
    context.setLineWidth(1);
    context.strokePath();
    context.beginPath();
    context.addRoundedRect(track, radius);
    context.strokePath();
}
