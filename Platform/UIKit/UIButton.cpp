/*
 * Keeps a table of titles, colours and pictures by control state and shows the entries that suit
 * the state of the moment. Setters for those tables and changes of enabled, selected or
 * highlighted end in stateChanged(), which refreshes the label and asks for layout and drawing.
 * The label holds a copy of the title and colour, while images are looked up afresh in drawRect().
 * Touch tracking in the base class reaches this code through the virtual setHighlighted().
 */
#include "UIKit/UIButton.h"

#include "Graphics/GraphicsContext.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kRoundedRadius = 9;
constexpr UIColor kRoundedTitle{0.22f, 0.33f, 0.53f, 1};
constexpr UIColor kRoundedEdge{0.55f, 0.6f, 0.7f, 1};
constexpr UIColor kRoundedPressed{0.2f, 0.45f, 0.9f, 1};

}  // namespace

std::shared_ptr<UIButton> UIButton::buttonWithType(UIButtonType type)
{
    return std::make_shared<UIButton>(Rect{}, type);
}

// The label must exist and the normal colour be set before stateChanged() runs at the end, since
// it writes both to the label.
UIButton::UIButton(const Rect& frame, UIButtonType type)
    : UIControl(frame)
    , type_(type)
    , titleLabel_(std::make_shared<UILabel>(Rect{0, 0, frame.width, frame.height}))
{
    titleLabel_->setBackgroundColor(UIColor::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setLineBreakMode(LineBreakMode::MiddleTruncation);
    titleLabel_->setFont(type == UIButtonType::RoundedRect ? UIFont::named("Helvetica-Bold", 15)
                                                           : UIFont::named("Helvetica", 15));
    titleColors_[UIControlStateNormal] =
        type == UIButtonType::RoundedRect ? kRoundedTitle : UIColor::white();
    // Pressing turns the rounded box blue, so the title switches to white to stay readable.
    if (type == UIButtonType::RoundedRect) {
        titleColors_[UIControlStateHighlighted] = UIColor::white();
    }
    addSubview(titleLabel_);
    stateChanged();
}

// Tries the exact state, then disabled, selected and highlighted in that order, then normal. For
// selected and highlighted together (4 | 1 = 5), with entries only for 4 and 0, the entry for 4 is
// returned. With no entry for normal either, the result is empty.
template <typename T>
std::optional<T> UIButton::lookup(const std::map<unsigned, T>& table, unsigned state)
{
    // A stored null picture counts as found: setting null for the highlighted state shows no
    // picture there instead of falling back to the normal one.
    const auto found = table.find(state);
    if (found != table.end()) {
        return found->second;
    }
    // A combined state (selected and highlighted) falls back to its strongest single part.
    for (const unsigned single :
        {UIControlStateDisabled, UIControlStateSelected, UIControlStateHighlighted}) {
        const auto part = table.find(single);
        if ((state & single) != 0 && part != table.end()) {
            return part->second;
        }
    }
    const auto normal = table.find(UIControlStateNormal);
    return normal == table.end() ? std::nullopt : std::optional<T>(normal->second);
}

void UIButton::setTitle(const std::string& title, unsigned state)
{
    titles_[state] = title;
    stateChanged();
}

std::optional<std::string> UIButton::titleForState(unsigned state) const
{
    return lookup(titles_, state);
}

void UIButton::setTitleColor(const UIColor& color, unsigned state)
{
    titleColors_[state] = color;
    stateChanged();
}

// White is the last resort, though the constructor always fills in a normal colour.
UIColor UIButton::titleColorForState(unsigned state) const
{
    return lookup(titleColors_, state).value_or(UIColor::white());
}

void UIButton::setImage(std::shared_ptr<UIImage> image, unsigned state)
{
    images_[state] = std::move(image);
    stateChanged();
}

std::shared_ptr<UIImage> UIButton::imageForState(unsigned state) const
{
    return lookup(images_, state).value_or(nullptr);
}

void UIButton::setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state)
{
    backgrounds_[state] = std::move(image);
    stateChanged();
}

std::shared_ptr<UIImage> UIButton::backgroundImageForState(unsigned state) const
{
    return lookup(backgrounds_, state).value_or(nullptr);
}

void UIButton::setShowsTouchWhenHighlighted(bool shows)
{
    showsTouch_ = shows;
    setNeedsDisplay();
}

// The base must record the flag first, because stateChanged() reads state() to choose the title
// and colour. The two setters below keep the same order.
void UIButton::setEnabled(bool enabled)
{
    UIControl::setEnabled(enabled);
    stateChanged();
}

void UIButton::setSelected(bool selected)
{
    UIControl::setSelected(selected);
    stateChanged();
}

void UIButton::setHighlighted(bool highlighted)
{
    UIControl::setHighlighted(highlighted);
    stateChanged();
}

// The title label shows the current state's title at once, so code reading it after a change
// sees the new text.
void UIButton::stateChanged()
{
    titleLabel_->setText(currentTitle());
    titleLabel_->setTextColor(titleColorForState(state()));
    setNeedsLayout();
    setNeedsDisplay();
}

// The label follows the button's size here, so a resized button keeps its title centred.
void UIButton::layoutSubviews()
{
    titleLabel_->setFrame(bounds());
}

// Paints from back to front: background picture or rounded box, then the image, then the glow. A
// background picture is fitted to the rectangle and replaces the box.
void UIButton::drawRect(const Rect& rect)
{
    if (const auto background = currentBackgroundImage()) {
        background->drawInRect(rect);
    } else if (type_ == UIButtonType::RoundedRect) {
        drawRoundedBox(rect);
    }
    if (const auto image = currentImage()) {
        // The image keeps its own size and is centred: a 20 by 20 image in a 100 by 40 button
        // starts at (40, 10). A larger one gets a negative offset and extends past the edges
        // equally on both sides.
        const Size size = image->size();
        image->drawAtPoint(
            {rect.x + (rect.width - size.width) / 2, rect.y + (rect.height - size.height) / 2});
    }
    if (showsTouch_ && isHighlighted()) {
        drawGlow(rect);
    }
}

void UIButton::drawRoundedBox(const Rect& rect) const
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    // Insetting by half a unit keeps the one-unit stroke within the rectangle: centred on 0.5, it
    // covers 0 to 1.
    const Rect box{rect.x + 0.5, rect.y + 0.5, rect.width - 1, rect.height - 1};
    // The radius is capped at half the shorter side so that opposite corners cannot overlap; a
    // button 13 high has a box 12 high and a radius of 6.
    const double r = std::min({kRoundedRadius, box.width / 2, box.height / 2});
    const auto outline = [&] {
        context->beginPath();
        context->addRoundedRect(box, r);
    };
    outline();
    context->setFillColor(isHighlighted() ? kRoundedPressed : UIColor::white());
    context->fillPath();
    // The outline is built again so the stroke does not depend on fillPath() leaving the path in
    // place.
    outline();
    context->setStrokeColor(kRoundedEdge);
    context->setLineWidth(1);
    context->strokePath();
}

// Concentric discs of faint white, brightest in the middle.
void UIButton::drawGlow(const Rect& rect) const
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Point center{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The discs overlap, so their whites add up. With ordinary blending the outermost ring is 25%
    // white and the centre, under all four, about 68% (1 - 0.75^4). The radii are fixed, whatever
    // the button's size.
    constexpr std::array<double, 4> radii = {20, 14, 9, 5};
    for (const double radius : radii) {
        context->beginPath();
        context->addArc(center, radius, 0, 2 * M_PI, false);
        context->setFillColor({1, 1, 1, 0.25f});
        context->fillPath();
    }
}
