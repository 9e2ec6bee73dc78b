/*
 * Measures and draws the fund text in the system font; row height and word width must match the
 * font textFont returns, or the page height worked out from them no longer fits the text.
 */
#include "Market/View/OpenFundNewsContentView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/CustomClasses/Gdip.h"
#include "Util/Util.h"

int OpenFundNewsContentView::getRowHeight() const
{
    return StandardFonts::GetSysFontHeight();
}

int OpenFundNewsContentView::getWordWidth() const
{
    return StandardFonts::GetSysFontWidth();
}

double OpenFundNewsContentView::lineSpacing() const
{
    // Ten whole lines get room for about twelve.
    return 0.2;
}

UIFont OpenFundNewsContentView::textFont() const
{
    return StandardFonts::GetSysFont();
}

void OpenFundNewsContentView::drawData(GraphicsContext*, const Rect& rect)
{
    Gdip::drawStringInRect(
        0, text(), rect, TextAlignment::Left, RecordFormat::namedColor("clrText"));
}
