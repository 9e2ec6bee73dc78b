/*
 * Builds the landscape bar once, in the constructor, from fixed offsets: the price block counts
 * from the left edge, the title, page buttons, clock and search control from the right. After that
 * the setters write the label texts, two notifications start and stop the spinner, and a repeating
 * timer rewrites the clock. Presses go to the attached operation, except those of the search
 * control, which go to findStock of the base class.
 */
#include "Market/CustomClasses/HorizontalViewNavToolBar.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/WallClock.h"
#include "UIKit/UIImageView.h"
#include "Util/ColorConstant.h"
#include "Util/Util.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kBarFontSize = 14;
constexpr double kControlHeight = 32;
constexpr UIColor kControlTint{0.384f, 0.384f, 0.384f, 1};

// The back/switch control and the search control look alike.
void styleBarControl(UISegmentedControl& control)
{
    control.setSegmentedControlStyle(UISegmentedControlStyle::Bar);
    control.setBackgroundColor(UIColor::clear());
    control.setTintColor(kControlTint);
    // A momentary segment does not stay selected, so tapping the same one again reports a value
    // change again. With a lasting selection a second tap on it would send nothing.
    control.setMomentary(true);
    control.setMultipleTouchEnabled(false);
}

std::shared_ptr<UILabel> makeLabel()
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    label->setTextAlignment(TextAlignment::Center);
    return label;
}

void styleLabel(UILabel& label, const Rect& frame, const UIFont& font, const UIColor& color)
{
    label.setFrame(frame);
    label.setFont(font);
    label.setTextColor(color);
}

std::string clockText()
{
    const LocalTime now = WallClock::localNow();
    char text[8];
    // The remainder holds each number to two digits, so the text and its terminator take 6 of the
    // 8 bytes; 9 hours 5 minutes gives 09:05.
    std::snprintf(text, sizeof text, "%02d:%02d", now.hour % 100, now.minute % 100);
    return text;
}

}  // namespace

HorizontalViewNavToolBar::HorizontalViewNavToolBar(
    const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
    , lTitle_(makeLabel())
    , lCode_(makeLabel())
    , lPrice_(makeLabel())
    , lZdf_(makeLabel())
    , lZf_(makeLabel())
    , lTime_(makeLabel())
    , activityView_(std::make_shared<UIActivityIndicatorView>(UIActivityIndicatorViewStyle::White))
{
    // Must precede configToolBar, which reads it for the font of the clock and the two change
    // labels.
    fontsize = kBarFontSize;
    lTitle_->setAdjustsFontSizeToFitWidth(true);
    // configToolBar sets the title in 15 points, so a long name can shrink by just one point
    // before it is truncated.
    lTitle_->setMinimumFontSize(kBarFontSize);
    setBackgroundColor(UIColor::black());
    auto background = std::make_shared<UIImageView>(Rect{0, 0, frame.width, 40});
    background->setImage(UIImage::imageNamed("BG_32H.png"));
    addSubview(background);
    configToolBar(frame);

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        this, "kRequestNotification", [this](const Notification&) { localRequsetCallBack(); });
    center.addObserver(
        this, "kResponseNotification", [this](const Notification&) { localResponseCallback(); });
    timer_ = RunLoop::main().scheduleTimer(
        kClockInterval, true, [this](Timer&) { handleTimer(); }, lifetime());
}

HorizontalViewNavToolBar::~HorizontalViewNavToolBar()
{
    // The callbacks captured a plain this, so the observers have to go before the bar does; a
    // later notification would otherwise call into a destroyed object. A repeating timer likewise
    // runs until it is invalidated.
    NotificationCenter::defaultCenter().removeObserver(this);
    timer_->invalidate();
}

