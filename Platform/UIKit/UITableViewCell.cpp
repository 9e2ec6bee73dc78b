/*
 * Builds, lays out and paints one table row. Setters store state and then ask for a layout, a
 * redraw or both; layoutSubviews turns the state into frames, and drawRect paints what is not a
 * subview: selection, grouped box, separator and standard accessory. Selection and highlight meet
 * in showsSelection, which both the label colours and the drawing consult, so the two agree. The
 * edit controls and the delete button change no rows themselves: they find the table through the
 * cell's superview and report to it, and do nothing when the cell is not directly inside a table.
 */
#include "UIKit/UITableViewCell.h"

#include "Graphics/GraphicsContext.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIEvent.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIGeometry.h"
#include "UIKit/UITableView.h"
#include "UIKit/ViewSlot.h"

#include <cmath>

namespace {

// Sizes are in the cell's own coordinates. kAccessoryWidth is the strip kept free for a drawn
// accessory, margin included, while a custom accessory view brings its own width.
constexpr double kMargin = UITableViewCell::kContentMargin;
constexpr double kAccessoryWidth = 30;
constexpr double kConfirmWidth = 64;
const UIColor kBlueSelection{0.02f, 0.45f, 0.93f, 1};
const UIColor kGraySelection{0.70f, 0.70f, 0.70f, 1};
const UIColor kAccessoryGray{0.50f, 0.50f, 0.50f, 1};
const UIColor kCheckBlue{0.20f, 0.31f, 0.52f, 1};
const UIColor kDeleteRed{0.85f, 0.12f, 0.10f, 1};
const UIColor kGroupedBorder{0.67f, 0.67f, 0.67f, 1};

}  // namespace

// The delete circle and the reorder grip: drawn views that pass their touches to the table.
class UITableViewCell::EditControl : public UIView {
public:
    enum class Kind { Delete, Reorder };
    EditControl(UITableViewCell& cell, Kind kind)
        : cell_(cell)
        , kind_(kind)
    {
    }

    void drawRect(const Rect&) override
    {
        GraphicsContext* g = GraphicsContext::current();
        const Rect b = bounds();
        const Point c{b.x + b.width / 2, b.y + b.height / 2};
        if (kind_ == Kind::Delete) {
            g->setFillColor(kDeleteRed);
            g->beginPath();
            g->addArc(c, 10, 0, 2 * M_PI, false);
            g->fillPath();
            g->setFillColor(UIColor::white());
            // A bar 12 wide and 3 high, centred on the circle: half of each is taken off the
            // centre point.
            g->fillRect({c.x - 6, c.y - 1.5, 12, 3});
            return;
        }
        g->setFillColor(kAccessoryGray);
        // Three bars 2 high and 5 apart. In a row 44 high the centre is 22, so they start at 16,
        // 21 and 26, and the middle bar spans 21 to 23.
        for (int line = -1; line <= 1; ++line) {
            g->fillRect({c.x - 9, c.y + line * 5 - 1, 18, 2});
        }
    }

    void touchesBegan(const UITouchSet& touches, const UIEvent&) override
    {
        // Locations are given in the table's coordinates, which stay put under the finger while
        // the dragged cell moves. A delete control does nothing on touch down; it waits for the
        // touch to end.
        if (UITableView* table = cell_.table(); table != nullptr && kind_ == Kind::Reorder) {
            table->reorderBegan(cell_, touches.front()->locationInView(table));
        }
    }
    void touchesMoved(const UITouchSet& touches, const UIEvent&) override
    {
        if (UITableView* table = cell_.table(); table != nullptr && kind_ == Kind::Reorder) {
            table->reorderMoved(touches.front()->locationInView(table));
        }
    }
    void touchesEnded(const UITouchSet& touches, const UIEvent&) override
    {
        UITableView* table = cell_.table();
        if (table == nullptr) {
            return;
        }
        if (kind_ == Kind::Reorder) {
            // The delete control counts as tapped when the finger lifts inside it, so sliding off
            // before lifting calls the tap off. A reorder ends wherever the finger is.
            table->reorderEnded(touches.front()->locationInView(table));
        } else if (bounds().contains(touches.front()->locationInView(this))) {
            table->deleteControlTapped(cell_);
        }
    }
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override
    {
        // A cancelled drag is ended like a finished one, so that the table, told of the start by
        // reorderBegan, also hears of the end and is not left in the middle of a move. A cancelled
        // touch on the delete control is dropped.
        if (kind_ == Kind::Reorder) {
            touchesEnded(touches, event);
        }
    }

private:
    // A plain reference, read by the touch handlers. The cell makes the control and holds it, so
    // the control must not receive touches after its cell is gone.
    UITableViewCell& cell_;
    Kind kind_;
};

