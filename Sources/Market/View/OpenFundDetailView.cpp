/*
 * Shows a fund's overview text as one wrapped, scrollable page, or a no-data note in its place.
 * The text stays in the engine and is read through text(), which yields it only while the engine's
 * page belongs to the fund chosen with showFund. Page height depends on the fund, the text and the
 * no-data flag, so these are settled before the view is resized.
 */
#include "Market/View/OpenFundDetailView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/TextCoding.h"
#include "Graphics/TextLayout.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Funds/FundState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

#include <algorithm>

OpenFundDetailView::OpenFundDetailView(const Rect& frame, ViewBaseController* controller)
    : ScrollListView(frame, controller)
{
    colcount = 1;
}

// Another fund's page starts without the last one's text or no-data note.
void OpenFundDetailView::showFund(std::string code)
{
    // Choosing the same fund again keeps its page and its no-data note.
    if (code == fund_)
        return;
    fund_ = std::move(code);
    isnodata = false;
    resizeTo(getRealRect());
    setNeedsDisplay();
}

const std::string& OpenFundDetailView::text() const
{
    // The result is a reference, so the empty text has to outlive the call.
    static const std::string none;
    const DataEngine& e = DataEngine::Instance();
    return e.holdsFundPageOf(DataEngine::FundPage::Overview, fund_) ? e.funds().openfunddetail
                                                                    : none;
}

int OpenFundDetailView::pageHeight(int characters, int wordWidth, int rowHeight, double spacing)
{
    if (wordWidth <= 0)
        return 0;
    const int perLine = int(kPageWidth) / wordWidth;
    // A character wider than the page would otherwise lead to a division by zero.
    if (perLine <= 0)
        return 0;
    // If 20 characters fit on a line, 100 characters make 5 lines; a spacing of 0.6 raises that to
    // 8, and rows 15 high give 120. Part lines are dropped at both steps.
    int lines = characters / perLine;
    lines = int(lines + lines * spacing);
    return rowHeight * lines;
}

int OpenFundDetailView::getRowHeight() const
{
    return StandardFonts::GetSysFontHeight2(kFontSize);
}

int OpenFundDetailView::getWordWidth() const
{
    return StandardFonts::GetSysFontWidth(kFontSize);
}

double OpenFundDetailView::lineSpacing() const
{
    return 0.6;
}

UIFont OpenFundDetailView::textFont() const
{
    return StandardFonts::GetSysFont2(kFontSize);
}

// The length-based height runs short of what a short text wraps to (one of fewer characters than a
// line gets none at all, and the page would show nothing): the page is at least as high as the
// text wraps within its width.
Rect OpenFundDetailView::getRealRect() const
{
    if (isnodata)
        return {0, 0, kPageWidth, kPageWidth};
    const std::string& shown = text();
    // Counts UTF-16 units rather than bytes, as the estimate works in characters.
    const int characters = int(TextCoding::utf16Length(shown));
    const double byLength = pageHeight(characters, getWordWidth(), getRowHeight(), lineSpacing());
    const double wrapped =
        shown.empty() ? 0 : TextLayout::measure(shown, textFont(), kPageWidth).height;
    return {0, 0, kPageWidth, std::max(byLength, wrapped)};
}

void OpenFundDetailView::drawRect(const Rect&)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr)
        return;
    // The note comes before the text, so it shows even while a text is held.
    if (isnodata) {
        drawnoDatatext(context, {0, 0, kPageWidth, double(getRowHeight())});
        return;
    }
    if (text().empty())
        return;
    // Measured afresh from the current text, so the drawing area matches what is drawn.
    const Rect page = getRealRect();
    setRtreal(page);
    drawData(context, page);
}

void OpenFundDetailView::drawData(GraphicsContext*, const Rect& rect)
{
    Gdip::drawStringInRect2({.fontSize = kFontSize}, text(), rect, TextAlignment::Left,
        RecordFormat::namedColor("clrWhiteText"));
}

void OpenFundDetailView::responseOpenFundDetail(const void*)
{
    // An answer that leaves no text for this fund, such as one for another fund, changes neither
    // the size nor the note.
    if (text().empty())
        return;
    isnodata = false;
    resizeTo(getRealRect());
    setNeedsDisplay();
}

void OpenFundDetailView::responseNoData()
{
    isnodata = true;
    // The no-data page keeps the view's size.
    setNeedsDisplay();
}

void OpenFundDetailView::clearViewData()
{
    // Only the engine's text goes; the chosen fund, the note and the view's size stay.
    DataEngine::Instance().forgetFundOverview();
    setNeedsDisplay();
}
