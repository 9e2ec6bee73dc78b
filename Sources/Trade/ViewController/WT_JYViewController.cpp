/*
 * Builds the order entry form on a scroll view that is itself the root view, and keeps the order
 * kind, the radio box and the quantity caption in agreement. The kind comes from viewType_,
 * applied on each appearance, or from a tap on the radio box, which stores it there. Text fields
 * and buttons report to shared handlers that tell them apart by tag. While the keyboard is up the
 * form is shortened, and its saved frame is put back afterwards.
 */
#include "Trade/ViewController/WT_JYViewController.h"

#include "Trade/View/CheckButton.h"
#include "Trade/View/CustomSwitchCtrl.h"
#include "Trade/View/MiniCtrlerView.h"
#include "Trade/View/TradeFormStyle.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"

#include <array>

namespace {

constexpr int kTextSize = 15;
// Repeats the shade of makeRootView, which this screen does not use because its scroll view is the
// root.
constexpr UIColor kFormBackground{0.208f, 0.208f, 0.208f, 0.95f};
// The status bar and a little more stay out of the scrolled content.
constexpr double kContentShortfall = 20 + 35;
// The keyboard and its bar, which the form shrinks above.
constexpr double kKeyboardHeight = 240 + 44;
// How far Return scrolls the form for the price and the volume field.
constexpr double kPriceScroll = 44;
constexpr double kVolumeScroll = 88;

// The caption of the quantity line for each order kind.
constexpr std::array<const char*, 3> kQuantityCaptions = {"可开:", "可平:", "平今:"};

}  // namespace

// form_ has to be made first: the caption lambda, makeStepper and makeFormButton all add to it.
// Positions are in the form's content coordinates, so they scroll with it.
void WT_JYViewController::loadSelfView()
{
    fontSize = kTextSize;
    const Rect screen = UIScreen::mainScreen().bounds();
    const UIColor captionColour = TradeFormStyle::infoText();
    form_ = std::make_shared<UIScrollView>(screen);
    form_->setContentSize({screen.width, screen.height - kContentShortfall});
    form_->setScrollEnabled(true);
    form_->setBackgroundColor(kFormBackground);
    // Returns the label so that the ones needed later can be kept; the fixed captions ignore the
    // result and live on as subviews.
    auto addCaption = [&](const Rect& frame, const std::string& text) {
        auto label = TradeFormStyle::caption(frame, text, fontSize, captionColour);
        form_->addSubview(label);
        return label;
    };

    addCaption({25, 15, 40, 30}, "合约:");
    txtHY_ = std::make_shared<UITextField>(Rect{65, 15, 160, 30});
    TradeFormStyle::styleEntryField(*txtHY_);
    txtHY_->setDelegate(this);
    txtHY_->setTag(kContractTag);
    form_->addSubview(txtHY_);
    labelHYName_ = addCaption({230, 15, 90, 30}, "某某合约");

    cswitchBuySell_ = std::make_shared<CustomSwitchCtrl>(Rect{25, 60, 160, 30});
    cswitchBuySell_->setLeftLabelTitle("买");
    cswitchBuySell_->setRightLabelTtitle("卖");
    form_->addSubview(cswitchBuySell_);

    checkBtnBZ_ = std::make_shared<CheckButton>(Rect{200, 60, 120, 30});
    checkBtnBZ_->setTitle("保值", UIControlStateNormal);
    checkBtnBZ_->setTag(kHedgeTag);
    checkBtnBZ_->setTitleColor(captionColour, UIControlStateNormal);
    checkBtnBZ_->titleLabel().setFont(UIFont::boldSystem(fontSize));
    checkBtnBZ_->addAction(this, &WT_JYViewController::btnAction, UIControlEventTouchUpInside);
    form_->addSubview(checkBtnBZ_);

    radioBoxType_ = std::make_shared<RadioBox>(Rect{0, 105, 320, 30});
    // Attaching this screen is what brings radio taps to btnClick.
    radioBoxType_->attach(this);
    radioBoxType_->setFontColor(captionColour);
    radioBoxType_->setItemsArray(std::vector<std::string>{"开仓", "平仓", "平今"});
    form_->addSubview(radioBoxType_);

    addCaption({25, 150, 40, 30}, "价格:");
    minCtrlPrice_ = makeStepper({65, 150, 230, 30}, kPriceTag);
    addCaption({25, 195, 40, 30}, "手数:");
    minCtrlVolume_ = makeStepper({65, 195, 230, 30}, kVolumeTag);

    // Starts with the caption for opening; viewWillAppear replaces it when a view type is set.
    labelType_ = addCaption({25, 240, 40, 30}, kQuantityCaptions[kOpen]);
    btnFillMiniCtrler_ = makeFormButton({65, 240, 230, 30}, "", kFillTag);
    // Centred by its width: on a screen 320 wide, (320 - 80) * 0.5 = 120, so it spans 120 to 200.
    btnOrders_ = makeFormButton({(screen.width - 80) * 0.5, 292.5, 80, 30}, "下 单", kOrderTag);
    addCaption({25, 337.5, 40, 30}, "卖一");
    btnSellOne_ = makeFormButton({65, 337.5, 90, 30}, "100001", kSellOneTag);
    addCaption({165, 337.5, 40, 30}, "买一");
    btnBuyOne_ = makeFormButton({205, 337.5, 90, 30}, "100000", kBuyOneTag);

    setView(form_);
    installChrome(*form_, "交易");
}

