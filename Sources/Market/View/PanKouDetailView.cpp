/*
 * Paints the engine's recent ticks as rows of three cells, with a second view for the titles; both
 * take their cells from columnCell, so titles and figures line up when the views are equally wide.
 * The handlers only change isClearData and ask for a redraw, and drawRect reads the ticks from the
 * engine as it paints, so the view keeps no copy of them.
 */
#include "Market/View/PanKouDetailView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Minute/TickState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityMinData.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

namespace {

constexpr int kColumns = 3;

}  // namespace

PanKouDetailView::PanKouDetailView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = kFontSize;
}

Rect PanKouDetailView::columnCell(double width, int column)
{
    // One margin is left at each side and the rest is split evenly. With a width of 316 and a
    // margin of 8, each column is 100 wide, starting at 8, 108 and 208, and the last ends at 308.
    const double margin = StandardFonts::GetSysFontWidth();
    const double columnWidth = (width - 2 * margin) / kColumns;
    return {margin + column * columnWidth, 0, columnWidth,
        double(StandardFonts::GetSysFontHeight2(kFontSize))};
}

void PanKouDetailView::reset()
{
    isClearData = true;
    setNeedsDisplay();
}

void PanKouDetailView::showHeldRecords()
{
    isClearData = false;
    setNeedsDisplay();
}

// New ticks end the blank left by a reset, as the panel's figures do.
void PanKouDetailView::responseSecurityMin(const void*)
{
    // Cleared before the test below, so that even when no redraw is asked for here, the next draw
    // for another reason shows the ticks.
    isClearData = false;
    const ViewBaseController* screen = ownerController();
    if (screen != nullptr && screen->isviewupdate &&
        !DataEngine::Instance().ticks().mintradelistex.empty()) {
        setNeedsDisplay();
    }
}

void PanKouDetailView::drawRect(const Rect&)
{
    const DataEngine& engine = DataEngine::Instance();
    // The ticks held must belong to the current security; without this test, those of the previous
    // one could be painted under the new code after a switch.
    if (GraphicsContext::current() != nullptr && !isClearData &&
        engine.ticks().windowOwner.isOf(engine.security().stk_code)) {
        const Rect rt = bounds();
        const double rowHeight = StandardFonts::GetSysFontHeight2(fontsize);
        const Gdip::TextStyle style{.fontSize = fontsize, .verticallyCentred = true};
        const UIColor timeColour = RecordFormat::namedColor("CLRINFOTEXT");
        double top = rt.y;
        for (const auto& tick : engine.ticks().mintradelistex) {
            // The test is on the row's top, so a row that is partly visible is still drawn: with
            // rows 20 high in a view 50 high, those at 0, 20 and 40 are painted and the one at 60
            // ends the loop.
            if (top >= rt.y + rt.height) {
                break;  // the rest is below the edge
            }
            // columnCell places its cell at the top of a view, so each row has to set its own y.
            const auto cell = [&](int column) {
                Rect rect = columnCell(rt.width, column);
                rect.y = top;
                return rect;
            };
            if (tick) {
                Gdip::drawStringInRect2(
                    style, tick->getTimeExString(), cell(0), TextAlignment::Left, timeColour);
                Gdip::drawStringInRect2(style, tick->getPriceExString(), cell(1),
                    TextAlignment::Left, tick->getPriceExColor());
                Gdip::drawStringInRect2(style, tick->getVolumeString(), cell(2),
                    TextAlignment::Right, tick->getVolumeExColor());
            }
            // Advances for a null tick too, which leaves an empty row instead of moving the later
            // ticks up.
            top += rowHeight;
        }
    }
    // Dropped after every draw, so a reset blanks a single drawing and the one after it shows the
    // ticks again.
    isClearData = false;
}

PanKouDetailTitleView::PanKouDetailTitleView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    fontsize = PanKouDetailView::kFontSize;
}

void PanKouDetailTitleView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Rect rt = bounds();
    // The left side falls outside the view: the frame shows its top, right and bottom.
    Gdip::drawRect2(context, Rect{rt.x - 1, rt.y + 1, rt.width + 1, rt.height - 1},
        RecordFormat::namedColor("clrBorder"), 1);
    const double rowHeight = StandardFonts::GetSysFontHeight2(fontsize);
    const Gdip::TextStyle style{.bold = true, .fontSize = fontsize, .verticallyCentred = true};
    const UIColor colour = RecordFormat::namedColor("CLRINFOTEXT");
    constexpr const char* kTitles[kColumns] = {"时间", "价格", "成交量"};
    for (int column = 0; column < kColumns; ++column) {
        Rect cell = PanKouDetailView::columnCell(rt.width, column);
        // Centres the titles in the strip less one unit: a height of 31 and a row of 20 give y =
        // 5.
        cell.y = (rt.height - 1 - rowHeight) * 0.5;
        // The last title is right-aligned because the volumes under it are; the other two follow
        // the left-aligned time and price.
        Gdip::drawStringInRect2(style, kTitles[column], cell,
            column == kColumns - 1 ? TextAlignment::Right : TextAlignment::Left, colour);
    }
}
