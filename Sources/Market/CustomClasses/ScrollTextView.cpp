#include "Market/CustomClasses/ScrollTextView.h"

#include "Market/CustomClasses/StandardFonts.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/ServiceTexts/ServiceTextState.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIViewAnimation.h"
#include "Util/Util.h"

#include <cctype>
#include <cstdint>
#include <limits>

namespace {

constexpr int kFontSize = 16;
// The switch period shown before any list has arrived (it finds nothing to show).
constexpr double kCreationSwitchSeconds = 11;
constexpr double kFadeSeconds = 1.5;
constexpr const char* kDefaultPace = "0";

// Seconds between messages and slide lengths, by pace.
struct Pace {
    const char* text;
    int switchSeconds;
    int verticalSlide;  // tenths of a second
    int otherSlide;     // eighths of a second from the right; fades do not use it
};
constexpr Pace kPaces[] = {{"0", 9, 20, 20}, {"1", 11, 30, 35}, {"2", 13, 40, 48}};

// The three switch periods the leave delays are given for, in pace order.
int switchIndex(int switchSeconds)
{
    return switchSeconds == kPaces[0].switchSeconds ? 0
        : switchSeconds == kPaces[1].switchSeconds  ? 1
                                                    : 2;
}

}  // namespace

// One way of sliding: the label rests at `rest` on its axis, enters from `sign` times its extent
// and leaves to the other side; a slide takes nScrollSpeed units of 1/unitsPerSecond seconds.
struct ScrollTextView::Slide {
    const char* animation;
    bool horizontal;
    int sign;
    double rest;
    double unitsPerSecond;
    int leadBySwitch[3];  // seconds before the next switch at which the label leaves
};

const ScrollTextView::Slide& ScrollTextView::slideFor(ScrollKind kind)
{
    static const Slide fromRight{"ToLeftAnimation", true, 1, 5, 8, {2, 4, 5}};
    static const Slide up{"ToUpAnimation", false, 1, 0, 10, {2, 3, 4}};
    static const Slide down{"ToDownAnimation", false, -1, 0, 10, {2, 3, 4}};
    return kind == ScrollKind::Up ? up : kind == ScrollKind::Down ? down : fromRight;
}

ScrollTextView::ScrollTextView(const Rect& frame, ViewBaseController* controller)
    : ViewBase(frame, controller)
{
    setFontSize(kFontSize);
    setBackgroundColor(UIColor::clear());
    imgView = std::make_shared<UIImageView>(
        Rect{0, 0, UIScreen::mainScreen().applicationFrame().width, frame.height});
    imgView->setImage(UIImage::imageNamed("BG_ScrollView.png")->stretchableImage(0, 0));
    boundsView = std::make_shared<UIView>();
    boundsView->setClipsToBounds(true);
    boundsView->setBackgroundColor(UIColor::clear());
    scrollLabel = std::make_shared<UILabel>();
    addSubview(imgView);
    addSubview(boundsView);
    timer = RunLoop::main().scheduleTimer(
        kCreationSwitchSeconds, true, [this](Timer&) { showDataInfo(); }, lifetime());
}

ScrollTextView::~ScrollTextView()
{
    timer->invalidate();
}

void ScrollTextView::drawRect(const Rect& rect)
{
    scrollLabel->removeFromSuperview();
    const int fontHeight = StandardFonts::GetSysFontHeight2(fontsize);
    const int offset = int((frame().height - fontHeight) / 2.0 + 1);
    boundsView->setFrame({rect.x, rect.y + offset, rect.width, double(fontHeight)});
    scrollLabel->setFrame({rect.x, rect.y, rect.width, double(fontHeight)});
    scrollLabel->setBackgroundColor(UIColor::clear());
    scrollLabel->setTextColor(UIColor::white());
    scrollLabel->setFont(StandardFonts::GetSysFont2(fontsize));
    boundsView->addSubview(scrollLabel);
}

void ScrollTextView::responseScrollWML(const void*)
{
    // An empty answer is announced to no one, as any plain answer, so the ticker runs on with the
    // messages it holds; so it does after a document the reader refuses, which is logged.
    parseXMLData(DataEngine::Instance().serviceTexts().scrolldata);
    setDataInfo();
}

void ScrollTextView::parseXMLData(std::span<const uint8_t> document)
{
    if (!list_.read(document))
        hylog("获取xml数据失败");
}

void ScrollTextView::setDataInfo()
{
    if (list_.scrollInfo.empty()) {
        bViewUpdate = false;
        return;
    }
    if (!list_.scrollType.empty())
        setScrollType(list_.scrollType.front());
    if (!list_.scrollSpeed.empty())
        setScrollSpeed(list_.scrollSpeed.front());
    // A first list without a usable pace would leave a period of 0: it gets the quickest pace.
    if (nSwitchSpeed <= 0)
        setScrollSpeed(kDefaultPace);
    restartSwitchTimer();
    bViewUpdate = true;
    sel = 0;
    showDataInfo();
}

