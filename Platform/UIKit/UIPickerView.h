#pragma once

#include "UIKit/UIPickerViewDelegate.h"
#include "UIKit/UIView.h"
#include "UIKit/WeakDelegate.h"

#include <vector>

// Wheels of rows side by side, one per component, each with one row selected at the middle
// line. A vertical drag turns the wheel under the finger; when the finger lifts the wheel
// settles on the row nearest the middle and the delegate hears of a new selection. A tap on a
// row above or below the middle turns the wheel to it. Rows come from the data source.
class UIPickerView : public UIView {
public:
    static constexpr double kHeight = 216;
    static constexpr double kRowHeight = 44;

    explicit UIPickerView(const Rect& frame = {});

    UIPickerViewDataSource* dataSource() const { return dataSource_.get(); }
    void setDataSource(UIPickerViewDataSource* source);
    UIPickerViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIPickerViewDelegate* delegate);
    bool showsSelectionIndicator() const { return showsIndicator_; }
    void setShowsSelectionIndicator(bool shows);

    int numberOfComponents() const { return int(wheels_.size()); }
    int numberOfRowsInComponent(int component) const;
    // -1 for a component without rows or out of range.
    int selectedRowInComponent(int component) const;
    // Selects from code: the delegate is not told.
    void selectRow(int row, int component, bool animated = false);
    // Asks the data source again; selections are kept where the rows still exist.
    void reloadAllComponents();
    void reloadComponent(int component);

    // A component's column, in bounds coordinates.
    Rect rectForComponent(int component) const;

    void drawRect(const Rect& rect) override;
    // A mouse wheel's turn of `deltaY` points over a point of the bounds (positive shows the rows
    // below): the wheel there turns a row for each row's height (at least one) and the row it
    // stops on is chosen as by a finger. False when it cannot turn that way.
    bool turnByWheel(Point location, double deltaY);
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void touchesMoved(const UITouchSet& touches, const UIEvent& event) override;
    void touchesEnded(const UITouchSet& touches, const UIEvent& event) override;
    void touchesCancelled(const UITouchSet& touches, const UIEvent& event) override;

private:
    struct Wheel {
        int rows = 0;
        int selected = 0;
        // How far the wheel is turned, in points: row r sits at the middle at r × row height.
        double offset = 0;
    };
    struct Drag {
        int component = -1;
        double startY = 0;
        double startOffset = 0;
        bool moved = false;
    };

    // What the data source and the delegate say, with the answers of an absent one.
    int componentCount();
    int rowCount(int component);
    std::string titleForRow(int row, int component);
    double widthForComponent(int component);
    void settle(int component, int row, bool byUser);
    int componentAt(Point point) const;
    void drawWheel(int component, const Rect& column);

    WeakDelegate<UIPickerViewDataSource> dataSource_;
    WeakDelegate<UIPickerViewDelegate> delegate_;
    std::vector<Wheel> wheels_;
    Drag drag_;
    bool showsIndicator_ = false;
};
