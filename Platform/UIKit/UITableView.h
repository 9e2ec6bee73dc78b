#pragma once

#include "UIKit/UIScrollView.h"
#include "UIKit/UITableViewCell.h"

#include <compare>
#include <map>
#include <optional>
#include <vector>

// A row's place: its section and its row within the section.
struct NSIndexPath {
    int section = 0;
    int row = 0;
    static NSIndexPath indexPathForRow(int row, int section) { return {section, row}; }
    auto operator<=>(const NSIndexPath&) const = default;
};

enum class UITableViewStyle { Plain, Grouped };
enum class UITableViewScrollPosition { None, Top, Middle, Bottom };
enum class UITableViewCellSeparatorStyle { None, SingleLine };
enum class UITableViewRowAnimation { Fade, Right, Left, Top, Bottom, None };

class UITableView;

// Where a table's rows come from. numberOfRowsInSection and cellForRowAtIndexPath are required.
class UITableViewDataSource : public UIDelegate {
public:
    virtual int numberOfSectionsInTableView(UITableView&) { return 1; }
    virtual int numberOfRowsInSection(UITableView&, int section) = 0;
    // Take a cell from dequeueReusableCellWithIdentifier when there is one, else make one.
    virtual std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView&, NSIndexPath path) = 0;
    virtual std::string titleForHeaderInSection(UITableView&, int) { return {}; }
    virtual std::string titleForFooterInSection(UITableView&, int) { return {}; }
    // Edit mode: which rows show edit controls and reorder grips, and what a delete or a move
    // does (the data source changes its data; the table then shows the rows as they are).
    virtual bool canEditRowAtIndexPath(UITableView&, NSIndexPath) { return true; }
    virtual bool canMoveRowAtIndexPath(UITableView&, NSIndexPath) { return false; }
    virtual void commitEditingStyle(UITableView&, UITableViewCellEditingStyle, NSIndexPath) {}
    virtual void moveRowAtIndexPath(UITableView&, NSIndexPath /*from*/, NSIndexPath /*to*/) {}
};

// What a table tells and asks its delegate, beside the scroll view's calls. Heights default
// to the table's (rowHeight, and the header and footer heights its style gives).
class UITableViewDelegate : public UIScrollViewDelegate {
public:
    virtual double heightForRowAtIndexPath(UITableView& table, NSIndexPath path);
    virtual double heightForHeaderInSection(UITableView& table, int section);
    virtual double heightForFooterInSection(UITableView& table, int section);
    virtual std::shared_ptr<UIView> viewForHeaderInSection(UITableView&, int) { return nullptr; }
    virtual std::shared_ptr<UIView> viewForFooterInSection(UITableView&, int) { return nullptr; }
    // The row to select instead, or none to select nothing.
    virtual std::optional<NSIndexPath> willSelectRowAtIndexPath(UITableView&, NSIndexPath path)
    {
        return path;
    }
    virtual void didSelectRowAtIndexPath(UITableView&, NSIndexPath) {}
    virtual void didDeselectRowAtIndexPath(UITableView&, NSIndexPath) {}
    virtual UITableViewCellEditingStyle editingStyleForRowAtIndexPath(UITableView&, NSIndexPath)
    {
        return UITableViewCellEditingStyle::Delete;
    }
};

