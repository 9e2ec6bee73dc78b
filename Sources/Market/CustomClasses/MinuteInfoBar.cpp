/*
 * Fills a quote bar from the engine's records and lays it out in one of several forms: base,
 * stock, futures or fund. A response makes the bar look up the record it needs and pass it to
 * showQuote, which copies texts and colours into the labels; the response's own argument is not
 * used. The price badge draws itself, adding an arrow by the sign of the change percent it was
 * given. Layout empties the container and adds only what the form and the hidden flags call for,
 * so hiding or showing a button asks for a new layout.
 */
#include "Market/CustomClasses/MinuteInfoBar.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Lists/FuturesProductState.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/RecordFormat.h"
#include "Market/DataProvider/SecurityDynamic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "Market/CustomClasses/Gdip.h"

#include <array>

namespace {

constexpr int kBadgeFontSize = 20;
constexpr int kLabelFontSize = 15;
// The arrow's width and the gap after it.
constexpr double kArrowRoom = 15;

// The engine's quote records the bars show, read here only: none until the engine holds the
// current security and its dynamic record; the futures record only when it is the contract's
// the futures screens show.
Stkdynamic* heldStockQuote()
{
    const DataEngine& engine = DataEngine::Instance();
    return engine.security().securitystaticlist != nullptr ? engine.security().stk_dynamic.get()
                                                           : nullptr;
}

SecurityDynamic* heldFuturesQuote()
{
    // The security list serves as the sign that the engine is ready; the record itself is looked
    // up by the product code of the futures screens.
    const DataEngine& engine = DataEngine::Instance();
    return engine.security().securitystaticlist != nullptr
        ? engine.dynamicOf(engine.futuresProducts().productCode)
        : nullptr;
}

std::shared_ptr<UILabel> makeChangeLabel()
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    label->setTextColor(RecordFormat::kGrey);
    label->setFont(UIFont::boldSystem(kLabelFontSize));
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

}  // namespace

MinuteInfoPriceLabel::MinuteInfoPriceLabel()
{
    setBackgroundColor(UIColor::clear());
    setTextColor(UIColor::white());
    setFont(UIFont::boldSystem(kBadgeFontSize));
    setTextAlignment(TextAlignment::Center);
}

void MinuteInfoPriceLabel::drawRect(const Rect& rect)
{
    const std::string& shown = text();
    // Measured in the same bold font and size that the style draws with, or the centring below
    // would be off.
    const Size size = Gdip::getDspStringSize(shown, UIFont::boldSystem(kBadgeFontSize));
    const double tw = size.width;
    const double th = size.height;
    const Gdip::TextStyle style{
        .bold = true, .fontSize = kBadgeFontSize, .verticallyCentred = true};
    // No price or no change means no arrow, and the text alone is centred.
    if (shown == "--" || nzf_ == 0) {
        Gdip::drawStringInRect2(style, shown,
            {double(int((rect.width - tw) / 2)), 0, tw, rect.height}, TextAlignment::Left,
            UIColor::white());
        return;
    }
    // Centres the arrow and the text as one group: a badge 107 wide with text 52 wide leaves 40,
    // so the arrow starts at 20 and the text at 35.
    const double x0 = int((rect.width - tw - kArrowRoom) / 2);
    // With a badge 42 high and text 24 high, y0 is 14 and tail 28: the arrow is 10 points shorter
    // than the text.
    const double y0 = int((rect.height - th) / 2 + 5);
    const double tail = y0 + th - 10;
    std::array<Point, 7> arrow;
    if (nzf_ > 0) {
        // From the left corner of the head over the tip at y0 to the right corner, then round the
        // shaft, which ends at tail.
        arrow = {{{x0, y0 + 5}, {x0 + 6, y0}, {x0 + 11, y0 + 5}, {x0 + 8, y0 + 5}, {x0 + 8, tail},
            {x0 + 3, tail}, {x0 + 3, y0 + 5}}};
    } else {
        // The head's base, 5 points above its tip at tail. With y0 at 14 and text 24 high, the
        // shaft runs from 14 to 23 and the tip is at 28.
        const double b = y0 + th - 15;
        arrow = {{{x0, b}, {x0 + 6, tail}, {x0 + 11, b}, {x0 + 8, b}, {x0 + 8, y0}, {x0 + 3, y0},
            {x0 + 3, b}}};
    }
    Gdip::fillPolygon(
        GraphicsContext::current(), arrow.data(), int(arrow.size()), UIColor::white());
    Gdip::drawStringInRect2(
        style, shown, {x0 + kArrowRoom, 0, tw, rect.height}, TextAlignment::Left, UIColor::white());
}

