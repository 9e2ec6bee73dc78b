#pragma once

#include "Market/CustomClasses/ViewBase.h"

// A panel drawn from the engine's records whose rows follow its size: each draw keeps the
// bounds as `rtclient`, from which the row heights are derived, and hands them to drawPanel
// with the current context (nothing is drawn without one).
class RecordPanel : public ViewBase {
public:
    using ViewBase::ViewBase;

    void drawRect(const Rect& rect) final;
    // The rectangle of the latest draw.
    const Rect& rtclient() const { return rtclient_; }

protected:
    virtual void drawPanel(GraphicsContext* context, const Rect& rt) = 0;

private:
    Rect rtclient_;
};