// Makes all the standard parts whatever the style, so the label and image accessors have something
// to return in each style. The style then decides fonts, alignment and colours here, and frames in
// layoutSubviews. The 320 by 44 frame is a starting size.
UITableViewCell::UITableViewCell(UITableViewCellStyle style, std::string reuseIdentifier)
    : UIView({0, 0, 320, 44})
    , style_(style)
    , reuseIdentifier_(std::move(reuseIdentifier))
{
    contentView_ = std::make_shared<UIView>();
    addSubview(contentView_);
    imageView_ = std::make_shared<UIImageView>();
    textLabel_ = std::make_shared<UILabel>();
    detailTextLabel_ = std::make_shared<UILabel>();
    for (const std::shared_ptr<UIView>& part : {std::shared_ptr<UIView>(imageView_),
             std::shared_ptr<UIView>(textLabel_), std::shared_ptr<UIView>(detailTextLabel_)}) {
        // Clear parts let the selection or background behind them show around the text.
        part->setBackgroundColor(UIColor::clear());
        contentView_->addSubview(part);
    }
    textLabel_->setFont(UIFont::boldSystem(style_ == UITableViewCellStyle::Value2 ? 12 : 17));
    detailTextLabel_->setFont(UIFont::system(style_ == UITableViewCellStyle::Subtitle ? 14 : 15));
    switch (style_) {
    case UITableViewCellStyle::Default: detailTextLabel_->setHidden(true); break;
    case UITableViewCellStyle::Value1:
        detailTextLabel_->setTextAlignment(TextAlignment::Right);
        break;
    case UITableViewCellStyle::Value2:
        textColor_ = kCheckBlue;
        detailColor_ = UIColor::black();
        textLabel_->setTextAlignment(TextAlignment::Right);
        break;
    case UITableViewCellStyle::Subtitle: detailColor_ = kAccessoryGray; break;
    }
    // The switch changes textColor_ and detailColor_, which are only stored values; this call
    // hands them to the labels, so it has to come after the switch.
    updateLabelColours();
}

UITableViewCell::~UITableViewCell() = default;

UITableView* UITableViewCell::table() const
{
    // Looks at the direct superview only. The result is null while the cell is in no table, and
    // callers check for that.
    return dynamic_cast<UITableView*>(superview());
}

// Resets the looks that belong to the last row, through the setters so that the label colours
// follow. Texts, image, accessory and edit controls are left as they were; whoever fills the cell
// for its new row has to set the ones that differ.
void UITableViewCell::prepareForReuse()
{
    setSelected(false);
    setHighlighted(false);
    setShowsDeleteConfirmation(false);
    setAlpha(1);
}

