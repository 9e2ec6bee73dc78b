#pragma once

#include "Market/View/OpenFundDetailView.h"

// The body page "正文": the engine's current fund text (openfunddetail, the text the overview page
// shows) in the default font and the plain text colour, on a page 320 points wide whose height
// follows the text's length (a fifth more than its whole lines). It has no no-data state: an
// answer announced as having none leaves it as it is.
class OpenFundNewsContentView : public OpenFundDetailView {
public:
    using OpenFundDetailView::OpenFundDetailView;

    int getRowHeight() const override;
    int getWordWidth() const override;
    void drawData(GraphicsContext* context, const Rect& rect) override;
    void responseNoData() override {}

protected:
    // The engine's fund text as it stands: the page names no fund.
    const std::string& text() const override;
    double lineSpacing() const override;
    UIFont textFont() const override;
};
