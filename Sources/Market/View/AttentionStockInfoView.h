#pragma once

#include "Market/CustomClasses/ViewBase.h"

#include <memory>
#include <string>

class UILabel;

// The information panel of the stock attention screen: the stock's name and code (without its
// market letters) over a title band, then three rows of "排名", "关注度" and "价格(元)" with the
// attention rank, the latest attention value and the latest price beside them. The values show
// only while the engine holds the stock's attention list.
class AttentionStockInfoView : public ViewBase {
public:
    AttentionStockInfoView(const Rect& frame, ViewBaseController* controller);
    ~AttentionStockInfoView() override;

    void drawRect(const Rect& rect) override;
    // Its drawing writes the title labels.
    bool drawingChangesState() const override { return true; }

    // The rank arrives with the stock's attention answer; the name and code are the engine's
    // current security's.
    void responseAttentionTrendStock(const void*) override;
    void responseNoData() override;
    // Lets go of the stock's attention list and blanks the panel.
    void clearViewData() override;

    const std::string& sortIdStr() const { return sortIdStr_; }
    const std::string& code() const { return m_code; }
    const std::string& name() const { return m_name; }
    const Rect& rtTitle() const { return rtTitle_; }
    const Rect& rtDetailStatic() const { return rtDetailStatic_; }
    const Rect& rtDetailDynamic() const { return rtDetailDynamic_; }
    const UILabel& nameLabel() const { return *labelName; }
    const UILabel& codeLabel() const { return *labelCode; }

private:
    void drawAsix(GraphicsContext* context, const Rect& rt) const;
    void drawTitleInfo();
    void drawDetailStaticInfo(const Rect& rt) const;
    void drawDetailDynamicInfo(const Rect& rt) const;

    std::shared_ptr<UILabel> labelName, labelCode;
    std::string sortIdStr_, m_code, m_name;
    Rect rtTitle_, rtDetailStatic_, rtDetailDynamic_;
};