MinuteInfoBar::MinuteInfoBar(const Rect& frame, ViewBaseController* controller)
    : MinuteInfoBar(frame, controller, Layout::Base)
{
}

MinuteInfoBar::MinuteInfoBar(const Rect& frame, ViewBaseController* controller, Layout layout)
    : ViewBase(frame, controller)
    , layout_(layout)
    , infoBarView_(std::make_shared<UIView>(frame))
    , newPrice_(std::make_shared<MinuteInfoPriceLabel>())
    , zdVal_(makeChangeLabel())
    , zfVal_(makeChangeLabel())
    , BTN1_(makeButton(kButtonTag))
    , BTN2_(makeButton(kButton2Tag))
{
    // The second button starts hidden in every form; the stock form shows it in its own
    // constructor.
    BTN2_.button->setHidden(true);
    addSubview(infoBarView_);
}

MinuteInfoBar::Button MinuteInfoBar::makeButton(int tag)
{
    Button made{
        std::make_shared<UIButton>(Rect{}, UIButtonType::Custom), std::make_shared<UIImageView>()};
    made.button->setTag(tag);
    made.button->titleLabel().setFont(UIFont::boldSystem(kLabelFontSize));
    made.button->setTitleColor(UIColor::white(), UIControlStateNormal);
    made.button->setTitleColor(RecordFormat::kGrey, UIControlStateHighlighted);
    made.button->addAction(this, &MinuteInfoBar::infoBarAction, UIControlEventTouchUpInside);
    made.divider->setImage(UIImage::imageNamed("BG_ScrollView.png"));
    // The divider is a child of its button, so it moves and hides together with it.
    made.button->addSubview(made.divider);
    return made;
}

void MinuteInfoBar::setBtnTitle(const std::string& title, int32_t index)
{
    // Kept besides being set on the button, because each layout sets the title again from this
    // field. The index is only handed back to the delegate on a tap.
    btnTitle_ = title;
    btnIndex_ = index;
    BTN1_.button->setTitle(title, UIControlStateNormal);
}

void MinuteInfoBar::setBtn2Title(const std::string& title, int32_t index)
{
    btn2Title_ = title;
    btn2Index_ = index;
    BTN2_.button->setTitle(title, UIControlStateNormal);
}

void MinuteInfoBar::setBtnHidden(bool hidden)
{
    BTN1_.button->setHidden(hidden);
    // The flag alone is not enough: layoutSubviews decides from it which views are on the bar.
    setNeedsLayout();
}

void MinuteInfoBar::setBtn2Hidden(bool hidden)
{
    BTN2_.button->setHidden(hidden);
    setNeedsLayout();
}

void MinuteInfoBar::infoBarAction(UIControl& button)
{
    if (operation_) {
        // Both indexes are sent whichever button was tapped; the button itself tells the delegate
        // which one applies.
        operation_->InfoBarClick(static_cast<UIButton&>(button), btnIndex_, btn2Index_);
    }
}

void MinuteInfoBar::clearViewData()
{
    newPrice_->setBackgroundColor(RecordFormat::kGrey);
    newPrice_->setText("");
    // Zero also drops the arrow, which would otherwise be drawn beside the empty text.
    newPrice_->setZFVal(0);
    newPrice_->setNeedsDisplay();
    zdVal_->setText("");
    zfVal_->setText("");
}

template <typename Record> void MinuteInfoBar::showQuote(Record* record)
{
    if (record == nullptr) {
        // Without a record only the arrow goes; the texts and colours of the last quote stay. A
        // caller that must not leave them there clears the bar itself, as displayInfoCnts does.
        newPrice_->setZFVal(0);
    } else {
        newPrice_->setBackgroundColor(record->getNewPriceColorEx());
        newPrice_->setText(record->getNewPriceStringEx());
        zdVal_->setTextColor(record->getZDColorEx());
        zdVal_->setText(record->getZDStringEx());
        zfVal_->setTextColor(record->getZFColorEx());
        zfVal_->setText(record->getZFStringEx());
        newPrice_->setZFVal(record->getZFVal());
    }
    // Asked for in both cases, because the arrow is painted by the badge's drawRect and follows
    // the percent just set.
    newPrice_->setNeedsDisplay();
}

