#pragma once

#include "Market/View/OpenFundDetailView.h"

// The body page "正文": the fund text the overview page shows (openfunddetail), drawn only when it
// is the text of the fund the page shows (showFund), in the default font and the plain text
// colour, on a page 320 points wide whose height follows the text's length (a fifth more than its
// whole lines). It has no no-data state: an answer announced as having none leaves it as it is.
class OpenFundNewsContentView : public OpenFundDetailView {
public:
    using OpenFundDetailView::OpenFundDetailView;

    int getRowHeight() const override;
    int getWordWidth() const override;
    void drawData(GraphicsContext* context, const Rect& rect) override;
    void responseNoData() override {}

protected:
    double lineSpacing() const override;
    UIFont textFont() const override;
};
