#pragma once

#include "Market/CustomClasses/CommentaryPopUp.h"
#include "Market/CustomClasses/KlineViewOperation.h"
#include "Market/CustomClasses/ViewBase.h"

#include <memory>

// The base of the chart views. Besides what every drawn view has, it carries the charts' cursor
// delegate and the real-time commentary pop-up (`CommentaryPopUp`).
class GraphicViewBase : public ViewBase {
public:
    GraphicViewBase(const Rect& frame, ViewBaseController* controller);
    ~GraphicViewBase() override;

    void attach(KlineViewOperation* operation) { operation_.set(operation); }
    KlineViewOperation* operation() const { return operation_.get(); }

    // The timed commentary request; a chart that shows no commentary overrides it with nothing.
    void responseUpdate(const void* tick) override;
    void responseStockRelInfo(const void* record) override;

private:
    CommentaryPopUp commentary_{*this};
    WeakDelegate<KlineViewOperation> operation_;
};
