/*
 * Shows the rows of a data source in a scroll view, getting cells as rows come into sight. Setters
 * that affect heights clear loaded_; the next layout then reloads and measures the sections into
 * sections_, from which row rectangles, hit tests and scroll targets are worked out.
 * layoutSubviews compares the visible rectangle with visible_, moves cells that left it into pool_
 * by reuse identifier and asks the data source for the missing ones. Touches, edit mode and
 * reordering find their row through the same geometry or through visible_, and report to the
 * delegate or data source.
 */
#include "UIKit/UITableView.h"

#include "UIKit/UIEvent.h"
#include "UIKit/UIFont.h"
#include "UIKit/ViewSlot.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The classic look's measures: a grouped table's boxes stand in from the sides and apart.
constexpr double kGroupedInset = 10;
constexpr double kGroupedGap = 10;
constexpr double kPlainTitleHeight = 22;
// Chinese glyphs fill the font's line up to its top, so a title line set at the bar's top edge
// looks cut off; dropped this far the glyphs stand clear of both edges of the 22-point bar.
constexpr double kPlainTitleDrop = 2;
constexpr double kGroupedHeaderTitleHeight = 36;
constexpr double kGroupedFooterTitleHeight = 30;
constexpr double kTitleIndent = 20;

}  // namespace

// The default heights go back to the table, so a delegate that leaves them alone gives the same
// layout as no delegate.
double UITableViewDelegate::heightForRowAtIndexPath(UITableView& table, NSIndexPath)
{
    return table.rowHeight();
}

double UITableViewDelegate::heightForHeaderInSection(UITableView& table, int section)
{
    return table.defaultHeaderHeight(section);
}

double UITableViewDelegate::heightForFooterInSection(UITableView& table, int section)
{
    return table.defaultFooterHeight(section);
}

UITableView::UITableView(const Rect& frame, UITableViewStyle style)
    : UIScrollView(frame)
    , style_(style)
{
    setAlwaysBounceVertical(true);
    if (style_ == UITableViewStyle::Grouped) {
        setBackgroundColor({0.77f, 0.80f, 0.85f, 1});
    } else {
        setBackgroundColor(UIColor::white());
    }
}

UITableView::~UITableView() = default;

bool UITableView::drawsContent() const
{
    // A table of exactly this class reports no drawing of its own; its cells and views supply the
    // picture. A subclass, which may draw, gets the scroll view's answer.
    return typeid(*this) != typeid(UITableView) && UIScrollView::drawsContent();
}

