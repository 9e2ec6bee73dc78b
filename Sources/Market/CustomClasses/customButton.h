#pragma once

#include "UIKit/UIButton.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"

#include <optional>
#include <string>

// A button that draws its own title along its bottom edge and can underline the platform title.
class customButton : public UIButton {
public:
    explicit customButton(const Rect& frame = {});

    void setShowUnderLine(bool shows);
    const std::optional<std::string>& strTitle() const { return strTitle_; }
    void setStrTitle(std::optional<std::string> title);
    const UIFont& titleFont() const { return titleFont_; }
    void setTitleFont(const UIFont& font);
    const UIColor& titleClr() const { return titleClr_; }
    void setTitleClr(const UIColor& color);

    void drawRect(const Rect& rect) override;

private:
    // Where the platform title sits in a drawing rectangle: its text's box, centred; an empty
    // box at the centre when there is no title.
    Rect titleRectForContentRect(const Rect& rect);

    std::optional<std::string> strTitle_;
    UIFont titleFont_;
    UIColor titleClr_;
    bool isShowUnderLine = false;
};
