#pragma once

#include "UIKit/UIControl.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

enum class UIButtonType { Custom = 0, RoundedRect = 1 };

// A control with a title, a title colour, an image and a background image per state. What a
// state does not set falls back to the normal state's. A rounded button draws a white rounded
// box with a grey-blue edge unless it has a background image; a custom one draws only what it
// is given. The title sits in titleLabel, a subview filling the button.
class UIButton : public UIControl {
public:
    static std::shared_ptr<UIButton> buttonWithType(UIButtonType type);
    explicit UIButton(const Rect& frame = {}, UIButtonType type = UIButtonType::Custom);

    UIButtonType buttonType() const { return type_; }

    void setTitle(const std::string& title, unsigned state);
    std::optional<std::string> titleForState(unsigned state) const;
    void setTitleColor(const UIColor& color, unsigned state);
    UIColor titleColorForState(unsigned state) const;
    void setImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> imageForState(unsigned state) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, unsigned state);
    std::shared_ptr<UIImage> backgroundImageForState(unsigned state) const;

    // The values of the current state.
    std::string currentTitle() const { return titleForState(state()).value_or(""); }
    std::shared_ptr<UIImage> currentImage() const { return imageForState(state()); }
    std::shared_ptr<UIImage> currentBackgroundImage() const
    {
        return backgroundImageForState(state());
    }

    UILabel& titleLabel() { return *titleLabel_; }
    // A soft white glow in the middle while the button is pressed.
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool shows);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;

private:
    template <typename T>
    static std::optional<T> lookup(const std::map<unsigned, T>& table, unsigned state);
    void stateChanged();
    void drawRoundedBox(const Rect& rect) const;
    void drawGlow(const Rect& rect) const;

    UIButtonType type_;
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, UIColor> titleColors_;
    std::map<unsigned, std::shared_ptr<UIImage>> images_;
    std::map<unsigned, std::shared_ptr<UIImage>> backgrounds_;
    std::shared_ptr<UILabel> titleLabel_;
    bool showsTouch_ = false;
};