// The tag and delegate go on the stepper's inner text field, not on the stepper, because the text
// field callbacks receive that inner field.
std::shared_ptr<MiniCtrlerView> WT_JYViewController::makeStepper(const Rect& frame, int fieldTag)
{
    auto stepper = std::make_shared<MiniCtrlerView>(frame);
    stepper->setDiffBtnTitle("－");
    stepper->setAddBtnTitle("＋");
    stepper->txtField().setKeyboardType(UIKeyboardType::NumbersAndPunctuation);
    stepper->txtField().setDelegate(this);
    stepper->txtField().setTag(fieldTag);
    form_->addSubview(stepper);
    return stepper;
}

// Every button made here reports to btnAction, so its tag is what identifies it there.
std::shared_ptr<UIButton> WT_JYViewController::makeFormButton(
    const Rect& frame, const std::string& title, int tag)
{
    auto button =
        TradeFormStyle::actionButton(frame, title, tag, fontSize, TradeFormStyle::infoText());
    button->addAction(this, &WT_JYViewController::btnAction, UIControlEventTouchUpInside);
    form_->addSubview(button);
    return button;
}

// With no view type set, the caption and the check mark stay as they were. Otherwise both are set
// here, the caption by a direct call, since moving the mark does not reach btnClick.
void WT_JYViewController::viewWillAppear(bool animated)
{
    WTViewBaseController::viewWillAppear(animated);
    if (!viewType_)
        return;
    changeStausByViewType(*viewType_);
    // The check mark follows without telling the screen again.
    radioBoxType_->setSelIndex(*viewType_);
    radioBoxType_->setNeedsLayout();
}

// Closes the keyboard whichever field has it. The typed texts are left alone, so they are still in
// the form when this same screen object is shown again.
void WT_JYViewController::removeSelfView()
{
    txtHY_->resignFirstResponder();
    minCtrlPrice_->txtField().resignFirstResponder();
    minCtrlVolume_->txtField().resignFirstResponder();
}

// The kind is used directly as the index into kQuantityCaptions, so the captions must follow the
// order of the kinds. A kind outside the range leaves the caption as it is.
void WT_JYViewController::changeStausByViewType(int32_t kind)
{
    if (kind >= kOpen && kind <= kCloseToday)
        labelType_->setText(kQuantityCaptions[std::size_t(kind)]);
}

// Only the hedge box acts: ordering, filling and the two prices do nothing.
void WT_JYViewController::btnAction(UIControl& sender)
{
    if (sender.tag() == kHedgeTag)
        checkBtnBZ_->changCheckBoxStatus();
}

void WT_JYViewController::btnClick(RadioBox& group, UIButton& sender)
{
    if (&group != radioBoxType_.get())
        return;
    // Storing the choice lets viewWillAppear restore it after another screen has covered this one.
    // A tag outside the range keeps the earlier kind, which is then simply applied again.
    if (sender.tag() >= kOpen && sender.tag() <= kCloseToday)
        viewType_ = sender.tag();
    if (viewType_)
        changeStausByViewType(*viewType_);
}

// Only price and volume are filtered; the contract field takes any text. The check gets the
// present text and the typed piece, not the range being replaced.
bool WT_JYViewController::textFieldShouldChangeCharactersInRange(
    UITextField& field, NSRange, const std::string& text)
{
    if (field.tag() != kPriceTag && field.tag() != kVolumeTag)
        return true;
    return TradeFormStyle::acceptsNumericChange(field.text(), text);
}

// Return walks contract, price, volume, scrolling each field into view; the volume closes the
// keyboard.
bool WT_JYViewController::textFieldShouldReturn(UITextField& field)
{
    // Focus is given up before the next field takes it. The volume field matches neither branch
    // below, so for it this line is all that happens and the keyboard closes.
    field.resignFirstResponder();
    if (field.tag() == kContractTag) {
        minCtrlPrice_->txtField().becomeFirstResponder();
        form_->setContentOffset({0, kPriceScroll});
    } else if (field.tag() == kPriceTag) {
        minCtrlVolume_->txtField().becomeFirstResponder();
        form_->setContentOffset({0, kVolumeScroll});
    }
    return true;
}

// The form keeps its place under the navigation bar and only gives up its lower part to the
// keyboard, so its top rows stay in reach.
void WT_JYViewController::showCloseKeyBoard(const Notification&)
{
    // The screen object outlives its visits, so a keyboard raised for another screen must not
    // resize this form.
    if (!isviewupdate)
        return;
    const Rect screen = UIScreen::mainScreen().bounds();
    const Rect frame = form_->frame();
    // Saved on the first show only: a second show before a hide would otherwise store the
    // shortened frame as the one to restore.
    if (!frameBeforeKeyboard_)
        frameBeforeKeyboard_ = frame;
    // On a screen 480 high the form is left 480 - 284 = 196 high; the content size is unchanged,
    // so the lower rows are reached by scrolling.
    form_->setFrame({frame.x, frame.y, screen.width, screen.height - kKeyboardHeight});
}

// A hide with no saved frame changes nothing. Clearing the saved frame after restoring it lets the
// next show record the frame of that moment.
void WT_JYViewController::hideCloseKeyBoard(const Notification&)
{
    if (!isviewupdate || !frameBeforeKeyboard_)
        return;
    form_->setFrame(*frameBeforeKeyboard_);
    frameBeforeKeyboard_.reset();
}
