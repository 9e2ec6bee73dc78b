/*
 * Shows columns of rows that turn by drag, tap or mouse wheel. Each entry of wheels_ keeps a
 * column's row count, selected row and scroll offset; counts are read from the data source on
 * reload, while titles and widths are asked of the delegate whenever they are needed. A drag moves
 * only the offset, and drag_.component tells which column it holds, or -1 once it ends. Every
 * change of selection goes through settle(), which brings offset and row back into line and tells
 * the delegate about the user's own choices.
 */
#include "UIKit/UIPickerView.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UITouch.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 9;
constexpr double kColumnGap = 4;
// A finger that moves less than this is a tap.
constexpr double kTapSlop = 6;
constexpr Color kFrameTop{0.2f, 0.21f, 0.25f, 1};
constexpr Color kFrameBottom{0.5f, 0.51f, 0.55f, 1};
constexpr Color kWheelShade{0.55f, 0.55f, 0.58f, 1};
constexpr Color kIndicator{0.55f, 0.6f, 0.85f, 0.35f};
constexpr Color kIndicatorEdge{0.35f, 0.4f, 0.6f, 0.8f};

}  // namespace

// A height of zero or less is replaced by the standard one.
UIPickerView::UIPickerView(const Rect& frame)
    : UIView({frame.x, frame.y, frame.width, frame.height > 0 ? frame.height : kHeight})
{
    setBackgroundColor(UIColor::clear());
}

void UIPickerView::setDataSource(UIPickerViewDataSource* source)
{
    dataSource_.set(source);
    reloadAllComponents();
}

void UIPickerView::setDelegate(UIPickerViewDelegate* delegate)
{
    delegate_.set(delegate);
    setNeedsDisplay();
}

void UIPickerView::setShowsSelectionIndicator(bool shows)
{
    showsIndicator_ = shows;
    setNeedsDisplay();
}

int UIPickerView::componentCount()
{
    UIPickerViewDataSource* source = dataSource_.get();
    // A negative count is raised to 0, because reloadAllComponents() converts the result to
    // size_t.
    return source != nullptr ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
}

int UIPickerView::rowCount(int component)
{
    UIPickerViewDataSource* source = dataSource_.get();
    return source != nullptr
        ? std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component))
        : 0;
}

std::string UIPickerView::titleForRow(int row, int component)
{
    UIPickerViewDelegate* delegate = delegate_.get();
    return delegate != nullptr ? delegate->pickerViewTitleForRow(*this, row, component)
                               : std::string();
}

double UIPickerView::widthForComponent(int component)
{
    UIPickerViewDelegate* delegate = delegate_.get();
    return delegate != nullptr ? delegate->pickerViewWidthForComponent(*this, component) : 0;
}

void UIPickerView::reloadAllComponents()
{
    // Columns that remain keep their selected row, which reloadComponent() then fits to the new
    // row count.
    wheels_.resize(size_t(componentCount()));
    for (int c = 0; c < numberOfComponents(); ++c) {
        reloadComponent(c);
    }
    setNeedsDisplay();
}

void UIPickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents()) {
        return;
    }
    Wheel& wheel = wheels_[size_t(component)];
    wheel.rows = rowCount(component);
    // Row 7 selected in a column that now has 5 rows becomes row 4; an empty column stores 0. The
    // delegate is not told, since the user chose nothing.
    settle(component, std::clamp(wheel.selected, 0, std::max(0, wheel.rows - 1)), false);
}

int UIPickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? wheels_[size_t(component)].rows : 0;
}

int UIPickerView::selectedRowInComponent(int component) const
{
    // An empty column still stores row 0, so its row count is tested to report -1 instead.
    if (component < 0 || component >= numberOfComponents() ||
        wheels_[size_t(component)].rows == 0) {
        return -1;
    }
    return wheels_[size_t(component)].selected;
}

void UIPickerView::selectRow(int row, int component, bool)
{
    // Rows out of range are ignored, not clamped.
    if (component >= 0 && component < numberOfComponents() && row >= 0 &&
        row < wheels_[size_t(component)].rows) {
        settle(component, row, false);
    }
}

