#include "Market/View/ChartStripView.h"

#include "Graphics/TextLayoutCache.h"
#include "UIKit/UIGeometry.h"

#include <algorithm>
#include <utility>

ChartStripView::ChartStripView(const Rect& area, std::function<void()> draw)
    : draw_(std::move(draw))
{
    setArea(area);
    setUserInteractionEnabled(false);
}

void ChartStripView::setArea(const Rect& area)
{
    setFrame(area);
    setBounds(area);
}

auto ChartStripView::recorded() const -> std::optional<std::vector<Shown>>
{
    RecordingContext recording;
    {
        const GraphicsContext::Scope scope(recording);
        draw_();
    }
    std::vector<Shown> texts;
    for (const RecordingContext::Operation& operation : recording.operations()) {
        if (operation.kind != RecordingContext::Kind::Text)
            return std::nullopt;
        const TextLayout& layout = TextLayoutCache::forThisThread().layout(operation.text,
            operation.font, operation.rect.size(), operation.alignment, operation.lineBreakMode);
        texts.push_back({operation, layout.inkBounds(operation.rect.origin())});
    }
    return texts;
}

// Texts in the same place in the owner's order are compared; where they differ (or one list
// runs longer) both inks are drawn again. Out of a window the strip holds no picture and is
// drawn whole when it comes back; the owner may not even be made whole yet (a chart's
// constructor moves its cursor), so it is not asked to draw.
void ChartStripView::textsChanged()
{
    if (window() == nullptr) {
        shown_.reset();
        setNeedsDisplay();
        return;
    }
    std::optional<std::vector<Shown>> now = recorded();
    if (!now || !shown_) {
        shown_ = std::move(now);
        setNeedsDisplay();
        return;
    }
    Rect changed;
    const auto redraw = [&changed](const Shown& text) { changed = CGRectUnion(changed, text.ink); };
    for (size_t i = 0; i < std::max(now->size(), shown_->size()); ++i) {
        const Shown* before = i < shown_->size() ? &(*shown_)[i] : nullptr;
        const Shown* after = i < now->size() ? &(*now)[i] : nullptr;
        if (before != nullptr && after != nullptr && *before == *after)
            continue;
        if (before != nullptr)
            redraw(*before);
        if (after != nullptr)
            redraw(*after);
    }
    shown_ = std::move(now);
    if (!CGRectIsEmpty(changed))
        setNeedsDisplayInRect(changed);
}

// A whole redraw (the first, back in a window, a new area) takes the owner's texts as they are
// now; then the texts shown that meet the rectangle are drawn.
void ChartStripView::drawRect(const Rect& dirty)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    if (dirty == bounds() || !shown_)
        shown_ = recorded();
    if (!shown_) {
        draw_();
        return;
    }
    for (const Shown& shown : *shown_) {
        if (!CGRectIntersectsRect(shown.ink, dirty))
            continue;
        const RecordingContext::Operation& text = shown.text;
        context->setFillColor(text.color);
        context->drawText(text.text, text.rect, text.font, text.alignment, text.lineBreakMode);
    }
}
