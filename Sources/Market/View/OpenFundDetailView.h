#pragma once

#include "Market/CustomClasses/ScrollListView.h"
#include "UIKit/UIFont.h"

#include <string>

// The current fund's overview text (the engine's openfunddetail) in the regular 15-point font,
// on a page 320 points wide whose height is worked out from the text's length; "暂无数据!" after
// an answer announced as having no data, until the overview answer comes.
class OpenFundDetailView : public ScrollListView {
public:
    static constexpr int kFontSize = 15;
    static constexpr double kPageWidth = 320;

    OpenFundDetailView(const Rect& frame, ViewBaseController* controller);

    // The fund the page shows: the overview held is drawn only when it is this fund's.
    void showFund(std::string code);

    // The page's height for a text of `characters` characters: whole lines of 320 / word width
    // characters, six tenths more for the wrapping, each row height high; each step cut down.
    // The page is never lower than the text wraps to.
    static int pageHeight(int characters, int wordWidth, int rowHeight, double spacing);

    int getRowHeight() const override;
    virtual int getWordWidth() const;
    Rect getRealRect() const override;

    void drawRect(const Rect& rect) override;
    void drawData(GraphicsContext* context, const Rect& rect) override;
    // The page has no selection.
    void touchesEnded(const UITouchSet&, const UIEvent&) override {}

    void responseOpenFundDetail(const void*) override;
    void responseNoData() override;
    // Lets go of the engine's overview text.
    void clearViewData() override;

protected:
    // The text the page draws: the overview held when it is the shown fund's, else none.
    const std::string& text() const;
    // How much taller than its whole lines the wrapped text runs, and the font it is set in.
    virtual double lineSpacing() const;
    virtual UIFont textFont() const;

private:
    std::string fund_;
};
