#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIColor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

class UIButton;

// A drawn menu of rows x columns of cells separated by thin lines. The cells are laid out anew
// from the titles at the layout after the grid, the titles or the size change; a drawing draws
// the lines alone. Menus register with the engine as every drawn view does and ignore its answers.
class GridMenuView : public ViewBase {
public:
    static constexpr UIColor kGridLineColor{0.204f, 0.188f, 0.208f, 0.8f};

    GridMenuView(const Rect& frame, ViewBaseController* controller);

    void setRowNum(int rows);
    void setColNum(int columns);
    // The views of the last layout, in cell order.
    const std::vector<std::shared_ptr<UIView>>& cellViews() const { return btnItemArray; }

    void layoutSubviews() final;
    void drawRect(const Rect& rect) final;

protected:
    virtual void drawAxis(GraphicsContext* context, const Rect& rect) const = 0;
    // Adds the cells of a grid of the given bounds, each also to btnItemArray.
    virtual void placeCells(const Rect& rect) = 0;
    // The cells are laid out again at the next layout.
    void cellsChanged() { setNeedsLayout(); }
    // A grid has at least one row and one column.
    int rows() const { return std::max(m_rowNum, 1); }
    int columns() const { return std::max(m_colNum, 1); }
    // A clear button titled in white (grey while pressed) in the menu's bold font, tagged with
    // its cell's index.
    void styleCellButton(UIButton& button, const std::string& title, int index) const;

    std::vector<std::string> menuItemsArray;
    std::vector<std::shared_ptr<UIView>> btnItemArray;

private:
    // The lines follow the grid as well as the cells.
    void gridChanged();

    int m_rowNum = 1;
    int m_colNum = 1;
};
