#pragma once

#include "Graphics/RecordingContext.h"
#include "UIKit/UIView.h"

#include <functional>
#include <optional>
#include <vector>

// A transparent strip of texts over a chart, which its owner draws: it shares the owner's
// coordinates (its bounds are the area it covers in the owner), so the owner's drawing code
// serves both, and redrawing the strip leaves the owner's picture alone. Told that its texts
// may have changed, it has the owner draw them into a recording and draws again only the texts
// that differ, where their old and new ink lie: a cursor move puts together the value that
// changed, not the whole strip. It takes no touches.
class ChartStripView : public UIView {
public:
    ChartStripView(const Rect& area, std::function<void()> draw);

    // The area of the owner it covers, in the owner's coordinates.
    void setArea(const Rect& area);
    // What the owner draws may differ from what the strip shows.
    void textsChanged();

    void drawRect(const Rect& dirty) override;

protected:
    // Texts alone, or drawn whole.
    bool drawsPartsAlike() const override { return true; }

private:
    // A text as the owner drew it, and where it may leave ink.
    struct Shown {
        RecordingContext::Operation text;
        Rect ink;
        bool operator==(const Shown& other) const { return text == other.text; }
    };
    // The owner's drawing as texts; nothing when it draws anything else.
    std::optional<std::vector<Shown>> recorded() const;

    std::function<void()> draw_;
    // What the picture shows; nothing while the owner draws more than texts.
    std::optional<std::vector<Shown>> shown_;
};
