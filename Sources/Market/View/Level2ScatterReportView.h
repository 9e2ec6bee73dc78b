#pragma once

#include "Market/CustomClasses/ScrollView.h"
#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/AnswerTexts.h"
#include "UIKit/UIColor.h"
#include "UIKit/WeakDelegate.h"

#include <string>
#include <vector>

// The large orders of the trade-size distribution, one 25-point row each (time, kind, volume in
// the kind's colour), in the order the engine holds them. It sits in a scroll container and
// grows to the height of its rows when an answer comes; the rows are formatted then too.
class Level2ScatterReportView : public ViewBase, public ScrollViewSizeReporter {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kFontSize = 14;

    Level2ScatterReportView(const Rect& frame, ViewBaseController* controller);

    void attachSizeOperation(ScrollViewSizeInterface* container) override
    {
        onviewsize.set(container);
    }

    void drawRect(const Rect& rect) override;
    void responseLevel2Scatter(const void*) override;
    // Lets go of the engine's distribution: the list draws nothing and keeps its height.
    void clearViewData() override;

    int getRowHeight() const { return kRowHeight; }
    // Sizes the list to the orders held and tells the container; returns the rectangle held
    // before.
    Rect getRealRect();
    const Rect& rtreal() const { return rtreal_; }
    void setRtreal(const Rect& rect) { rtreal_ = rect; }

private:
    struct Row {
        std::string time, kind, volume;
        UIColor colour;
    };
    static std::vector<Row> formatRows();

    Rect rtreal_;
    WeakDelegate<ScrollViewSizeInterface> onviewsize;
    AnswerTexts<std::vector<Row>> rows_;
};