void UIPickerView::settle(int component, int row, bool byUser)
{
    Wheel& wheel = wheels_[size_t(component)];
    // Compared before the row is overwritten, so that settling back on the same row does not
    // notify the delegate.
    const bool changed = wheel.selected != row;
    wheel.selected = row;
    wheel.offset = row * kRowHeight;
    setNeedsDisplay();
    // The delegate comes last, when row and offset already agree. It may reload the picker and
    // resize wheels_, so the wheel reference must not be used after the call.
    UIPickerViewDelegate* delegate = delegate_.get();
    if (byUser && changed && delegate != nullptr) {
        delegate->pickerViewDidSelectRow(*this, row, component);
    }
}

Rect UIPickerView::rectForComponent(int component) const
{
    const Rect& b = bounds();
    const int count = numberOfComponents();
    if (component < 0 || component >= count) {
        return {};
    }
    // The delegate's methods take a non-const picker, hence the cast in this const method.
    auto* self = const_cast<UIPickerView*>(this);
    // For two columns in a width of 320 this leaves 320 - 18 - 4 = 298.
    const double usable = b.width - 2 * kMargin - kColumnGap * (count - 1);
    auto widths = std::vector<double>(size_t(count));
    double asked = 0;
    int unasked = 0;
    for (int c = 0; c < count; ++c) {
        widths[size_t(c)] = self->widthForComponent(c);
        asked += std::max(0.0, widths[size_t(c)]);
        unasked += widths[size_t(c)] > 0 ? 0 : 1;
    }
    // Columns without a width of their own split what is left: if one of two asks for 100 out of
    // 298, the other gets 198.
    const double share = unasked > 0 ? std::max(0.0, usable - asked) / unasked : 0;
    double x = b.x + kMargin;
    // Columns asked for less than the whole width sit together in the middle.
    if (unasked == 0) {
        // Two columns of 100 out of 298 leave 98, so the first starts 49 further right, at 58
        // instead of 9.
        x += std::max(0.0, usable - asked) / 2;
    }
    for (int c = 0; c < component; ++c) {
        x += (widths[size_t(c)] > 0 ? widths[size_t(c)] : share) + kColumnGap;
    }
    const double width = widths[size_t(component)] > 0 ? widths[size_t(component)] : share;
    return {x, b.y + kMargin, width, b.height - 2 * kMargin};
}

int UIPickerView::componentAt(Point point) const
{
    for (int c = 0; c < numberOfComponents(); ++c) {
        const Rect column = rectForComponent(c);
        // Only x counts, so a point above or below a column still belongs to it. Neighbours both
        // reach into the gap between them, and the left one wins because it is tried first.
        if (point.x >= column.x - kColumnGap && point.x < column.maxX() + kColumnGap) {
            return c;
        }
    }
    return -1;
}

bool UIPickerView::turnByWheel(Point location, double deltaY)
{
    const int component = componentAt(location);
    // The mouse wheel is ignored while a finger holds a column.
    if (component < 0 || deltaY == 0 || drag_.component >= 0) {
        return false;
    }
    const Wheel& wheel = wheels_[size_t(component)];
    // Even the smallest turn moves one row; a delta of 2.4 row heights moves two.
    const double rows = std::max(1.0, std::round(std::abs(deltaY) / kRowHeight));
    const int row =
        std::clamp(wheel.selected + int(deltaY > 0 ? rows : -rows), 0, std::max(0, wheel.rows - 1));
    // Returns false when nothing can turn, such as at the first or last row.
    if (wheel.rows == 0 || row == wheel.selected) {
        return false;
    }
    settle(component, row, true);
    return true;
}

void UIPickerView::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    const Point p = touches.front()->locationInView(this);
    // The start offset is filled in below, once the touch is known to be on a column.
    drag_ = {componentAt(p), p.y, 0, false};
    if (drag_.component >= 0) {
        drag_.startOffset = wheels_[size_t(drag_.component)].offset;
    }
}

void UIPickerView::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    if (drag_.component < 0) {
        return;
    }
    Wheel& wheel = wheels_[size_t(drag_.component)];
    // A finger moving down lowers the offset and so brings earlier rows to the middle.
    const double dy = touches.front()->locationInView(this).y - drag_.startY;
    // Once set, the flag stays set, so a drag that returns to its start does not end as a tap.
    drag_.moved = drag_.moved || std::abs(dy) > kTapSlop;
    // The wheel turns with the finger and may go half a row past either end.
    wheel.offset =
        std::clamp(drag_.startOffset - dy, -kRowHeight / 2, (wheel.rows - 0.5) * kRowHeight);
    setNeedsDisplay();
}

