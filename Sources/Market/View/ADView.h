#pragma once

#include "Market/CustomClasses/ViewBase.h"

#include <memory>

class UIImageView;

// Shows the held image advertisement once: its first drawing decodes the engine's picture into an
// image view and lets the engine drop the bytes, so the advertisement is not shown again.
class ADView : public ViewBase {
public:
    using ViewBase::ViewBase;

    // The advertisement's image view once shown, else null.
    const UIImageView* advertisement() const { return advertisement_.get(); }

    void drawRect(const Rect& rect) override;
    // Its first drawing takes the engine's advertisement.
    bool drawingChangesState() const override { return true; }

private:
    std::shared_ptr<UIImageView> advertisement_;
};