void UITableViewCell::setAccessoryType(UITableViewCellAccessoryType type)
{
    // Both are needed: the accessory's width changes the room of the content view, and the
    // accessory itself is painted by drawRect.
    accessoryType_ = type;
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::setAccessoryView(std::shared_ptr<UIView> view)
{
    replaceSlotView(*this, accessoryView_, std::move(view), -1);
    setNeedsLayout();
    setNeedsDisplay();
}

void UITableViewCell::setSelectionStyle(UITableViewCellSelectionStyle style)
{
    selectionStyle_ = style;
    setNeedsDisplay();
}

void UITableViewCell::setBackgroundView(std::shared_ptr<UIView> view)
{
    replaceSlotView(*this, backgroundView_, std::move(view), 0);
    setNeedsLayout();
}

void UITableViewCell::setSelectedBackgroundView(std::shared_ptr<UIView> view)
{
    // The position passed is 1 when there is a plain background view and 0 when there is none, so
    // the selected background is placed after the plain one.
    replaceSlotView(
        *this, selectedBackgroundView_, std::move(view), backgroundView_ != nullptr ? 1 : 0);
    setNeedsLayout();
    // Also sets whether the new view is hidden; without this it would show in a row that is not
    // selected until the next change of selection.
    updateLabelColours();
}

void UITableViewCell::setSelected(bool selected, bool)
{
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    updateLabelColours();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    if (highlighted_ == highlighted) {
        return;
    }
    highlighted_ = highlighted;
    updateLabelColours();
}

bool UITableViewCell::showsSelection() const
{
    // Either flag is enough, so a row that goes from highlighted to selected keeps its look if the
    // new flag is set before the old one is cleared. With style None the flags still change but
    // nothing shows.
    return (selected_ || highlighted_) && selectionStyle_ != UITableViewCellSelectionStyle::None;
}

// A selected row shows white text on the selection colour (or on its selected background view).
void UITableViewCell::updateLabelColours()
{
    const bool shown = showsSelection();
    textLabel_->setTextColor(shown ? UIColor::white() : textColor_);
    detailTextLabel_->setTextColor(shown ? UIColor::white() : detailColor_);
    if (selectedBackgroundView_ != nullptr) {
        selectedBackgroundView_->setHidden(!shown);
    }
    setNeedsDisplay();
}

void UITableViewCell::setEditing(bool editing, UITableViewCellEditingStyle style, bool movable)
{
    // Starts true when the mode itself changes, even if no control comes or goes: a row with
    // neither control still has to hide its accessory and give that room to the content.
    bool changed = editing_ != editing;
    editing_ = editing;
    // Brings one control in line with what is wanted: makes it when missing, removes it when no
    // longer wanted, else leaves it alone. Repeated calls with the same arguments therefore keep
    // the same control objects and ask for no layout.
    const auto place = [this, &changed](std::shared_ptr<EditControl>& control, bool wanted,
                           EditControl::Kind kind) {
        if (wanted && control == nullptr) {
            control = std::make_shared<EditControl>(*this, kind);
            addSubview(control);
            changed = true;
        } else if (!wanted && control != nullptr) {
            control->removeFromSuperview();
            control.reset();
            changed = true;
        }
    };
    // Delete is the one editing style that gets a control here; None and Insert leave the left end
    // empty and the content unindented.
    place(deleteControl_, editing && style == UITableViewCellEditingStyle::Delete,
        EditControl::Kind::Delete);
    place(reorderControl_, editing && movable, EditControl::Kind::Reorder);
    if (!editing) {
        setShowsDeleteConfirmation(false);
    }
    if (changed) {
        setNeedsLayout();
        setNeedsDisplay();
    }
}

// The delete button ("删除") stands at the right end while the row waits for the choice.
void UITableViewCell::setShowsDeleteConfirmation(bool shows)
{
    // The button's existence is the state: showsDeleteConfirmation tests the pointer. A second
    // call with true must therefore stop here, or it would add another button over the first.
    if (shows == showsDeleteConfirmation()) {
        return;
    }
    if (!shows) {
        confirmButton_->removeFromSuperview();
        confirmButton_.reset();
        return;
    }
    confirmButton_ = std::make_shared<UIButton>(Rect{}, UIButtonType::Custom);
    confirmButton_->setTitle("删除", UIControlStateNormal);
    confirmButton_->setTitleColor(UIColor::white(), UIControlStateNormal);
    confirmButton_->setBackgroundColor(kDeleteRed);
    confirmButton_->layer().setCornerRadius(5);
    confirmButton_->addAction(this, &UITableViewCell::confirmDelete, UIControlEventTouchUpInside);
    addSubview(confirmButton_);
    // The button is made with an empty frame and gets its place in layoutSubviews. Removing it
    // needs no layout, since the content view's width does not depend on it.
    setNeedsLayout();
}

void UITableViewCell::confirmDelete()
{
    if (UITableView* t = table()) {
        t->deleteConfirmed(*this);
    }
}

void UITableViewCell::setTableLook(
    bool grouped, UITableViewCellPlace place, const UIColor& separatorColor, bool separators)
{
    // The table sets the look whenever it places the cell; comparing first saves a redraw when the
    // row's place and style are as before.
    if (grouped_ == grouped && place_ == place && separatorColor_ == separatorColor &&
        separators_ == separators) {
        return;
    }
    grouped_ = grouped;
    place_ = place;
    separatorColor_ = separatorColor;
    separators_ = separators;
    setNeedsDisplay();
}

double UITableViewCell::accessoryWidth() const
{
    if (accessoryView_ != nullptr) {
        // The view's own width counts, plus the margin to its right: a view 20 wide takes 30.
        // layoutSubviews moves the view but keeps its size, so the result is stable from one
        // layout to the next.
        return accessoryView_->frame().width + kMargin;
    }
    return accessoryType_ == UITableViewCellAccessoryType::None ? 0 : kAccessoryWidth;
}

void UITableViewCell::layoutSubviews()
{
    const Rect b = bounds();
    const double left = deleteControl_ != nullptr ? kEditIndent : 0;
    // The grip replaces the accessory at the right end, and an editing row without a grip keeps no
    // room there. In a cell 320 wide, both edit controls leave the content 320 - 32 - 40 = 248; a
    // disclosure arrow outside edit mode leaves 290.
    const double right = reorderControl_ != nullptr ? kReorderWidth
        : editing_                                  ? 0
                                                    : accessoryWidth();
    const Rect content{left, 0, std::max(0.0, b.width - left - right), b.height};
    contentView_->setFrame(content);
    // Backgrounds fill the whole cell, under the edit controls and accessory too, not just the
    // content's part.
    for (UIView* background : {backgroundView_.get(), selectedBackgroundView_.get()}) {
        if (background != nullptr) {
            background->setFrame(b);
        }
    }
    if (deleteControl_ != nullptr) {
        deleteControl_->setFrame({0, 0, kEditIndent, b.height});
    }
    if (reorderControl_ != nullptr) {
        reorderControl_->setFrame({b.width - kReorderWidth, 0, kReorderWidth, b.height});
    }
    if (accessoryView_ != nullptr) {
        const Rect f = accessoryView_->frame();
        accessoryView_->setFrame(
            {b.width - kMargin - f.width, (b.height - f.height) / 2, f.width, f.height});
        accessoryView_->setHidden(editing_);
    }
    if (confirmButton_ != nullptr) {
        // Placed over the content rather than beside it: in a cell 320 by 44 it stands at x 246, y
        // 7, and the content view keeps its width.
        confirmButton_->setFrame(
            {b.width - kConfirmWidth - kMargin, (b.height - 30) / 2, kConfirmWidth, 30});
    }
    // The parts inside the content view, by style.
    double x = kMargin;
    if (imageView_->image() != nullptr) {
        // The image gets a square no higher than the row. In a row 44 high, one 29 wide gets side
        // 29 and the text starts at 39; one 57 wide is held to 44 and the text starts at 54.
        const double side = std::min(b.height, imageView_->sizeThatFits({}).width);
        imageView_->setFrame({0, (b.height - side) / 2, side, side});
        x = side + kMargin;
    } else {
        imageView_->setFrame({});
    }
    const double width = std::max(0.0, content.width - x - kMargin);
    switch (style_) {
    case UITableViewCellStyle::Default: textLabel_->setFrame({x, 0, width, b.height}); break;
    case UITableViewCellStyle::Value1:
        // The two labels share the middle fifth. With a width of 270 from x 10, the text label
        // spans 10 to 172 and the detail label 118 to 280; one is set left and the other right, so
        // they meet only when the texts are long.
        textLabel_->setFrame({x, 0, width * 0.6, b.height});
        detailTextLabel_->setFrame({x + width * 0.4, 0, width * 0.6, b.height});
        break;
    case UITableViewCellStyle::Value2:
        // A fixed label column of 67, then a gap of 6 before the detail text, which takes what is
        // left: 197 of 270.
        textLabel_->setFrame({x, 0, 67, b.height});
        detailTextLabel_->setFrame({x + 73, 0, std::max(0.0, width - 73), b.height});
        break;
    case UITableViewCellStyle::Subtitle:
        textLabel_->setFrame({x, 2, width, b.height * 0.55});
        detailTextLabel_->setFrame({x, b.height * 0.55, width, b.height * 0.4});
        break;
    }
}

// Background (a grouped row's box, the selection), separator, then the standard accessory.
void UITableViewCell::drawRect(const Rect&)
{
    GraphicsContext* g = GraphicsContext::current();
    const Rect b = bounds();
    // In a grouped table the box paints the selection itself, because a plain fill would cover the
    // rounded corners.
    if (grouped_) {
        drawGroupedBox(b);
    } else if (showsSelection() && selectedBackgroundView_ == nullptr) {
        g->setFillColor(selectionStyle_ == UITableViewCellSelectionStyle::Gray ? kGraySelection
                                                                               : kBlueSelection);
        g->fillRect(b);
    }
    const bool last =
        place_ == UITableViewCellPlace::Bottom || place_ == UITableViewCellPlace::Single;
    // The last row of a grouped section has the box's border as its lower edge, so it gets no
    // separator. In other grouped rows the separator lies over the box's bottom line and so must
    // be painted after it.
    if (separators_ && !(grouped_ && last)) {
        g->setFillColor(separatorColor_);
        g->fillRect({b.x, b.maxY() - 1, b.width, 1});
    }
    if (accessoryView_ == nullptr && !editing_) {
        drawAccessory();
    }
}

// A grouped row is part of a white box with rounded outer corners.
void UITableViewCell::drawGroupedBox(const Rect& b) const
{
    GraphicsContext* g = GraphicsContext::current();
    const bool roundTop =
        place_ == UITableViewCellPlace::Top || place_ == UITableViewCellPlace::Single;
    const bool roundBottom =
        place_ == UITableViewCellPlace::Bottom || place_ == UITableViewCellPlace::Single;
    const double r = 8;
    // Half a unit in, so that the border, 1 wide and centred on the path, fills exactly the
    // outermost unit of the cell instead of being cut in half by its edge.
    const Rect box = CGRectInset(b, 0.5, 0.5);
    const auto addBox = [&] {
        // A round corner is an arc that touches the line to the corner and the line from there
        // toward the next point; a square one is a plain line to the corner.
        const auto corner = [&](bool round, Point at, Point toward) {
            round ? g->addArcToPoint(at, toward, r) : g->addLineTo(at);
        };
        g->beginPath();
        // Starts below the top left corner when that is round, so the first arc has a left edge to
        // join. The path then runs clockwise, and closePath draws the left side.
        g->moveTo({box.x, box.y + (roundTop ? r : 0)});
        corner(roundTop, {box.x, box.y}, {box.x + r, box.y});
        corner(roundTop, {box.maxX(), box.y}, {box.maxX(), box.y + r});
        corner(roundBottom, {box.maxX(), box.maxY()}, {box.maxX() - r, box.maxY()});
        corner(roundBottom, {box.x, box.maxY()}, {box.x, box.maxY() - r});
        g->closePath();
    };
    addBox();
    g->setFillColor(showsSelection() && selectedBackgroundView_ == nullptr
            ? (selectionStyle_ == UITableViewCellSelectionStyle::Gray ? kGraySelection
                                                                      : kBlueSelection)
            : UIColor::white());
    g->fillPath();
    // The same path is built again for the stroke, as filling uses up the current one.
    addBox();
    g->setStrokeColor(kGroupedBorder);
    g->setLineWidth(1);
    g->strokePath();
}

void UITableViewCell::drawAccessory() const
{
    GraphicsContext* g = GraphicsContext::current();
    const Rect b = bounds();
    // Centre of the strip, moved 2 left: 303 in a cell 320 wide, so the disclosure arrow runs from
    // 300 to 306.
    const Point c{b.maxX() - kAccessoryWidth / 2 - 2, b.y + b.height / 2};
    const UIColor ink = showsSelection() ? UIColor::white() : kAccessoryGray;
    switch (accessoryType_) {
    case UITableViewCellAccessoryType::None: return;
    case UITableViewCellAccessoryType::DisclosureIndicator:
        g->setStrokeColor(ink);
        g->setLineWidth(3);
        g->beginPath();
        g->moveTo({c.x - 3, c.y - 6});
        g->addLineTo({c.x + 3, c.y});
        g->addLineTo({c.x - 3, c.y + 6});
        g->strokePath();
        return;
    case UITableViewCellAccessoryType::DetailDisclosureButton:
        g->setFillColor(kBlueSelection);
        g->beginPath();
        g->addArc(c, 11, 0, 2 * M_PI, false);
        g->fillPath();
        g->setStrokeColor(UIColor::white());
        g->setLineWidth(2.5);
        g->beginPath();
        g->moveTo({c.x - 2, c.y - 5});
        g->addLineTo({c.x + 3, c.y});
        g->addLineTo({c.x - 2, c.y + 5});
        g->strokePath();
        return;
    case UITableViewCellAccessoryType::Checkmark:
        // Blue outside a selection, unlike the grey arrow, and white on the selection colour.
        g->setStrokeColor(showsSelection() ? UIColor::white() : kCheckBlue);
        g->setLineWidth(3);
        g->beginPath();
        g->moveTo({c.x - 7, c.y});
        g->addLineTo({c.x - 2, c.y + 6});
        g->addLineTo({c.x + 7, c.y - 7});
        g->strokePath();
        return;
    }
}
