/*
 * Lays out the page indicator and switches its parts between idle, pulled far enough and loading.
 * The owner sets the row numbers and sizes first; the texts and frames are worked out from those
 * fields only when a refresh or layout method runs, so a setter alone leaves them as they were.
 * Loading swaps the arrow for the spinner and the end of loading swaps them back. While the list
 * scrolls, the arrow and prompt calls may be repeated freely, as they act only on a change.
 */
#include "Market/CustomClasses/ListViewAnimation.h"

#include "UIKit/UIViewAnimation.h"

#include <cmath>
#include <numbers>

namespace {

constexpr const char* kLoading = "正在下载数据...";
constexpr const char* kLetGo = "松开立即刷新数据...";
constexpr double kTurnSeconds = 0.3;

std::shared_ptr<UILabel> clearLabel()
{
    auto label = std::make_shared<UILabel>();
    label->setBackgroundColor(UIColor::clear());
    return label;
}

// Scrolling repeats the same prompt on every move; only a new text is drawn again.
void showText(UILabel& label, const std::string& text)
{
    if (label.text() != text) {
        label.setText(text);
    }
}

void resizeKeepingLeftAndBottom(UILabel& label, Size size)
{
    // The new top is the old bottom less the new height: a line at 0 that is 29.4 high and becomes
    // 20 high moves to 9.4. The left edge stays and the right edge follows the width.
    const Rect f = label.frame();
    label.setFrame({f.x, f.maxY() - size.height, size.width, size.height});
}

}  // namespace

ListViewAnimation::ListViewAnimation(const Rect& frame)
    : UIView(frame)
    , m_topLabTxt(clearLabel())
    , m_bottomLabTxt(clearLabel())
    , m_arrowImag(std::make_shared<UIImageView>())
    , m_activityV(std::make_shared<UIActivityIndicatorView>())
    , rtScroll(frame)
{
    const double a = animationHeight;
    // The left edge of both lines, with the arrow ending just there. A frame 320 wide gives 96, so
    // an arrow of the default width 25 starts at 71.
    const double x0 = std::trunc(0.3 * frame.width);
    m_topLabTxt->setFrame({x0, 0, frame.width, 0.6 * a});
    // With the default height of 49 the first line covers 0 to 29.4 and the second 19.6 to 39.2,
    // so their frames overlap.
    m_bottomLabTxt->setFrame({x0, 0.4 * a, frame.width, 0.4 * a});
    m_arrowImag->setFrame({x0 - arrowWidth, 0, double(arrowWidth), double(arrowHeight)});
    m_arrowImag->setBackgroundColor(UIColor::clear());
    m_activityV->setFrame(
        {x0 - 0.7 * arrowWidth, 0.5 * a - activHeight, double(activHeight), double(activHeight)});
    m_activityV->setBackgroundColor(UIColor::clear());
    m_activityV->setHidesWhenStopped(true);
    addSubview(m_topLabTxt);
    addSubview(m_bottomLabTxt);
    addSubview(m_arrowImag);
    addSubview(m_activityV);
}

void ListViewAnimation::resizeContentsView()
{
    const double a = animationHeight;
    // Measured on rtScroll rather than on the view's own frame, so a new width must go through
    // setRtScroll before this call. A width of 320 gives 102 here, a little further right than the
    // constructor's 96.
    const double x0 = std::trunc(0.32 * rtScroll.width);
    m_topLabTxt->setFrame({x0, 0, rtScroll.width, 0.6 * a});
    m_bottomLabTxt->setFrame({x0, 0.4 * a, rtScroll.width, 0.4 * a});
    m_arrowImag->setFrame({x0 - arrowWidth, 0, double(arrowWidth), double(arrowHeight)});
    // Centres the spinner on the second line: at the default sizes 19.6 + (19.6 - 16) / 2 puts its
    // top at 21.4.
    m_activityV->setFrame({x0 - arrowWidth, 0.4 * a + (0.4 * a - activHeight) * 0.5,
        double(activHeight), double(activHeight)});
}

const char* ListViewAnimation::promptOf(bool top)
{
    return top ? "下拉可翻到上一页..." : "上拉可翻到下一页...";
}

std::string ListViewAnimation::rowsText() const
{
    // startPos counts from zero and is the row before the first one shown, while endPos is printed
    // as it is: 20 and 40 read as 21~40.
    return "查看 " + std::to_string(startPos + 1) + "~" + std::to_string(endPos) + "条(共 " +
        std::to_string(totalCount) + "条)";
}

void ListViewAnimation::startRefreshAction()
{
    m_activityV->startAnimating();
    m_arrowImag->setHidden(true);
    m_topLabTxt->setText(kLoading);
    m_bottomLabTxt->setText(rowsText());
}

void ListViewAnimation::endRefreshAction(bool top)
{
    m_activityV->stopAnimating();
    m_arrowImag->setHidden(false);
    m_topLabTxt->setText(promptOf(top));
    m_bottomLabTxt->setText(rowsText());
}

// Scrolling asks for the same turn on every move; only a change starts an animation.
void ListViewAnimation::turnArrow(double angle)
{
    const CGAffineTransform turned = CGAffineTransform::makeRotation(angle);
    // An exact comparison is enough, because the callers pass only pi or 0 and the same angle
    // gives the same matrix.
    if (m_arrowImag->transform() == turned) {
        return;
    }
    UIViewAnimation::beginAnimations("animationID");
    UIViewAnimation::setAnimationDuration(kTurnSeconds);
    UIViewAnimation::setAnimationCurve(UIViewAnimationCurve::EaseInOut);
    m_arrowImag->setTransform(turned);
    UIViewAnimation::commitAnimations();
}

void ListViewAnimation::changArrowAnimate(bool, bool changeText)
{
    turnArrow(std::numbers::pi);
    if (changeText) {
        showText(*m_topLabTxt, kLetGo);
    }
}

void ListViewAnimation::resetArrowAnimate(bool top, bool changeText)
{
    turnArrow(0);
    if (changeText) {
        showText(*m_topLabTxt, promptOf(top));
    }
}

void ListViewAnimation::startRefreshAction(bool, int)
{
    m_activityV->startAnimating();
    m_arrowImag->setHidden(true);
    // This variant has no row numbers to show, so the loading text goes on the second line and the
    // first is emptied.
    m_topLabTxt->setText("");
    m_bottomLabTxt->setText(kLoading);
}

void ListViewAnimation::endRefreshAction(bool top, int pageCount)
{
    m_activityV->stopAnimating();
    m_arrowImag->setHidden(false);
    m_topLabTxt->setText("");
    m_bottomLabTxt->setText(
        std::string(top ? "下拉查看前" : "上拉查看后") + std::to_string(pageCount) + "条数据");
}

void ListViewAnimation::setTopLabelTxt(const std::string& text)
{
    showText(*m_topLabTxt, text);
}

void ListViewAnimation::resetAnimateView()
{
    // Stops the spinner only; the texts and the arrow's hidden state stay as they are.
    m_activityV->stopAnimating();
}

void ListViewAnimation::setTopLabelFrameSize(Size size)
{
    resizeKeepingLeftAndBottom(*m_topLabTxt, size);
}

void ListViewAnimation::setBottomLabelFrameSize(Size size)
{
    resizeKeepingLeftAndBottom(*m_bottomLabTxt, size);
}
