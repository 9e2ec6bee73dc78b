/*
 * Sizes and draws one block of text on a scrolling page. Text enters through show, either the
 * engine's comment or the no-data notice; show stores it, resizes the view to what getRealRect
 * estimates and asks for a redraw. drawRect then measures again and hands the narrowed rectangle
 * to drawData. The estimate reads shown_, so the text has to be stored before anything is
 * measured.
 */
#include "Market/View/StockRelInfoView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/TextCoding.h"
#include "Market/CustomClasses/ScreenExtents.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "UIKit/UIApplication.h"
#include "Util/ColorConstant.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

// The text is drawn 10 points narrower than the page, and a short text still gets the screen's
// height less this.
constexpr double kRightMargin = 10;
constexpr double kShortPageGap = 50;
// Lines wrap at word ends, so a fifth more lines than the characters fill is allowed for.
constexpr double kWrapAllowance = 0.2;

}  // namespace

StockRelInfoView::StockRelInfoView(const Rect& frame, ViewBaseController* controller)
    : ScrollListView(frame, controller)
{
    colcount = 1;
}

Rect StockRelInfoView::getRealRect() const
{
    const ScreenExtents screen = screenExtents();
    const bool turned = isLandscape(UIApplication::sharedApplication().statusBarOrientation());
    const double width = turned ? screen.longSide : screen.shortSide;
    const double height = turned ? screen.shortSide : screen.longSide;
    const int characterWidth = StandardFonts::GetSysFontWidth();
    // With 1,000 UTF-16 units, a 320-point width and 16-point characters, 20 fit a line, which
    // gives 50 lines, raised to 60 by the allowance. A zero character width or a zero count per
    // line yields no lines instead of a division by zero.
    const int perLine = characterWidth > 0 ? int(width) / characterWidth : 0;
    int lines = perLine > 0 ? int(TextCoding::utf16Length(shown_) / std::size_t(perLine)) : 0;
    lines = int(lines + lines * kWrapAllowance);
    Rect page{0, 0, width, double(StandardFonts::GetSysFontHeight() * lines)};
    if (page.height < height)
        page.height = height - kShortPageGap;
    return page;
}

void StockRelInfoView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr || shown_.empty())
        return;
    Rect page = getRealRect();
    page.width -= kRightMargin;
    setRtreal(page);
    drawData(context, page);
}

void StockRelInfoView::drawData(GraphicsContext*, const Rect& rt)
{
    const UIColor text =
        ColorConstant::Instance().getColorWith("clrText").value_or(UIColor::white());
    Gdip::drawStringInRect(0, shown_, rt, TextAlignment::Left, text);
}

void StockRelInfoView::show(std::string text)
{
    shown_ = std::move(text);
    resizeTo(getRealRect());
    setNeedsDisplay();
}

void StockRelInfoView::responseStockRelInfo(const void*)
{
    // An empty comment leaves whatever the page shows now in place.
    const std::string& comment = DataEngine::Instance().serviceTexts().stk_scontent;
    if (!comment.empty())
        show(comment);
}

void StockRelInfoView::responseNoData()
{
    show(kNoDataText);
}

void StockRelInfoView::clearViewData()
{
    // The view keeps its size here; only the next show measures it again.
    shown_.clear();
    setNeedsDisplay();
}
