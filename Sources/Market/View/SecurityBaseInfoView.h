#pragma once

#include "Market/CustomClasses/ViewBase.h"
#include "Market/View/SummaryRows.h"

#include <cstdint>
#include <vector>

// The narrow quote summary beside the futures minute chart: fifteen rows of a label and its
// value on two pages sharing the first six rows (best ask and bid with their volumes, last price,
// change in percent). Page 1 goes on with trading figures and open interest, page 2 with the
// day's range, inner and outer volume and the limits. A one-finger tap turns the page. Changes
// are taken against the previous settlement, or the previous close while it is 0. The rows are
// formatted when a futures quote comes (or the page turns), not per frame.
class SecurityBaseInfoView : public ViewBase {
public:
    static constexpr int kRows = 15;
    enum class Page { Trading = 0, Range = 1 };

    SecurityBaseInfoView(const Rect& frame, ViewBaseController* controller);

    Page page() const { return nType; }
    const Rect& rtclient() const { return rtclient_; }
    int getRowHeight() const;

    void drawRect(const Rect& rect) override;
    void touchesBegan(const UITouchSet& touches, const UIEvent& event) override;
    void responseSecurityDynamic(const void*) override;
    // Lets go of the engine's futures static and dynamic records: outline and lines stay.
    void clearViewData() override;

private:
    void drawAsix(GraphicsContext* context, const Rect& rt);
    // The rows of the page for the contract the futures screens show; none without its static
    // record and its own dynamic record.
    static std::vector<SummaryRow> formatRows(Page page);
    void rowsChanged();

    Page nType = Page::Trading;
    Rect rtclient_;
    std::vector<SummaryRow> rows_;
    bool rowsStale_ = true;
};
