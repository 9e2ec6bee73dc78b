/*
 * Reuses the base ticker's list, timer and animations, but drops its picture and moves the label
 * out of the clipping window into the view itself.
 */
#include "Market/CustomClasses/ScrollTextViewWithNoBG.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "Util/Util.h"

namespace {

constexpr int kFontSize = 13;
// Matches the resting x of 5 in the base's horizontal slides, so with rect.x at 0 a slide ends
// where drawing placed the label.
constexpr double kTextInset = 5;

}  // namespace

ScrollTextViewWithNoBG::ScrollTextViewWithNoBG(const Rect& frame, ViewBaseController* controller)
    : ScrollTextView(frame, controller)
{
    setFontSize(kFontSize);
    // The base reads this flag at each message and then sets black instead of the list's colour.
    bShowColorText = false;
    imgView->removeFromSuperview();
    scrollLabel->setTextColor(UIColor::black());
}

// The label sits in the ticker itself, vertically centred as in the base, a little in from the
// left.
void ScrollTextViewWithNoBG::drawRect(const Rect& rect)
{
    scrollLabel->removeFromSuperview();
    const int fontHeight = StandardFonts::GetSysFontHeight2(fontsize);
    const int offset = int((frame().height - fontHeight) / 2.0 + 1);
    scrollLabel->setFrame({rect.x + kTextInset, rect.y + offset, rect.width, double(fontHeight)});
    scrollLabel->setBackgroundColor(UIColor::clear());
    scrollLabel->setTextColor(UIColor::black());
    scrollLabel->setFont(UIFont::boldSystem(fontsize));
    addSubview(scrollLabel);
}
