/*
 * Builds a panel of a wrapped title and a column of buttons, slides it up over a dimmed backdrop
 * and reports how it was answered. Showing puts the sheet in a shared list and under a new
 * backdrop, and dismissing undoes both. A tap reports the click first, then takes the same
 * dismissal path as a call from code. One layout routine both places the subviews and yields the
 * panel's height, so showing and later layout passes agree.
 */
#include "UIKit/UIActionSheet.h"

#include "Foundation/Log.h"
#include "Graphics/TextLayout.h"
#include "UIKit/UIButton.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPadding = 14;
constexpr double kGap = 8;
constexpr double kButtonHeight = 46;
constexpr double kSlideSeconds = 0.3;
constexpr Color kDestructive{0.85f, 0.15f, 0.12f, 1};

// The list owns its sheets, so a caller may drop its own pointer after showing one.
std::vector<std::shared_ptr<UIActionSheet>>& shownSheets()
{
    static std::vector<std::shared_ptr<UIActionSheet>> sheets;
    return sheets;
}

}  // namespace

UIActionSheet::UIActionSheet(const std::string& title, UIActionSheetDelegate* delegate,
    const std::string& cancelButtonTitle, const std::string& destructiveButtonTitle,
    const std::vector<std::string>& otherButtonTitles)
    : titleLabel_(std::make_shared<UILabel>())
    , buttons_(
          *this, UIFont::named("Helvetica-Bold", 19), [this](int index) { buttonTapped(index); })
    , delegate_(delegate)
{
    titleLabel_->setText(title);
    // Screens make room for views of their own with empty title lines, a picker's height in
    // twelve of them.
    titleLabel_->setFont(UIFont::named("Helvetica", 16));
    titleLabel_->setTextColor(UIColor::white());
    titleLabel_->setBackgroundColor(UIColor::clear());
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setLineBreakMode(LineBreakMode::WordWrap);
    addSubview(titleLabel_);
    setActionSheetStyle(UIActionSheetStyle::Automatic);
    // The order of adding sets the order on screen: destructive, others, cancel. An empty title
    // adds no button and leaves its index at -1.
    if (!destructiveButtonTitle.empty()) {
        destructiveIndex_ = addButtonWithTitle(destructiveButtonTitle);
        buttons_.at(destructiveIndex_)->setBackgroundColor(kDestructive);
    }
    for (const std::string& other : otherButtonTitles) {
        addButtonWithTitle(other);
    }
    if (!cancelButtonTitle.empty()) {
        cancelIndex_ = addButtonWithTitle(cancelButtonTitle);
        buttons_.at(cancelIndex_)->setBackgroundColor({0.2f, 0.2f, 0.22f, 1});
    }
}

UIActionSheet::~UIActionSheet() = default;

std::vector<std::shared_ptr<UIActionSheet>> UIActionSheet::visibleSheets()
{
    return shownSheets();
}

const std::string& UIActionSheet::title() const
{
    return titleLabel_->text();
}

void UIActionSheet::setActionSheetStyle(UIActionSheetStyle style)
{
    style_ = style;
    const bool translucent =
        style == UIActionSheetStyle::BlackTranslucent || style == UIActionSheetStyle::BlackOpaque;
    setBackgroundColor(translucent
            ? Color{0, 0, 0, style == UIActionSheetStyle::BlackOpaque ? 1.0f : 0.8f}
            : Color{0.18f, 0.22f, 0.32f, 0.95f});
}

int UIActionSheet::addButtonWithTitle(const std::string& title)
{
    return buttons_.add(title);
}

std::string UIActionSheet::buttonTitleAtIndex(int index) const
{
    return buttons_.titleAt(index);
}

UIButton* UIActionSheet::buttonAtIndex(int index) const
{
    return buttons_.at(index);
}

void UIActionSheet::showInView(UIView& view)
{
    UIWindow* window = view.window();
    if (visible_ || window == nullptr) {
        return;
    }
    // The list needs shared ownership, so a sheet that no shared_ptr holds is logged and left
    // unshown.
    auto self = std::static_pointer_cast<UIActionSheet>(weak_from_this().lock());
    if (self == nullptr) {
        hylog("action sheet: \"%s\" is not shared and cannot be shown", title().c_str());
        return;
    }
    visible_ = true;
    shownSheets().push_back(self);
    const Rect area = view.convertRect(view.bounds(), nullptr);
    backdrop_ = std::make_shared<UIView>(window->bounds());
    backdrop_->setBackgroundColor({0, 0, 0, 0.35f});
    backdrop_->addSubview(self);
    window->addOverlay(backdrop_, UIWindowLayer::Alerts);
    const double height = layoutHeight(area.width);
    // The sheet starts with its top at the area's bottom edge, and the animation raises it by its
    // own height.
    setFrame({area.x, area.maxY(), area.width, height});
    UIViewAnimation::animate(kSlideSeconds, [&] {
        setFrame({area.x, area.maxY() - height, area.width, height});
    });
}

void UIActionSheet::dismissWithClickedButtonIndex(int index, bool)
{
    if (!visible_) {
        return;
    }
    // Holds the sheet through the rest of the call, since the list and the backdrop may have been
    // its last owners.
    const auto self = std::static_pointer_cast<UIActionSheet>(shared_from_this());
    // Cleared before the delegate is told, so a dismissal made from its callback returns at once.
    visible_ = false;
    std::erase(shownSheets(), self);
    if (backdrop_ != nullptr) {
        backdrop_->removeFromSuperview();
        removeFromSuperview();
        backdrop_.reset();
    }
    if (UIActionSheetDelegate* delegate = delegate_.get()) {
        delegate->actionSheetDidDismissWithButtonIndex(*this, index);
    }
}

void UIActionSheet::buttonTapped(int index)
{
    // The delegate may dismiss the sheet from its click callback. This keeps the object alive, and
    // the dismissal below then finds it hidden and does not report a second time.
    const auto self = weak_from_this().lock();
    if (UIActionSheetDelegate* delegate = delegate_.get()) {
        delegate->actionSheetClickedButtonAtIndex(*this, index);
    }
    dismissWithClickedButtonIndex(index, true);
}

// The title, then the buttons; the cancel button a little apart from the others.
double UIActionSheet::layoutHeight(double width)
{
    const double inner = width - 2 * kPadding;
    double y = kPadding;
    const double titleHeight = title().empty()
        ? 0
        : std::ceil(TextLayout::measure(title(), titleLabel_->font(), inner).height);
    titleLabel_->setFrame({kPadding, y, inner, titleHeight});
    y += titleHeight + (titleHeight > 0 ? kGap : 0);
    // With no title and two buttons, the second being cancel, the tops are 14 and 76 (14 + 46 + 8
    // + 8) and the height is 122 + 14 = 136.
    for (int i = 0; i < numberOfButtons(); ++i) {
        if (i == cancelIndex_ && i > 0) {
            y += kGap;
        }
        buttons_.at(i)->setFrame({kPadding, y, inner, kButtonHeight});
        y += kButtonHeight + kGap;
    }
    // Each button adds a gap below itself, so the last one's is taken back.
    return y + kPadding - (numberOfButtons() == 0 ? 0 : kGap);
}

void UIActionSheet::layoutSubviews()
{
    layoutHeight(bounds().width);
}