// A scroll view of rows in sections, plain or grouped. Only the rows in sight have cells: a
// row that scrolls out gives its cell back to the reuse pool of its identifier, so a table of
// 10,000 rows holds about a screenful of cells. Row heights are asked once per reload and kept
// only when they differ from rowHeight. A touch that ends on the row it came down on selects
// it (the row highlights while the finger is down and not dragging).
class UITableView : public UIScrollView {
public:
    explicit UITableView(const Rect& frame = {}, UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableView() override;

    UITableViewStyle style() const { return style_; }
    UITableViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(UITableViewDataSource* dataSource);
    UITableViewDelegate* delegate() const { return tableDelegate_.get(); }
    // The table delegate is also the scroll view's delegate.
    void setDelegate(UITableViewDelegate* delegate);

    double rowHeight() const { return rowHeight_; }
    void setRowHeight(double height);
    UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(UITableViewCellSeparatorStyle style);
    const UIColor& separatorColor() const { return separatorColor_; }
    void setSeparatorColor(const UIColor& color);
    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    UIView* tableHeaderView() const { return tableHeaderView_.get(); }
    void setTableHeaderView(std::shared_ptr<UIView> view);
    UIView* tableFooterView() const { return tableFooterView_.get(); }
    void setTableFooterView(std::shared_ptr<UIView> view);
    UIView* backgroundView() const { return backgroundView_.get(); }
    void setBackgroundView(std::shared_ptr<UIView> view);
    // The header height a section gets from the style when the delegate does not say.
    double defaultHeaderHeight(int section);
    double defaultFooterHeight(int section);

    void reloadData();
    // The rows' data changed at these places; the table shows the rows as they now are.
    void deleteRowsAtIndexPaths(
        const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
    void insertRowsAtIndexPaths(
        const std::vector<NSIndexPath>& paths, UITableViewRowAnimation animation);
    std::shared_ptr<UITableViewCell> dequeueReusableCellWithIdentifier(
        const std::string& identifier);

    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // In content coordinates.
    Rect rectForRowAtIndexPath(NSIndexPath path) const;
    Rect rectForSection(int section) const;
    std::optional<NSIndexPath> indexPathForRowAtPoint(Point point) const;
    std::vector<NSIndexPath> indexPathsForRowsInRect(const Rect& rect) const;
    std::vector<std::shared_ptr<UITableViewCell>> visibleCells();
    std::vector<NSIndexPath> indexPathsForVisibleRows();
    // The cell of a visible row, else null.
    UITableViewCell* cellForRowAtIndexPath(NSIndexPath path);
    std::optional<NSIndexPath> indexPathForCell(const UITableViewCell* cell) const;
    void scrollToRowAtIndexPath(
        NSIndexPath path, UITableViewScrollPosition position, bool animated);

    std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }
    void selectRowAtIndexPath(
        std::optional<NSIndexPath> path, bool animated, UITableViewScrollPosition position);
    void deselectRowAtIndexPath(NSIndexPath path, bool animated);

    bool isEditing() const { return editing_; }
    void setEditing(bool editing, bool animated = false);

    // The cell's edit controls report here.
    void deleteControlTapped(UITableViewCell& cell);
    void deleteConfirmed(UITableViewCell& cell);
    void reorderBegan(UITableViewCell& cell, Point location);
    void reorderMoved(Point location);
    void reorderEnded(Point location);

    bool watch(const UITouchRef& touch) override;
    void layoutSubviews() override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

protected:
    bool drawsContent() const override;

private:
    struct Section {
        double top = 0;  // of the header
        double headerHeight = 0;
        double footerHeight = 0;
        int rows = 0;
        // Tops of the rows and the end of the last, relative to the first row; empty when every
        // row is rowHeight high.
        std::vector<double> rowTops;
        double rowsTop() const { return top + headerHeight; }
        double rowsHeight(double rowHeight) const
        {
            return rowTops.empty() ? rows * rowHeight : rowTops.back();
        }
    };
    struct Reorder {
        NSIndexPath from;
        std::shared_ptr<UITableViewCell> cell;
        double grabOffset = 0;
    };

    void rebuildGeometry();
    double sectionsTop() const;
    double sectionInset() const;
    double rowTop(const Section& section, int row) const;
    double rowHeightAt(const Section& section, int row) const;
    int rowAt(const Section& section, double y) const;
    void recycle(NSIndexPath path);
    void placeCell(NSIndexPath path, UITableViewCell& cell);
    void placeSectionViews(const Rect& visible);
    std::shared_ptr<UIView> makeTitleView(const std::string& title, bool header) const;
    void configureEditing(NSIndexPath path, UITableViewCell& cell);
    void hideDeleteConfirmation();

    UITableViewStyle style_;
    WeakDelegate<UITableViewDataSource> dataSource_;
    WeakDelegate<UITableViewDelegate> tableDelegate_;
    double rowHeight_ = 44;
    UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyle::SingleLine;
    UIColor separatorColor_{0.88f, 0.88f, 0.88f, 1};
    bool allowsSelection_ = true;
    bool editing_ = false;
    bool loaded_ = false;
    std::shared_ptr<UIView> tableHeaderView_;
    std::shared_ptr<UIView> tableFooterView_;
    std::shared_ptr<UIView> backgroundView_;
    std::vector<Section> sections_;
    std::map<NSIndexPath, std::shared_ptr<UITableViewCell>> visible_;
    std::map<std::string, std::vector<std::shared_ptr<UITableViewCell>>> pool_;
    // Header and footer views of the sections in sight, by section and whether it is the footer.
    std::map<std::pair<int, bool>, std::shared_ptr<UIView>> sectionViews_;
    std::optional<NSIndexPath> selected_;
    std::optional<NSIndexPath> pressed_;
    std::optional<Reorder> reorder_;
};
