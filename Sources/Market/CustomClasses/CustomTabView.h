#pragma once

#include "UIKit/UIView.h"

// A strip of three trapezoid tabs under a border; the selected one is filled in the border
// colour over the two others in black. A selection other than 0, 1 or 2 fills none.
class CustomTabView : public UIView {
public:
    static constexpr int kTabCount = 3;

    using UIView::UIView;

    // Shown at the next drawing pass.
    void setTabViewId(int tab) { m_tabIndex = tab; }
    int tabViewId() const { return m_tabIndex; }

    void drawRect(const Rect& rect) override;

private:
    int m_tabIndex = 0;
};
