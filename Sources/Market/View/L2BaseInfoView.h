#pragma once

#include "Market/View/RecordPanel.h"
#include "Market/View/AnswerTexts.h"
#include "Market/View/SummaryRows.h"

#include <vector>

// The Level-2 money-flow panel: twelve equal rows, a label at the left of each and its value
// at the right, in four blocks parted by dashed lines: total sell and its average price, total
// buy and its average price, DDX and the order-count difference, and the numbers of
// extra-large, large and medium orders a side. The values show while the engine holds the
// summary and the security's static and dynamic records; they are formatted when the summary
// comes, not per frame.
class L2BaseInfoView : public RecordPanel {
public:
    static constexpr int kRows = 12;
    static constexpr int kFontSize = 14;

    L2BaseInfoView(const Rect& frame, ViewBaseController* controller);

    void responseCapitalInfo(const void*) override;
    // Lets go of the engine's summary: the frame and the labels stay.
    void clearViewData() override;

    // The height of the latest draw over twelve, truncated.
    int getRowHeight() const;

private:
    void drawPanel(GraphicsContext* context, const Rect& rt) override;
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawStaticData(GraphicsContext* context, const Rect& rt) const;
    static bool valuesShown();
    static std::vector<SummaryRow> formatValues();

    AnswerTexts<std::vector<SummaryRow>> values_;
};
