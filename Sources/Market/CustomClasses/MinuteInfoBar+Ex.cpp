/*
 * Shows a price with its change, four name and value pairs and two paging buttons. The labels and
 * buttons are made once and kept; each layout empties the container and adds them again in drawing
 * order, with placeContent deciding which ones appear and where. The fund form replaces only that
 * step and some fonts. Setters write straight to the labels, so they work whether or not a label
 * is on the bar at the time. Button taps go on to the operation delegate, when there is one.
 */
#include "Market/CustomClasses/MinuteInfoBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "UIKit/CGAffineTransform.h"
#include "Util/Util.h"

#include <numbers>

namespace {

constexpr int kBarFontSize = 14;
constexpr int kFundFontSize = 15;
constexpr int kPriceFontSize = 20;
constexpr double kPriceColumnWidth = 110;
constexpr const char* kFlatBackground = "BG_Equal_H45.png";

std::shared_ptr<UILabel> makeLabel(const UIFont& font)
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    label->setTextColor(UIColor::white());
    label->setFont(font);
    return label;
}

}  // namespace

MinuteInfoBarEx::MinuteInfoBarEx(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
    , infoBarView_(std::make_shared<UIView>(frame))
    , BGImgV_(std::make_shared<UIImageView>())
    , arrowImgV_(std::make_shared<UIImageView>())
    , BGImg_(UIImage::imageNamed(kFlatBackground))
    , newPriceVal_(makeLabel(UIFont::boldSystem(kPriceFontSize)))
    , zdfVal_(makeLabel(UIFont::boldSystem(kBarFontSize - 1)))
    , pageUp_(makePageButton("Left_TR.png", kPreviousPageTag))
    , pageDown_(makePageButton("Right_TR.png", kNextPageTag))
{
    // Set before the pairs are made, as their fonts and the arrow's position below are taken from
    // it.
    fontsize = kBarFontSize;
    for (Pair& each : pairs_) {
        each.name = makeLabel(UIFont::boldSystem(fontsize));
        each.value = makeLabel(UIFont::boldSystem(fontsize));
    }
    newPriceVal_->setTextAlignment(TextAlignment::Center);
    zdfVal_->setTextAlignment(TextAlignment::Center);
    const int f = StandardFonts::GetSysFontHeight2(fontsize);
    // Centres the 22 point high arrow in the room above the change line: a frame 45 high with a
    // line of 17 leaves 28, so the top is at 3. This uses the frame given at construction; a
    // layout adds the arrow again without moving it.
    arrowImgV_->setFrame({2, (int(frame.height - f) - 22) / 2.0, 16, 22});
    arrowImgV_->setImage(UIImage::imageNamed("Arrow.png"));
    arrowImgV_->setHidden(true);
    BGImgV_->setImage(BGImg_);
    addSubview(infoBarView_);
}

std::shared_ptr<UIButton> MinuteInfoBarEx::makePageButton(const char* imageName, int tag)
{
    auto button = std::make_shared<UIButton>(Rect{}, UIButtonType::Custom);
    button->setBackgroundColor(UIColor::clear());
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    button->setTag(tag);
    button->addAction(this, &MinuteInfoBarEx::pageBtnAction, UIControlEventTouchUpInside);
    return button;
}

void MinuteInfoBarEx::pageBtnAction(UIControl& button)
{
    // Without a delegate a tap does nothing. Both buttons arrive here, and their tags tell them
    // apart.
    if (operation_) {
        operation_->InfoBarBtnClick(static_cast<UIButton&>(button));
    }
}

void MinuteInfoBarEx::setPriceBGImage(std::shared_ptr<UIImage> image)
{
    BGImg_ = std::move(image);
    BGImgV_->setImage(BGImg_);
}

void MinuteInfoBarEx::setPriceVal(const std::string& text)
{
    newPriceVal_->setText(text);
}

void MinuteInfoBarEx::setZDFVal(const std::string& text)
{
    zdfVal_->setText(text);
}

void MinuteInfoBarEx::setLabelNameText(InfoPair which, const std::string& text)
{
    pair(which).name->setText(text);
}

void MinuteInfoBarEx::setLabelValText(InfoPair which, const std::string& text)
{
    pair(which).value->setText(text);
}

void MinuteInfoBarEx::setLabelValTextColor(InfoPair which, const UIColor& color)
{
    pair(which).value->setTextColor(color);
}

void MinuteInfoBarEx::showPriceArrow(PriceArrow arrow)
{
    switch (arrow) {
    case PriceArrow::Up:
        // The picture points up by itself, so going up needs the rotation of an earlier fall
        // undone.
        arrowImgV_->setTransform(CGAffineTransform::identity());
        arrowImgV_->setHidden(false);
        return;
    case PriceArrow::Down:
        arrowImgV_->setTransform(CGAffineTransform::makeRotation(std::numbers::pi));
        arrowImgV_->setHidden(false);
        return;
    default: arrowImgV_->setHidden(true); return;
    }
}

void MinuteInfoBarEx::clearViewData()
{
    setPriceBGImage(UIImage::imageNamed(kFlatBackground));
    showPriceArrow(PriceArrow::Hidden);
    newPriceVal_->setText("");
    zdfVal_->setText("");
    // Of the four names only the second is emptied, while all four values are; the other names
    // stay on the bar. Text colours are also left as they were.
    pair(InfoPair::Second).name->setText("");
    for (const Pair& each : pairs_) {
        each.value->setText("");
    }
}

void MinuteInfoBarEx::addToContainer(const std::shared_ptr<UIView>& view, const Rect& frame)
{
    // Frames are in the container's coordinates. A view added later lies over the earlier ones.
    view->setFrame(frame);
    infoBarView_->addSubview(view);
}

void MinuteInfoBarEx::addNameStrip(const Rect& frame)
{
    addToContainer(std::make_shared<UIImageView>(UIImage::imageNamed("BG_STKNAME_H45.png")), frame);
}

void MinuteInfoBarEx::layoutSubviews()
{
    const Rect rect = bounds();
    infoBarView_->setFrame(rect);
    // A copy of the list, because removing a view changes the container's own list during the
    // loop. The views held as members outlive their removal; the name strip does not, and is made
    // afresh by each layout.
    const auto previous = infoBarView_->subviews();
    for (const auto& view : previous) {
        view->removeFromSuperview();
    }
    // Added first so that the price labels lie over it; the arrow is added last, over everything
    // placeContent has put down.
    addToContainer(BGImgV_, {0, 0, kPriceColumnWidth, rect.height + 1});
    placeContent(rect);
    infoBarView_->addSubview(arrowImgV_);
}

void MinuteInfoBarEx::drawRect(const Rect&)
{
    // Each drawing of the bar hides the arrow, which stays hidden until the next showPriceArrow.
    showPriceArrow(PriceArrow::Hidden);
}

void MinuteInfoBarEx::placeContent(const Rect& rect)
{
    const double w = rect.width;
    const double h = rect.height;
    const double f = StandardFonts::GetSysFontHeight2(fontsize);
    addNameStrip({kPriceColumnWidth, 0, w, h});
    addToContainer(newPriceVal_, {16, 0, 94, h - f});
    // The change line sits under the price, whose height stops one text line short of the bottom;
    // this one starts 2 points higher and so overlaps it slightly.
    addToContainer(zdfVal_, {5, h - f - 2, 105, f});
    addToContainer(pageUp_, {103, 0, 40, h});
    addToContainer(pageDown_, {w - 29, 0, 40, h});

    // Two rows of two pairs: a value starts 33 points after its name, the next name 55 after it.
    const double rows[] = {h * 0.5 - f - 2, h * 0.5 + 2};
    const double columns[] = {131, 164, 219, 252};
    for (size_t i = 0; i < pairs_.size(); ++i) {
        // Pairs fill a row before the next one starts: i = 3 gives the second row and the second
        // pair of columns, so its name is at 219 and its value at 252.
        const double top = rows[i / 2];
        const double left = columns[(i % 2) * 2];
        addToContainer(pairs_[i].name, {left, top, 36, f});
        addToContainer(pairs_[i].value, {columns[(i % 2) * 2 + 1], top, 60, f});
    }
}

FundMinuteInfoBarEx::FundMinuteInfoBarEx(const Rect& frame, ViewBaseController* controller)
    : MinuteInfoBarEx(frame, controller)
{
    // The base constructor has already made the labels in its own size, so changing the field does
    // not reach them; the two pairs this form shows get their fonts again below.
    fontsize = kFundFontSize;
    newPriceVal_->setFont(UIFont::boldSystem(kPriceFontSize));
    for (InfoPair which : {InfoPair::Third, InfoPair::Fourth}) {
        pair(which).name->setFont(UIFont::boldSystem(kFundFontSize));
        pair(which).value->setFont(UIFont::system(kFundFontSize));
    }
}

void FundMinuteInfoBarEx::placeContent(const Rect& rect)
{
    constexpr double n = 80;
    const double w = rect.width;
    const double h = rect.height;
    const double r = int(h - 3);
    // The strip starts at 0 here, not after the price column, and so lies over the price
    // background the layout has already added.
    addNameStrip({0, 0, w, h});
    newPriceVal_->setTextAlignment(TextAlignment::Left);
    addToContainer(newPriceVal_, {5, 0, n, h});
    addToContainer(pageUp_, {n - 2, 0, 40, h});
    addToContainer(pageDown_, {w - 31, 0, 40, h});
    // One row: name 40 wide, value 55, the second pair 60 after the first value.
    const double columns[] = {n + 29, n + 69, n + 129, n + 169};
    const InfoPair shown[] = {InfoPair::Third, InfoPair::Fourth};
    for (size_t i = 0; i < 2; ++i) {
        addToContainer(pair(shown[i]).name, {columns[i * 2], 0, 40, r});
        addToContainer(pair(shown[i]).value, {columns[i * 2 + 1], 0, 55, r});
    }
}
