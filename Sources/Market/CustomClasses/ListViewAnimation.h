#pragma once

#include "UIKit/UIActivityIndicatorView.h"
#include "UIKit/UIImageView.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIView.h"

#include <cstdint>
#include <memory>
#include <string>

// The page indicator above or below a paged list: an arrow that turns over once a pull is far
// enough, a prompt, a spinner while the page loads, and the rows the page will hold. The
// top one ("top" in the calls below) names the previous page, the bottom one the next.
class ListViewAnimation : public UIView {
public:
    explicit ListViewAnimation(const Rect& frame);

    // Lays the parts out again from rtScroll and the size fields.
    void resizeContentsView();

    // Loading: spinner on, arrow hidden, the rows on the second line.
    void startRefreshAction();
    // Idle: spinner off, arrow shown, the prompt of its side and the rows.
    void endRefreshAction(bool top);
    // The arrow turns over (0.3 s); with changeText the prompt says to let go.
    void changArrowAnimate(bool top, bool changeText);
    // The arrow turns back; with changeText the prompt of its side returns.
    void resetArrowAnimate(bool top, bool changeText);
    // The variant that names how many rows come rather than which: an empty first line.
    void startRefreshAction(bool top, int pageCount);
    void endRefreshAction(bool top, int pageCount);
    void resetAnimateView();

    // Gives a line that size, keeping its left and bottom edges.
    void setTopLabelFrameSize(Size size);
    void setBottomLabelFrameSize(Size size);

    void setArrowImage(std::shared_ptr<UIImage> image) { m_arrowImag->setImage(std::move(image)); }
    void setTopLabelTxt(const std::string& text);
    void setBottomLabelText(const std::string& text) { m_bottomLabTxt->setText(text); }
    void setTopLabeltextAligment(TextAlignment alignment)
    {
        m_topLabTxt->setTextAlignment(alignment);
    }
    void setBottomLabeltextAligment(TextAlignment alignment)
    {
        m_bottomLabTxt->setTextAlignment(alignment);
    }
    void setTopLabelTextColor(const UIColor& color) { m_topLabTxt->setTextColor(color); }
    void setTopLabelTextFont(const UIFont& font) { m_topLabTxt->setFont(font); }
    void setBottomLabelTextColor(const UIColor& color) { m_bottomLabTxt->setTextColor(color); }
    void setBottomLabelTextFont(const UIFont& font) { m_bottomLabTxt->setFont(font); }
    void setStartPos(int32_t pos) { startPos = pos; }
    void setEndPos(int32_t pos) { endPos = pos; }
    void setTotalCount(int32_t count) { totalCount = count; }
    void setAnimationHeight(int32_t height) { animationHeight = height; }
    void setArrowWidth(int32_t width) { arrowWidth = width; }
    void setArrrowHeight(int32_t height) { arrowHeight = height; }
    void setActiveHeight(int32_t height) { activHeight = height; }
    void setRtScroll(const Rect& rect) { rtScroll = rect; }
    int32_t getStartPos() const { return startPos; }
    const Rect& getRtScroll() const { return rtScroll; }

    const UILabel& topLine() const { return *m_topLabTxt; }
    const UILabel& bottomLine() const { return *m_bottomLabTxt; }
    const UIImageView& arrow() const { return *m_arrowImag; }
    bool isLoading() const { return m_activityV->isAnimating(); }

private:
    void turnArrow(double angle);
    std::string rowsText() const;
    static const char* promptOf(bool top);

    const std::shared_ptr<UILabel> m_topLabTxt;
    const std::shared_ptr<UILabel> m_bottomLabTxt;
    const std::shared_ptr<UIImageView> m_arrowImag;
    const std::shared_ptr<UIActivityIndicatorView> m_activityV;
    Rect rtScroll;
    int32_t totalCount = 0;
    int32_t startPos = 0;
    int32_t endPos = 0;
    int32_t animationHeight = 49;
    int32_t arrowWidth = 25;
    int32_t arrowHeight = 40;
    int32_t activHeight = 16;
};