void UITableView::setDataSource(UITableViewDataSource* dataSource)
{
    dataSource_.set(dataSource);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setDelegate(UITableViewDelegate* delegate)
{
    tableDelegate_.set(delegate);
    // One object serves both roles, so it is registered twice: the table's questions go through
    // tableDelegate_, the scroll view's through the base. Another delegate may give other heights,
    // hence the new measuring.
    UIScrollView::setDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setRowHeight(double height)
{
    rowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSeparatorStyle(UITableViewCellSeparatorStyle style)
{
    separatorStyle_ = style;
    // Separators do not affect heights, so the geometry stays valid; the layout hands the new
    // style to the cells through placeCell.
    setNeedsLayout();
}

void UITableView::setSeparatorColor(const UIColor& color)
{
    separatorColor_ = color;
    setNeedsLayout();
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view)
{
    replaceSlotView(*this, tableHeaderView_, std::move(view), -1);
    // The height of this view shifts every section down, so their tops must be measured again.
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view)
{
    replaceSlotView(*this, tableFooterView_, std::move(view), -1);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setBackgroundView(std::shared_ptr<UIView> view)
{
    // Index 0 goes with layoutSubviews, which inserts cells at index 1 while a background view is
    // set. The view takes no part in the geometry, so loaded_ is left alone.
    replaceSlotView(*this, backgroundView_, std::move(view), 0);
    setNeedsLayout();
}

double UITableView::defaultHeaderHeight(int section)
{
    UITableViewDataSource* source = dataSource();
    const bool titled =
        source != nullptr && !source->titleForHeaderInSection(*this, section).empty();
    if (style_ == UITableViewStyle::Grouped) {
        // An untitled grouped section still gets 10 points above and below, so two such neighbours
        // stand 20 apart. In a plain table an untitled header takes no room.
        return titled ? kGroupedHeaderTitleHeight : kGroupedGap;
    }
    return titled ? kPlainTitleHeight : 0;
}

double UITableView::defaultFooterHeight(int section)
{
    UITableViewDataSource* source = dataSource();
    const bool titled =
        source != nullptr && !source->titleForFooterInSection(*this, section).empty();
    if (style_ == UITableViewStyle::Grouped) {
        return titled ? kGroupedFooterTitleHeight : kGroupedGap;
    }
    return titled ? kPlainTitleHeight : 0;
}

// --- Geometry ---------------------------------------------------------------------------------

double UITableView::sectionsTop() const
{
    return tableHeaderView_ != nullptr ? tableHeaderView_->frame().height : 0;
}

double UITableView::sectionInset() const
{
    return style_ == UITableViewStyle::Grouped ? kGroupedInset : 0;
}

// Asks the data source and delegate for the shape of every section; the cells come later.
void UITableView::rebuildGeometry()
{
    // Set before the callbacks, so that a setter called from one of them can clear it again and
    // cause another round.
    loaded_ = true;
    sections_.clear();
    UITableViewDataSource* source = dataSource();
    const int count =
        source != nullptr ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    double y = sectionsTop();
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        UITableViewDelegate* d = delegate();
        section.headerHeight =
            d != nullptr ? d->heightForHeaderInSection(*this, s) : defaultHeaderHeight(s);
        section.footerHeight =
            d != nullptr ? d->heightForFooterInSection(*this, s) : defaultFooterHeight(s);
        section.rows = std::max(0, source->numberOfRowsInSection(*this, s));
        if (d != nullptr) {
            // tops gets one more entry than there are rows, the last being the total: heights 44,
            // 60, 44 give 0, 44, 104, 148. When all heights equal rowHeight_ the list is dropped,
            // and an empty rowTops tells the other methods to multiply instead.
            std::vector<double> tops{0};
            bool uniform = true;
            for (int r = 0; r < section.rows; ++r) {
                const double h = std::max(0.0, d->heightForRowAtIndexPath(*this, {s, r}));
                uniform = uniform && h == rowHeight_;
                tops.push_back(tops.back() + h);
            }
            if (!uniform) {
                section.rowTops = std::move(tops);
            }
        }
        y += section.headerHeight + section.rowsHeight(rowHeight_) + section.footerHeight;
        sections_.push_back(std::move(section));
    }
    const double footer = tableFooterView_ != nullptr ? tableFooterView_->frame().height : 0;
    setContentSize({bounds().width, y + footer});
}

int UITableView::numberOfRowsInSection(int section) const
{
    return section >= 0 && section < numberOfSections() ? sections_[size_t(section)].rows : 0;
}

// Expects a row within the section, as there is no range check here. With an empty rowTops and a
// row height of 44, row 3 starts 132 below the first row's top.
double UITableView::rowTop(const Section& section, int row) const
{
    return section.rowsTop() +
        (section.rowTops.empty() ? row * rowHeight_ : section.rowTops[size_t(row)]);
}

double UITableView::rowHeightAt(const Section& section, int row) const
{
    return section.rowTops.empty()
        ? rowHeight_
        : section.rowTops[size_t(row) + 1] - section.rowTops[size_t(row)];
}

// The row whose span holds y (content coordinates), clamped to the section's rows.
int UITableView::rowAt(const Section& section, double y) const
{
    const double within = y - section.rowsTop();
    int row = 0;
    if (section.rowTops.empty()) {
        row = rowHeight_ > 0 ? int(std::floor(within / rowHeight_)) : 0;
    } else {
        // upper_bound finds the first top beyond within, and the row before it holds the point.
        // With tops 0, 44, 104, 148 and within = 44 that is index 2, so row 1: a boundary belongs
        // to the row beneath it.
        row = int(std::upper_bound(section.rowTops.begin(), section.rowTops.end(), within) -
                  section.rowTops.begin()) -
            1;
    }
    // A y above the first row or below the last gives the nearest row. The inner max keeps the
    // upper limit from falling below 0 in an empty section, where the result 0 names no real row.
    return std::clamp(row, 0, std::max(0, section.rows - 1));
}

Rect UITableView::rectForRowAtIndexPath(NSIndexPath path) const
{
    if (path.section < 0 || path.section >= numberOfSections()) {
        return {};
    }
    const Section& section = sections_[size_t(path.section)];
    if (path.row < 0 || path.row >= section.rows) {
        return {};
    }
    const double inset = sectionInset();
    return {inset, rowTop(section, path.row), bounds().width - 2 * inset,
        rowHeightAt(section, path.row)};
}

Rect UITableView::rectForSection(int section) const
{
    if (section < 0 || section >= numberOfSections()) {
        return {};
    }
    const Section& s = sections_[size_t(section)];
    return {0, s.top, bounds().width, s.headerHeight + s.rowsHeight(rowHeight_) + s.footerHeight};
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(Point point) const
{
    // A tiny rectangle reuses the row search. That search ignores x and may reach a row just below
    // the point, so contains has the last word: headers, footers and the side margins of a grouped
    // table give no row.
    const std::vector<NSIndexPath> paths =
        indexPathsForRowsInRect({point.x, point.y, 0.001, 0.001});
    if (paths.empty() || !rectForRowAtIndexPath(paths.front()).contains(point)) {
        return std::nullopt;
    }
    return paths.front();
}

std::vector<NSIndexPath> UITableView::indexPathsForRowsInRect(const Rect& rect) const
{
    std::vector<NSIndexPath> paths;
    for (int s = 0; s < numberOfSections(); ++s) {
        const Section& section = sections_[size_t(s)];
        const double top = section.rowsTop();
        const double bottom = top + section.rowsHeight(rowHeight_);
        if (section.rows == 0 || bottom <= rect.y || top >= rect.maxY()) {
            continue;
        }
        // Starts at the row holding the upper edge and stops at the first one that begins at or
        // past the lower edge. The paths come out ordered by section and row, which the binary
        // search in layoutSubviews needs.
        for (int r = rowAt(section, rect.y); r < section.rows && rowTop(section, r) < rect.maxY();
             ++r) {
            paths.push_back({s, r});
        }
    }
    return paths;
}

// --- Cells --------------------------------------------------------------------------------------

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(
    const std::string& identifier)
{
    const auto found = pool_.find(identifier);
    // Null tells the data source to make a cell itself. A cell that is handed out leaves the pool,
    // so it cannot serve two rows.
    if (found == pool_.end() || found->second.empty()) {
        return nullptr;
    }
    auto cell = std::move(found->second.back());
    found->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

void UITableView::recycle(NSIndexPath path)
{
    const auto found = visible_.find(path);
    if (found == visible_.end()) {
        return;
    }
    const std::shared_ptr<UITableViewCell> cell = found->second;
    visible_.erase(found);
    // A dragged cell leaves visible_ but stays on screen and out of the pool: reorder_ holds it
    // until reorderEnded puts it back.
    if (reorder_ && reorder_->cell == cell) {
        return;
    }
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) {
        pool_[cell->reuseIdentifier()].push_back(cell);
    }
}

void UITableView::reloadData()
{
    // recycle erases from visible_, so the paths are copied before the loop that calls it.
    std::vector<NSIndexPath> shown;
    for (const auto& [path, cell] : visible_) {
        shown.push_back(path);
    }
    for (const NSIndexPath& path : shown) {
        recycle(path);
    }
    for (const auto& [key, view] : sectionViews_) {
        view->removeFromSuperview();
    }
    sectionViews_.clear();
    // Old paths may name other rows after a reload, so selection and press are dropped.
    selected_.reset();
    pressed_.reset();
    rebuildGeometry();
    setNeedsLayout();
}

void UITableView::deleteRowsAtIndexPaths(const std::vector<NSIndexPath>&, UITableViewRowAnimation)
{
    // The paths and the animation go unused: the whole table is measured again, so the data source
    // must already count without the deleted rows. The selection is lost as well.
    reloadData();
}

void UITableView::insertRowsAtIndexPaths(const std::vector<NSIndexPath>&, UITableViewRowAnimation)
{
    reloadData();
}

void UITableView::placeCell(NSIndexPath path, UITableViewCell& cell)
{
    const Section& section = sections_[size_t(path.section)];
    const UITableViewCellPlace place = section.rows == 1 ? UITableViewCellPlace::Single
        : path.row == 0                                  ? UITableViewCellPlace::Top
        : path.row == section.rows - 1                   ? UITableViewCellPlace::Bottom
                                                         : UITableViewCellPlace::Middle;
    cell.setTableLook(style_ == UITableViewStyle::Grouped, place, separatorColor_,
        separatorStyle_ == UITableViewCellSeparatorStyle::SingleLine);
    cell.setFrame(rectForRowAtIndexPath(path));
    // A reused cell may still carry another row's selected state, so the state is set both ways
    // here.
    cell.setSelected(selected_ == path);
}

void UITableView::configureEditing(NSIndexPath path, UITableViewCell& cell)
{
    UITableViewDataSource* source = dataSource();
    UITableViewDelegate* d = delegate();
    // Outside edit mode the data source is not asked. In it, a row that may not be edited gets
    // style None, and without a delegate an editable row gets Delete; whether a row can move is a
    // separate question.
    const bool editable =
        editing_ && source != nullptr && source->canEditRowAtIndexPath(*this, path);
    const UITableViewCellEditingStyle style = !editable ? UITableViewCellEditingStyle::None
        : d != nullptr ? d->editingStyleForRowAtIndexPath(*this, path)
                       : UITableViewCellEditingStyle::Delete;
    const bool movable =
        editing_ && source != nullptr && source->canMoveRowAtIndexPath(*this, path);
    cell.setEditing(editing_, style, movable);
}

// Cells for the rows in sight (made or reused by the data source), the rest given back; the
// header and footer views of the sections in sight likewise.
void UITableView::layoutSubviews()
{
    UIScrollView::layoutSubviews();
    if (!loaded_) {
        // Must come before rows are compared with the visible rectangle, because a reload changes
        // the content size and empties visible_.
        reloadData();
    }
    const Rect visible = bounds();
    if (backgroundView_ != nullptr) {
        // The bounds move with the scroll offset, so this keeps the background still behind the
        // scrolling rows.
        backgroundView_->setFrame(visible);
    }
    if (tableHeaderView_ != nullptr) {
        const Rect f = tableHeaderView_->frame();
        tableHeaderView_->setFrame({0, 0, visible.width, f.height});
    }
    if (tableFooterView_ != nullptr) {
        const Rect f = tableFooterView_->frame();
        tableFooterView_->setFrame({0, contentSize().height - f.height, visible.width, f.height});
    }
    const std::vector<NSIndexPath> wanted = indexPathsForRowsInRect(visible);
    // Rows out of sight are given back before new cells are asked for, so the data source can
    // reuse them in this same pass. They are collected first because recycle erases from the map
    // being walked.
    std::vector<NSIndexPath> gone;
    for (const auto& [path, cell] : visible_) {
        if (!std::binary_search(wanted.begin(), wanted.end(), path)) {
            gone.push_back(path);
        }
    }
    for (const NSIndexPath& path : gone) {
        recycle(path);
    }
    UITableViewDataSource* source = dataSource();
    for (const NSIndexPath& path : wanted) {
        // The dragged row's cell follows the finger; placing it here would pull it back to its old
        // row.
        if (reorder_ && reorder_->from == path) {
            continue;
        }
        auto& slot = visible_[path];
        if (slot == nullptr && source != nullptr) {
            slot = source->cellForRowAtIndexPath(*this, path);
        }
        // The lookup above leaves an empty entry when no cell comes. It is removed because other
        // loops use the cells in visible_ without a null check.
        if (slot == nullptr) {
            visible_.erase(path);
            continue;
        }
        configureEditing(path, *slot);
        placeCell(path, *slot);
        if (slot->superview() != this) {
            // Cells go in at the bottom of the stack, just above a background view, so section
            // titles and a dragged cell stay in front.
            insertSubview(slot, backgroundView_ != nullptr ? 1 : 0);
        }
    }
    placeSectionViews(visible);
}

std::shared_ptr<UIView> UITableView::makeTitleView(const std::string& title, bool header) const
{
    auto label = std::make_shared<UILabel>();
    label->setText(title);
    const bool grouped = style_ == UITableViewStyle::Grouped;
    label->setFont(
        grouped && header ? UIFont::boldSystem(17) : UIFont::boldSystem(grouped ? 15 : 18));
    label->setTextColor(grouped ? UIColor{0.30f, 0.34f, 0.42f, 1} : UIColor::white());
    label->setTextAlignment(grouped && !header ? TextAlignment::Center : TextAlignment::Left);
    label->setBackgroundColor(UIColor::clear());
    if (grouped) {
        return label;
    }
    // A plain title's bar spans the table; its text starts where the cells' texts start.
    constexpr double inset = UITableViewCell::kContentMargin;
    // The bar begins exactly two margins wide, with a label of no width between them. When
    // placeSectionViews sizes the bar, the flexible label takes the whole gain: a bar 320 wide
    // leaves it 320 less the two margins.
    auto bar = std::make_shared<UIView>(Rect{0, 0, 2 * inset, 0});
    bar->setBackgroundColor(UIColor{0.56f, 0.62f, 0.68f, 0.9f});
    label->setFrame({inset, kPlainTitleDrop, 0, 0});
    label->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
    bar->addSubview(label);
    return bar;
}

void UITableView::placeSectionViews(const Rect& visible)
{
    UITableViewDataSource* source = dataSource();
    UITableViewDelegate* d = delegate();
    // Views still in sight go into kept; a view found only in sectionViews_ afterwards has left
    // the visible rectangle and is removed at the end.
    std::map<std::pair<int, bool>, std::shared_ptr<UIView>> kept;
    for (int s = 0; s < numberOfSections() && source != nullptr; ++s) {
        const Section& section = sections_[size_t(s)];
        for (const bool footer : {false, true}) {
            const double height = footer ? section.footerHeight : section.headerHeight;
            const double top =
                footer ? section.rowsTop() + section.rowsHeight(rowHeight_) : section.top;
            if (height <= 0 || top >= visible.maxY() || top + height <= visible.y) {
                continue;
            }
            std::shared_ptr<UIView> view;
            // A view already on screen is used again, so the delegate is not asked for it anew
            // while it stays in sight.
            if (const auto found = sectionViews_.find({s, footer}); found != sectionViews_.end()) {
                view = found->second;
            } else if (d != nullptr) {
                view = footer ? d->viewForFooterInSection(*this, s)
                              : d->viewForHeaderInSection(*this, s);
            }
            if (view == nullptr) {
                const std::string title = footer ? source->titleForFooterInSection(*this, s)
                                                 : source->titleForHeaderInSection(*this, s);
                if (title.empty()) {
                    continue;
                }
                view = makeTitleView(title, !footer);
            }
            const bool indent = style_ == UITableViewStyle::Grouped;
            // Indented on both sides in a grouped table: 320 wide gives 280. The top is the
            // section's own place in the content, so headers scroll along with their rows.
            view->setFrame({indent ? kTitleIndent : 0, top,
                visible.width - (indent ? 2 * kTitleIndent : 0), height});
            if (view->superview() != this) {
                addSubview(view);
            }
            kept[{s, footer}] = view;
        }
    }
    for (const auto& [key, view] : sectionViews_) {
        if (!kept.contains(key)) {
            view->removeFromSuperview();
        }
    }
    sectionViews_ = std::move(kept);
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells()
{
    // Pending layout is done first, so that visible_ matches the current scroll position and data.
    layoutIfNeeded();
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& [path, cell] : visible_) {
        cells.push_back(cell);
    }
    return cells;
}

std::vector<NSIndexPath> UITableView::indexPathsForVisibleRows()
{
    layoutIfNeeded();
    std::vector<NSIndexPath> paths;
    for (const auto& [path, cell] : visible_) {
        paths.push_back(path);
    }
    return paths;
}

UITableViewCell* UITableView::cellForRowAtIndexPath(NSIndexPath path)
{
    layoutIfNeeded();
    const auto found = visible_.find(path);
    // Null when the row has no cell at present, such as a row out of sight; callers must be ready
    // for that.
    return found == visible_.end() ? nullptr : found->second.get();
}

std::optional<NSIndexPath> UITableView::indexPathForCell(const UITableViewCell* cell) const
{
    for (const auto& [path, shown] : visible_) {
        if (shown.get() == cell) {
            return path;
        }
    }
    return std::nullopt;
}

void UITableView::scrollToRowAtIndexPath(
    NSIndexPath path, UITableViewScrollPosition position, bool animated)
{
    if (!loaded_) {
        rebuildGeometry();
    }
    const Rect row = rectForRowAtIndexPath(path);
    // An unknown path gives an empty rectangle. A row of height 0 still has a width, so it can be
    // scrolled to.
    if (row.height <= 0 && row.width <= 0) {
        return;
    }
    const double height = bounds().height;
    double y = contentOffset().y;
    switch (position) {
    case UITableViewScrollPosition::None: scrollRectToVisible(row, animated); return;
    case UITableViewScrollPosition::Top: y = row.y; break;
    // For a row at 440, 44 high, in a table 400 high, Middle gives 440 + 22 - 200 = 262 and Bottom
    // gives 484 - 400 = 84.
    case UITableViewScrollPosition::Middle: y = row.y + row.height / 2 - height / 2; break;
    case UITableViewScrollPosition::Bottom: y = row.maxY() - height; break;
    }
    // Near the ends of the content a row may not reach the asked position; the scroll limits win.
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

// --- Selection ----------------------------------------------------------------------------------

void UITableView::selectRowAtIndexPath(
    std::optional<NSIndexPath> path, bool, UITableViewScrollPosition position)
{
    // The delegate hears nothing of a selection from here; touchesEnded sends those calls itself.
    // A row out of sight has no cell to change and gets its look from placeCell when it comes in.
    if (selected_ && selected_ != path) {
        if (UITableViewCell* old = cellForRowAtIndexPath(*selected_)) {
            old->setSelected(false);
        }
    }
    selected_ = path;
    if (!path) {
        return;
    }
    if (UITableViewCell* cell = cellForRowAtIndexPath(*path)) {
        cell->setSelected(true);
    }
    if (position != UITableViewScrollPosition::None) {
        scrollToRowAtIndexPath(*path, position, false);
    }
}

void UITableView::deselectRowAtIndexPath(NSIndexPath path, bool)
{
    if (UITableViewCell* cell = cellForRowAtIndexPath(path)) {
        cell->setSelected(false);
    }
    if (selected_ == path) {
        selected_.reset();
    }
}

// A touch from a row (its cell passes it on) highlights the row; its end on the same row
// selects it, through the delegate's will- and did-select.
void UITableView::touchesBegan(const UITouchSet& touches, const UIEvent& event)
{
    hideDeleteConfirmation();
    pressed_.reset();
    // A press is remembered only for a single touch outside edit mode; otherwise pressed_ stays
    // empty and touchesEnded selects nothing.
    if (allowsSelection_ && !editing_ && touches.size() == 1) {
        pressed_ = indexPathForRowAtPoint(touches.front()->locationInView(this));
        if (pressed_) {
            if (UITableViewCell* cell = cellForRowAtIndexPath(*pressed_)) {
                cell->setHighlighted(true);
            }
        }
    }
    UIScrollView::touchesBegan(touches, event);
}

void UITableView::touchesEnded(const UITouchSet& touches, const UIEvent& event)
{
    const std::optional<NSIndexPath> pressed = std::exchange(pressed_, std::nullopt);
    if (pressed) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*pressed)) {
            cell->setHighlighted(false);
        }
    }
    if (pressed && indexPathForRowAtPoint(touches.front()->locationInView(this)) == pressed) {
        // A delegate call may destroy the table, so this is checked after such calls before the
        // table's members are used again.
        const std::weak_ptr<const void> alive = lifetime();
        UITableViewDelegate* d = delegate();
        // The delegate may turn the tap down by giving no path, or send it to another row; from
        // here on chosen counts, not pressed.
        const std::optional<NSIndexPath> chosen =
            d != nullptr ? d->willSelectRowAtIndexPath(*this, *pressed) : pressed;
        if (!alive.expired() && chosen) {
            // The old row's didDeselect comes after the new selection is in place, and didSelect
            // comes last. Tapping the selected row again sends no didDeselect but still sends
            // didSelect.
            if (selected_ && selected_ != chosen && d != nullptr) {
                const NSIndexPath old = *selected_;
                selectRowAtIndexPath(chosen, false, UITableViewScrollPosition::None);
                d->didDeselectRowAtIndexPath(*this, old);
            } else {
                selectRowAtIndexPath(chosen, false, UITableViewScrollPosition::None);
            }
            if (UITableViewDelegate* again = alive.expired() ? nullptr : delegate()) {
                again->didSelectRowAtIndexPath(*this, *chosen);
            }
        }
        if (alive.expired()) {
            return;
        }
    }
    UIScrollView::touchesEnded(touches, event);
}

void UITableView::touchesCancelled(const UITouchSet& touches, const UIEvent& event)
{
    if (const std::optional<NSIndexPath> pressed = std::exchange(pressed_, std::nullopt)) {
        if (UITableViewCell* cell = cellForRowAtIndexPath(*pressed)) {
            cell->setHighlighted(false);
        }
    }
    UIScrollView::touchesCancelled(touches, event);
}

// --- Edit mode ----------------------------------------------------------------------------------

void UITableView::setEditing(bool editing, bool)
{
    if (editing_ == editing) {
        return;
    }
    editing_ = editing;
    pressed_.reset();
    // Cells in sight change over at once; those that come later are set up by layoutSubviews.
    for (const auto& [path, cell] : visible_) {
        configureEditing(path, *cell);
    }
    setNeedsLayout();
}

void UITableView::hideDeleteConfirmation()
{
    for (const auto& [path, cell] : visible_) {
        cell->setShowsDeleteConfirmation(false);
    }
}

void UITableView::deleteControlTapped(UITableViewCell& cell)
{
    // Read before hiding, which closes this cell's own confirmation too. A second tap thus closes
    // it, and opening one closes the others in sight.
    const bool shows = !cell.showsDeleteConfirmation();
    hideDeleteConfirmation();
    cell.setShowsDeleteConfirmation(shows);
}

void UITableView::deleteConfirmed(UITableViewCell& cell)
{
    // The path is looked up and the confirmation closed before the data source acts, since
    // committing may reload the table and recycle the cell. The table removes no row by itself
    // here; that is left to the data source.
    const std::optional<NSIndexPath> path = indexPathForCell(&cell);
    cell.setShowsDeleteConfirmation(false);
    if (UITableViewDataSource* source = dataSource(); source != nullptr && path) {
        source->commitEditingStyle(*this, UITableViewCellEditingStyle::Delete, *path);
    }
}

// A finger on a reorder grip belongs to the grip: the table does not scroll it.
bool UITableView::watch(const UITouchRef& touch)
{
    if (editing_) {
        const Point at = touch->locationInView(this);
        const std::optional<NSIndexPath> path = indexPathForRowAtPoint(at);
        UITableViewDataSource* source = dataSource();
        if (path && source != nullptr && source->canMoveRowAtIndexPath(*this, *path)) {
            const Rect row = rectForRowAtIndexPath(*path);
            // The grip is a strip at the right end of the row, not of the table: in a grouped
            // table 320 wide it ends at 310.
            if (at.x >= row.maxX() - UITableViewCell::kReorderWidth) {
                return false;
            }
        }
    }
    return UIScrollView::watch(touch);
}

void UITableView::reorderBegan(UITableViewCell& cell, Point location)
{
    const std::optional<NSIndexPath> path = indexPathForCell(&cell);
    if (!path) {
        return;
    }
    // The offset keeps the cell from jumping to the finger: caught at 130 in a cell whose top is
    // at 110, the finger stays 20 below that top while moving.
    reorder_ = Reorder{*path, std::static_pointer_cast<UITableViewCell>(cell.shared_from_this()),
        location.y - cell.frame().y};
    bringSubviewToFront(&cell);
    cell.setAlpha(0.8);
}

void UITableView::reorderMoved(Point location)
{
    if (!reorder_) {
        return;
    }
    const Rect f = reorder_->cell->frame();
    const Rect section = rectForSection(reorder_->from.section);
    // The cell may pass over its section's header and footer but not into a neighbouring section.
    // Sideways movement is ignored.
    const double y =
        std::clamp(location.y - reorder_->grabOffset, section.y, section.maxY() - f.height);
    reorder_->cell->setFrame({f.x, y, f.width, f.height});
}

// The row lands where the middle of the dragged cell is, within its own section.
void UITableView::reorderEnded(Point)
{
    if (!reorder_) {
        return;
    }
    const Reorder done = std::move(*reorder_);
    // Cleared before the reload below, or recycle would take the cell for one still being dragged
    // and leave it on screen.
    reorder_.reset();
    done.cell->setAlpha(1);
    const Rect f = done.cell->frame();
    const Section& section = sections_[size_t(done.from.section)];
    // With rows of 44 starting at 0, a cell let go at 100 has its middle at 122, which lies in row
    // 2. Over the header or footer rowAt gives the first or last row.
    const NSIndexPath to{done.from.section, rowAt(section, f.y + f.height / 2)};
    // Back in visible_, the cell is handled like the others: a reload recycles it, and if nothing
    // moved the next layout returns it to its own row.
    visible_[done.from] = done.cell;
    if (UITableViewDataSource* source = dataSource(); source != nullptr && to != done.from) {
        source->moveRowAtIndexPath(*this, done.from, to);
        reloadData();
        return;
    }
    setNeedsLayout();
}
