/*
 * Lays out and draws a menu grid in two separate passes. The layout pass replaces the cell views
 * through placeCells, and the drawing pass strokes the lines through drawAxis. A new row or column
 * count asks for both passes.
 */
#include "Market/CustomClasses/GridMenuView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/UIButton.h"
#include "Util/Util.h"

namespace {

constexpr UIColor kPressedTitleColor{0.5f, 0.5f, 0.5f, 1};

}  // namespace

GridMenuView::GridMenuView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    setFontSize(15);
}

void GridMenuView::setRowNum(int rows)
{
    m_rowNum = rows;
    gridChanged();
}

void GridMenuView::setColNum(int columns)
{
    m_colNum = columns;
    gridChanged();
}

void GridMenuView::gridChanged()
{
    cellsChanged();
    setNeedsDisplay();
}

void GridMenuView::layoutSubviews()
{
    // The old views must leave the superview before the array drops them. The superview keeps its
    // own hold on them, so clearing the array alone would leave them under the new cells.
    for (const auto& view : btnItemArray) {
        view->removeFromSuperview();
    }
    btnItemArray.clear();
    placeCells(bounds());
}

void GridMenuView::drawRect(const Rect&)
{
    if (GraphicsContext* context = GraphicsContext::current()) {
        drawAxis(context, bounds());
    }
}

void GridMenuView::styleCellButton(UIButton& button, const std::string& title, int index) const
{
    button.setBackgroundColor(UIColor::clear());
    button.setTitle(title, UIControlStateNormal);
    button.setTitleColor(UIColor::white(), UIControlStateNormal);
    button.setTitleColor(kPressedTitleColor, UIControlStateHighlighted);
    button.titleLabel().setFont(StandardFonts::GetBoldSysFont2(fontsize));
    button.titleLabel().setTextAlignment(TextAlignment::Center);
    button.setTag(index);
}
