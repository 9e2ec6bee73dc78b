/*
 * Draws a grid and lays tappable buttons over it. drawAxis paints the border and the inner lines,
 * placeCells makes one button per title, and both take their steps from the same rounded-down
 * division, so lines and cells meet when rect starts at the origin. Taps go through menuAcction to
 * the attached operation.
 */
#include "Market/CustomClasses/WTCustomMenuView.h"

#include "UIKit/UIButton.h"
#include "Market/CustomClasses/Gdip.h"

namespace {

constexpr UIColor kStripColor{0.059f, 0.059f, 0.059f, 0.9f};

// Drops the fraction so that steps are whole: a width of 320 over 3 columns gives 106, with lines
// at 106 and 212 and the last 2 points outside the cells.
int cut(double value)
{
    return static_cast<int>(value);
}

}  // namespace

WTCustomMenuView::WTCustomMenuView(const Rect& frame, ViewBaseController* controller)
    : GridMenuView(frame, controller)
{
    setBackgroundColor(kStripColor);
}

void WTCustomMenuView::drawAxis(GraphicsContext* context, const Rect& rect) const
{
    Gdip::drawRect2(context, rect, kGridLineColor, 1);
    const int rowStep = cut(rect.height / rows());
    for (int k = 1; k < rows(); ++k) {
        const double y = rect.y + k * rowStep;
        const Point line[2] = {{rect.x, y}, {rect.x + rect.width, y}};
        Gdip::drawLine(context, line, 2, kGridLineColor, 1);
    }
    const int columnStep = cut(rect.width / columns());
    for (int k = 1; k < columns(); ++k) {
        const double x = rect.x + k * columnStep;
        const Point line[2] = {{x, rect.y}, {x, rect.y + rect.height}};
        Gdip::drawLine(context, line, 2, kGridLineColor, 1);
    }
}

void WTCustomMenuView::placeCells(const Rect& rect)
{
    const int cw = cut(rect.width / columns());
    const int ch = cut(rect.height / rows());
    for (size_t i = 0; i < menuItemsArray.size(); ++i) {
        // With 4 columns, index 5 lands in column 1 of row 1; columns() must not be 0.
        const int c = int(i) % columns();
        const int r = int(i) / columns();
        auto button = std::make_shared<UIButton>(
            Rect{double(c * cw), double(r * ch), double(cw), double(ch)});
        styleCellButton(*button, menuItemsArray[i], int(i));
        button->addAction(this, &WTCustomMenuView::menuAcction, UIControlEventTouchUpInside);
        btnItemArray.push_back(button);
        addSubview(button);
    }
}

void WTCustomMenuView::menuAcction(UIControl& sender)
{
    // Without an operation the tap is dropped. The cast holds because placeCells registers this
    // action on UIButtons only.
    if (WTCustomMenuOperation* operation = operation_.get()) {
        operation->WTmenuItemClick(static_cast<UIButton*>(&sender));
    }
}