void MinuteInfoBar::responseDynamic(const void*)
{
    showQuote(heldStockQuote());
}

// Another contract's quote is never left on the bar: it empties until the contract's comes.
void MinuteInfoBar::displayInfoCnts()
{
    SecurityDynamic* quote = heldFuturesQuote();
    if (quote == nullptr) {
        clearViewData();
        return;
    }
    showQuote(quote);
}

void MinuteInfoBar::placeButton(const Button& each, const Rect& frame, const std::string& title)
{
    each.button->setFrame(frame);
    // The title comes from the stored field, so the button shows the latest one whenever it is
    // placed.
    each.button->setTitle(title, UIControlStateNormal);
    each.divider->setFrame({0, 0, 1, frame.height});
    infoBarView_->addSubview(each.button);
}

void MinuteInfoBar::layoutSubviews()
{
    const Rect rect = bounds();
    const double x = rect.x;
    const double y = rect.y;
    const double w = rect.width;
    const double h = rect.height;
    infoBarView_->setFrame(rect);
    // A copy, since removing the views changes the container's list while the loop runs.
    const auto previous = infoBarView_->subviews();
    for (const auto& view : previous) {
        view->removeFromSuperview();
    }
    auto separator = std::make_shared<UIImageView>(UIImage::imageNamed("seperator.png"));
    separator->setFrame(rect);
    infoBarView_->addSubview(separator);
    newPrice_->setFrame({x + 3, y + 2, 107, h - 3});
    infoBarView_->addSubview(newPrice_);

    // With the second button shown, the stock and futures forms drop the change and widen the
    // change percent.
    const bool secondShown =
        !BTN2_.button->isHidden() && (layout_ == Layout::Stock || layout_ == Layout::Futures);
    const Rect change{x + 122, y, 70, h};
    const Rect changePercent{x + 192, y, 76, h};
    if (layout_ != Layout::Fund && !secondShown) {
        zdVal_->setFrame(change);
        zfVal_->setFrame(changePercent);
        infoBarView_->addSubview(zdVal_);
        infoBarView_->addSubview(zfVal_);
    } else if (secondShown) {
        // The stock form moves the percent into the place of the dropped change, at 122, while the
        // futures form keeps it at 192. Both make it 90 wide instead of 76.
        zfVal_->setFrame({layout_ == Layout::Stock ? x + 122 : x + 192, y, 90, h});
        infoBarView_->addSubview(zfVal_);
    }

    // The fund form places its button even when hidden; the others leave a hidden one off the bar.
    if (layout_ == Layout::Fund || !BTN1_.button->isHidden()) {
        placeButton(BTN1_, {x + w - 55, 0, 55, h}, btnTitle_);
    }
    if (secondShown) {
        // Ends where the first button begins: on a bar 320 wide it covers 205 to 265 and the first
        // 265 to 320.
        placeButton(BTN2_, {x + w - 115, 0, 60, h}, btn2Title_);
    }
}

// The fund form's badge is clear, whatever colour a quote gave it since the last drawing.
void MinuteInfoBar::drawRect(const Rect&)
{
    if (layout_ == Layout::Fund) {
        newPrice_->setBackgroundColor(UIColor::clear());
    }
}

StockMinuteInfoBar::StockMinuteInfoBar(const Rect& frame, ViewBaseController* controller)
    : MinuteInfoBar(frame, controller, Layout::Stock)
{
    // Undoes the base constructor's hiding, so a stock bar starts with both buttons and without
    // the change label.
    setBtn2Hidden(false);
}

FutureMinuteInfoBar::FutureMinuteInfoBar(const Rect& frame, ViewBaseController* controller)
    : MinuteInfoBar(frame, controller, Layout::Futures)
{
}

void FutureMinuteInfoBar::responseSecurityDynamic(const void*)
{
    // Reads the contract's record afresh from the engine, so a response for another security
    // cannot put its quote on the bar.
    displayInfoCnts();
}

FundMinuteInfoBar::FundMinuteInfoBar(const Rect& frame, ViewBaseController* controller)
    : MinuteInfoBar(frame, controller, Layout::Fund)
{
}

void FundMinuteInfoBar::clearViewData()
{
    // Clear rather than the grey of the other forms. The change labels are left alone because the
    // fund layout never adds them.
    badge().setBackgroundColor(UIColor::clear());
    badge().setText("");
    badge().setNeedsDisplay();
}