void HorizontalViewNavToolBar::configToolBar(const Rect& frame)
{
    const double w = frame.width;
    const double h = frame.height;
    const int f = StandardFonts::GetSysFontHeight2(kBarFontSize);
    // The change sits just above the middle of the bar and the change percent just below it. With
    // a height of 40 and a text height of 17 the top is 3; with a height of 32 it would be -1 and
    // is held at 0.
    const double changeTop = std::max(0, int(h * 0.5 - f));
    // Just the starting colour of the price and change labels, since their setters bring a colour
    // with each text.
    const UIColor plain =
        ColorConstant::Instance().getColorWith("clrPlane").value_or(UIColor::white());
    const UIFont barFont = UIFont::boldSystem(fontsize);

    segCtrl_ = std::make_shared<UISegmentedControl>(std::vector<std::string>{"返回", "分时"});
    segCtrl_->setFrame({2, (h - kControlHeight) * 0.5, 84, kControlHeight});
    styleBarControl(*segCtrl_);
    segCtrl_->addAction(this, &HorizontalViewNavToolBar::segmentAction, UIControlEventValueChanged);
    addSubview(segCtrl_);

    // The page buttons reach into the title's box, which spans w - 234 to w - 101: the left one
    // ends at w - 224 and the right one begins at w - 109. Labels take no touches by default, so
    // the overlapped strips still react to a press.
    addPageButton({w - 254, 0, 30, h}, "Left_TR.png", kPreviousPageTag);
    addPageButton({w - 109, 0, 30, h}, "Right_TR.png", kNextPageTag);

    styleLabel(*lTime_, {w - 86, 0, 44, h}, barFont, UIColor::white());
    // The timer first fires after a whole interval, so without this text the clock would stay
    // blank for 30 seconds.
    lTime_->setText(clockText());
    styleLabel(*lTitle_, {w - 234, 0, 133, h * 0.5}, UIFont::boldSystem(15), UIColor::white());
    styleLabel(*lCode_, {w - 234, h * 0.5, 133, double(f)}, UIFont::boldSystem(kBarFontSize),
        UIColor::white());
    styleLabel(*lPrice_, {88, 0, 80, h}, UIFont::boldSystem(20), plain);
    styleLabel(*lZdf_, {168, changeTop, 68, double(f)}, barFont, plain);
    styleLabel(*lZf_, {168, h * 0.5, 68, double(f)}, barFont, plain);
    lZdf_->setTextAlignment(TextAlignment::Left);
    lZf_->setTextAlignment(TextAlignment::Left);
    for (const auto& label : {lTime_, lTitle_, lCode_, lPrice_, lZdf_, lZf_}) {
        addSubview(label);
    }

    // Hidden and still until the first request: a hidden wheel turning would only cost frames.
    activityView_->setCenter({w - 65, h / 2});
    activityView_->setHidden(true);
    // Its centre is one point left of the clock's middle (w - 64), and it is added after the
    // labels, so the wheel turns on top of the time.
    addSubview(activityView_);

    addSearchControl({w - 43, (h - kControlHeight) * 0.5, 42, kControlHeight});
}

void HorizontalViewNavToolBar::addPageButton(const Rect& frame, const char* imageName, int tag)
{
    auto button = std::make_shared<UIButton>(frame, UIButtonType::Custom);
    button->setBackgroundColor(UIColor::clear());
    button->setImage(UIImage::imageNamed(imageName), UIControlStateNormal);
    // Both buttons share one action, and the tag is what tells the owner which was pressed.
    button->setTag(tag);
    button->addAction(this, &HorizontalViewNavToolBar::pageBtnAction, UIControlEventTouchUpInside);
    addSubview(button);
}

void HorizontalViewNavToolBar::addSearchControl(const Rect& frame)
{
    auto search = std::make_shared<UISegmentedControl>(std::vector<std::string>{"查询"});
    search->setFrame(frame);
    styleBarControl(*search);
    search->addAction(this, &ViewBase::findStock, UIControlEventValueChanged);
    addSubview(search);
}

void HorizontalViewNavToolBar::setNavTitle(const std::string& title, const std::string& code)
{
    lTitle_->setText(title);
    lCode_->setText(code);
}

void HorizontalViewNavToolBar::setPriceString(const std::string& text, const UIColor& color)
{
    lPrice_->setTextColor(color);
    lPrice_->setText(text);
}

void HorizontalViewNavToolBar::setZDFString(const std::string& text, const UIColor& color)
{
    lZdf_->setTextColor(color);
    lZdf_->setText(text);
}

void HorizontalViewNavToolBar::setZFString(const std::string& text, const UIColor& color)
{
    lZf_->setTextColor(color);
    lZf_->setText(text);
}

void HorizontalViewNavToolBar::setSwitchBtnTitle(const std::string& title)
{
    // Index 1 is the switch segment; the back segment at index 0 keeps its title.
    segCtrl_->setTitle(title, 1);
}

void HorizontalViewNavToolBar::clearViewData()
{
    lPrice_->setText("");
    lZdf_->setText("");
    lZf_->setText("");
}

void HorizontalViewNavToolBar::setActivityViewHidden(bool hidden)
{
    // Changes visibility alone. Starting and stopping the wheel is left to the two notification
    // callbacks.
    activityView_->setHidden(hidden);
}

void HorizontalViewNavToolBar::segmentAction(UIControl& control)
{
    // Does nothing while no owner is attached. The cast holds because this action is registered on
    // segCtrl_ alone.
    if (operation_) {
        operation_->HViewNavToolBarSwitchAction(static_cast<UISegmentedControl&>(control));
    }
}

void HorizontalViewNavToolBar::pageBtnAction(UIControl& button)
{
    if (operation_) {
        // The cast holds because addPageButton, which creates a UIButton, is where this action is
        // registered.
        operation_->HViewNavToolBarPageAction(static_cast<UIButton&>(button));
    }
}

void HorizontalViewNavToolBar::localRequsetCallBack()
{
    // The wheel is either on or off and keeps no count of requests: a single response stops it,
    // however many requests came before.
    activityView_->startAnimating();
    activityView_->setHidden(false);
}

void HorizontalViewNavToolBar::localResponseCallback()
{
    activityView_->stopAnimating();
    activityView_->setHidden(true);
}

void HorizontalViewNavToolBar::handleTimer()
{
    lTime_->setText(clockText());
}