void UIPickerView::touchesEnded(const UITouchSet& touches, const UIEvent&)
{
    const int component = drag_.component;
    drag_.component = -1;
    // The data source may have reloaded with fewer columns during the drag, so the index is
    // checked again.
    if (component < 0 || component >= numberOfComponents()) {
        return;
    }
    // Keeps the picker alive through settle(), whose delegate call may release it.
    const auto keep = weak_from_this().lock();
    Wheel& wheel = wheels_[size_t(component)];
    if (wheel.rows == 0) {
        return;
    }
    double offset = wheel.offset;
    if (!drag_.moved) {
        // A tap: the row under the finger comes to the middle.
        const double middle = bounds().y + bounds().height / 2;
        // A tap one row height below the middle adds one row: from row 3 it selects row 4.
        offset += touches.front()->locationInView(this).y - middle;
    }
    // Rounds to the nearest row; an offset dragged past an end comes back to the first or last
    // one.
    settle(component, std::clamp(int(std::lround(offset / kRowHeight)), 0, wheel.rows - 1), true);
}

void UIPickerView::touchesCancelled(const UITouchSet&, const UIEvent&)
{
    const int component = drag_.component;
    drag_.component = -1;
    if (component >= 0 && component < numberOfComponents()) {
        // The drag never changed the selected row, so settling on it undoes the turn without a
        // call to the delegate.
        settle(component, wheels_[size_t(component)].selected, false);
    }
}

void UIPickerView::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Color frame[] = {kFrameTop, kFrameBottom, kFrameTop};
    context->drawLinearGradient(frame, {0, rect.y}, {0, rect.maxY()});
    for (int c = 0; c < numberOfComponents(); ++c) {
        drawWheel(c, rectForComponent(c));
    }
    // Painted after the wheels and half transparent, so the rows show through it.
    if (showsIndicator_) {
        const double middle = rect.y + rect.height / 2;
        const Rect bar{
            rect.x + kMargin / 2, middle - kRowHeight / 2, rect.width - kMargin, kRowHeight};
        context->setFillColor(kIndicator);
        context->fillRect(bar);
        context->setStrokeColor(kIndicatorEdge);
        context->setLineWidth(1);
        context->strokeRect(bar);
    }
}

// Rows drawn around the middle line as far as the column reaches, the wheel shaded toward its
// top and bottom edges.
void UIPickerView::drawWheel(int component, const Rect& column)
{
    GraphicsContext& context = *GraphicsContext::current();
    const Wheel& wheel = wheels_[size_t(component)];
    context.saveGState();
    context.clipToRect(column);
    const Color shade[] = {kWheelShade, UIColor::white(), UIColor::white(), kWheelShade};
    context.drawLinearGradient(shade, {0, column.y}, {0, column.maxY()});
    const double middle = bounds().y + bounds().height / 2;
    const UIFont font = UIFont::named("Helvetica-Bold", 20);
    const double lineHeight = font.metrics().lineHeight;
    // Rounding outward includes rows cut by the column's edges. A column four row heights high,
    // resting on row 5, draws rows 3 to 7. With no rows last is -1 and the loop does not run.
    const int first = std::max(0, int(std::floor((wheel.offset - column.height / 2) / kRowHeight)));
    const int last =
        std::min(wheel.rows - 1, int(std::ceil((wheel.offset + column.height / 2) / kRowHeight)));
    context.setFillColor(UIColor::black());
    for (int row = first; row <= last; ++row) {
        // The row whose position equals the offset lands on the middle line.
        const double center = middle + row * kRowHeight - wheel.offset;
        context.drawText(titleForRow(row, component),
            {column.x + 6, center - lineHeight / 2, column.width - 12, lineHeight}, font,
            TextAlignment::Center, LineBreakMode::TailTruncation);
    }
    // Ends the clipping first, because the border is drawn half a point outside the column.
    context.restoreGState();
    context.setStrokeColor(kFrameTop);
    context.setLineWidth(1);
    context.strokeRect({column.x - 0.5, column.y - 0.5, column.width + 1, column.height + 1});
}