void ScrollTextView::setScrollType(const std::string& type)
{
    if (type.size() != 1 || type[0] < '0' || type[0] > '3')
        return;
    nType = ScrollKind(type[0] - '0');
    if (nType == ScrollKind::Fade && !list_.scrollInfo.empty())
        scrollLabel->setText(list_.scrollInfo.front());
}

void ScrollTextView::setScrollSpeed(const std::string& pace)
{
    for (const Pace& entry : kPaces) {
        if (pace == entry.text) {
            nSwitchSpeed = entry.switchSeconds;
            const bool vertical = nType == ScrollKind::Up || nType == ScrollKind::Down;
            nScrollSpeed = vertical ? entry.verticalSlide : entry.otherSlide;
            return;
        }
    }
}

void ScrollTextView::showDataInfo()
{
    if (!bViewUpdate || list_.scrollInfo.empty())
        return;
    if (sel < 0 || std::size_t(sel) >= list_.scrollInfo.size())
        sel = 0;
    scrollLabel->setText(list_.scrollInfo[std::size_t(sel)]);
    const bool coloured = bShowColorText && std::size_t(sel) < list_.scrollColor.size();
    scrollLabel->setTextColor(
        coloured ? getColorByColorVal(list_.scrollColor[std::size_t(sel)]) : UIColor::black());
    sel = (sel + 1) % int(list_.scrollInfo.size());
    enter();
}

UIColor ScrollTextView::getColorByColorVal(const std::string& text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (text.size() - at > 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(text[at + 2])))
        at += 2;
    uint64_t value = 0;
    const std::size_t digitsFrom = at;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at) {
        const char c = char(std::tolower(static_cast<unsigned char>(text[at])));
        value = value * 16 + uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
        value = std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max());
    }
    if (at == digitsFrom) {
        hylog("--convert Hex color to rgb is error\n");
        return UIColor::black();
    }
    const auto channel = [value](int shift) { return float((value >> shift) & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1};
}

void ScrollTextView::reset()
{
    if (!list_.scrollInfo.empty())
        restartSwitchTimer();
}

void ScrollTextView::setScrollTextViewColor(const UIColor& color)
{
    setBackgroundColor(color);
    scrollLabel->setBackgroundColor(color);
}

void ScrollTextView::restartSwitchTimer()
{
    timer->invalidate();
    timer = RunLoop::main().scheduleTimer(
        double(nSwitchSpeed), true, [this](Timer&) { showDataInfo(); }, lifetime());
}

void ScrollTextView::enter()
{
    switch (nType) {
    case ScrollKind::FromRight:
    case ScrollKind::Up:
    case ScrollKind::Down: slideIn(slideFor(nType)); break;
    case ScrollKind::Fade: fadeIn(); break;
    }
}

double ScrollTextView::leaveAfter(const int (&leadBySwitch)[3]) const
{
    return nSwitchSpeed - leadBySwitch[switchIndex(nSwitchSpeed)];
}

void ScrollTextView::setLabelPosition(const Slide& slide, double position)
{
    Rect frame = scrollLabel->frame();
    (slide.horizontal ? frame.x : frame.y) = position;
    scrollLabel->setFrame(frame);
}

double ScrollTextView::labelExtent(const Slide& slide) const
{
    const Rect frame = scrollLabel->frame();
    return slide.horizontal ? frame.width : frame.height;
}

// The start is set at once, the move to the end is animated.
void ScrollTextView::moveLabel(const Slide& slide, double from, double to)
{
    setLabelPosition(slide, from);
    UIViewAnimation::beginAnimations(slide.animation);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::Linear);
    UIViewAnimation::setAnimationDuration(nScrollSpeed / slide.unitsPerSecond);
    setLabelPosition(slide, to);
    UIViewAnimation::commitAnimations();
}

// A fade leaves the label transparent; a slide that follows it shows it again.
void ScrollTextView::slideIn(const Slide& slide)
{
    scrollLabel->setAlpha(1);
    moveLabel(slide, slide.sign * labelExtent(slide), slide.rest);
    RunLoop::main().postDelayed(
        leaveAfter(slide.leadBySwitch), lifetime(), [this, &slide] { slideOut(slide); });
}

void ScrollTextView::scrollToRightIn()
{
    static const Slide fromLeft{"ToRightAnimation", true, -1, 5, 8, {2, 4, 5}};
    slideIn(fromLeft);
}

void ScrollTextView::slideOut(const Slide& slide)
{
    moveLabel(slide, slide.rest, slide.rest - slide.sign * labelExtent(slide));
}

void ScrollTextView::fadeLabel(double alpha)
{
    UIViewAnimation::beginAnimations();
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseInOut);
    UIViewAnimation::setAnimationDuration(kFadeSeconds);
    scrollLabel->setAlpha(alpha);
    UIViewAnimation::commitAnimations();
}

void ScrollTextView::fadeIn()
{
    fadeLabel(1);
    static constexpr int kFadeLead[3] = {2, 2, 2};
    RunLoop::main().postDelayed(leaveAfter(kFadeLead), lifetime(), [this] { fadeLabel(0); });
}
