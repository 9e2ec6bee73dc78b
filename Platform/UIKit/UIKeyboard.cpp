/*
 * One shared view follows the text view being edited. attach remembers the client weakly, picks a
 * page and slides the view up; detach drops the client and leaves it to a later turn of the run
 * loop to slide down. A touch becomes pressed_, an index into keys_, and lifting the finger hands
 * that key to press, which types through the client's UIKeyInput. showPage replaces keys_ and
 * clears pressed_ together, so the index does not outlive its list.
 */
#include "UIKit/UIKeyboard.h"

#include "Foundation/NotificationCenter.h"
#include "Foundation/RunLoop.h"
#include "Graphics/GraphicsContext.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIColor.h"
#include "UIKit/UIFont.h"
#include "UIKit/UIKeyInput.h"
#include "UIKit/UITouch.h"
#include "UIKit/UIWindow.h"

#include <algorithm>

namespace {

constexpr Color kBackgroundTop{0.58f, 0.61f, 0.66f, 1};
constexpr Color kBackgroundBottom{0.44f, 0.47f, 0.53f, 1};
constexpr Color kCharacterKey{0.98f, 0.98f, 0.99f, 1};
constexpr Color kFunctionKey{0.68f, 0.71f, 0.76f, 1};
constexpr Color kPressedKey{0.36f, 0.39f, 0.44f, 1};
constexpr Color kKeyShadow{0.2f, 0.22f, 0.26f, 0.6f};
constexpr double kKeyRadius = 5;

PlistValue rectValue(const Rect& r)
{
    return PlistValue::Dict{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

PlistValue pointValue(Point p)
{
    return PlistValue::Dict{{"x", p.x}, {"y", p.y}};
}

// Returned by reference, so that shared can fill the pointer and reset can empty it.
std::shared_ptr<UIKeyboard>& instance()
{
    static std::shared_ptr<UIKeyboard> keyboard;
    return keyboard;
}

}  // namespace

UIKeyboard::UIKeyboard()
{
    // pressed_ has room for one key, so one finger is followed at a time.
    setMultipleTouchEnabled(false);
}

UIKeyboard& UIKeyboard::shared()
{
    std::shared_ptr<UIKeyboard>& keyboard = instance();
    if (keyboard == nullptr) {
        // The constructor is private and out of make_shared's reach, hence the plain new.
        keyboard = std::shared_ptr<UIKeyboard>(new UIKeyboard());
    }
    return *keyboard;
}

void UIKeyboard::reset()
{
    if (const auto keyboard = instance()) {
        keyboard->removeFromSuperview();
    }
    instance().reset();
}

Rect UIKeyboard::rectFromUserInfo(const PlistValue& userInfo, const char* key)
{
    const PlistValue& r = userInfo[key];
    return {r["x"].doubleValue(), r["y"].doubleValue(), r["width"].doubleValue(),
        r["height"].doubleValue()};
}

void UIKeyboard::attach(UIView& client)
{
    const auto* input = dynamic_cast<UIKeyInput*>(&client);
    UIWindow* window = client.window();
    // A view that cannot take text, or is in no window, leaves the present client and page as they
    // are.
    if (input == nullptr || window == nullptr) {
        return;
    }
    client_ = client.weak_from_this();
    returnKey_ = input->returnKeyType();
    shifted_ = false;
    showPage(firstPageFor(input->keyboardType()));
    // A keyboard already up in this window only changes its page; for another window the whole
    // slide runs again, with its notifications.
    if (!shown_ || this->window() != window) {
        show(*window);
    }
}

void UIKeyboard::detach(UIView& client)
{
    // When the next field attaches before the old one detaches, client_ is already the new field,
    // and the old one's call must not drop it.
    if (client_.lock().get() != &client) {
        return;
    }
    client_.reset();
    // Focus moving to the next field detaches and attaches within one turn: only a keyboard
    // still without a client by the next turn goes down.
    RunLoop::main().post(lifetime(), [this] { hideIfUnused(); });
}

// A 320 x 480 window gives y 240 and height 240, a 480 x 320 one y 140 and height 180; a square
// window counts as portrait.
Rect UIKeyboard::restingFrame(const UIWindow& window) const
{
    const Rect area = window.bounds();
    const double height = area.width > area.height ? kLandscapeHeight : kPortraitHeight;
    return {area.x, area.maxY() - height, area.width, height};
}

void UIKeyboard::show(UIWindow& window)
{
    shown_ = true;
    const Rect end = restingFrame(window);
    const Rect begin{end.x, end.maxY(), end.width, end.height};
    setFrame(begin);
    // The keys were laid out in attach for the size the view had then; the frame set above may
    // have changed it.
    showPage(page_);
    window.addOverlay(shared_from_this(), UIWindowLayer::Keyboard);
    // Posted before the slide starts, so that listeners know the end frame and duration in time to
    // move along.
    post(UIKeyboardWillShowNotification, begin, end);
    UIViewAnimation::animate(
        kSlideSeconds, [&] { setFrame(end); },
        [this, begin, end, alive = lifetime()](bool) {
            // The lifetime is tested first, as the keyboard may be gone by now. If a hide began
            // during the slide, shown_ is false and did-show is left out.
            if (!alive.expired() && shown_) {
                post(UIKeyboardDidShowNotification, begin, end);
            }
        });
}

void UIKeyboard::hideIfUnused()
{
    const auto client = client_.lock();
    // A client that has left its window counts as none.
    if (!shown_ || (client != nullptr && client->window() != nullptr)) {
        return;
    }
    // Cleared before the slide, so that an attach during it calls show again instead of taking the
    // keyboard to be up.
    shown_ = false;
    pressed_ = -1;
    const Rect begin = frame();
    const Rect end{begin.x, begin.maxY(), begin.width, begin.height};
    post(UIKeyboardWillHideNotification, begin, end);
    UIViewAnimation::animate(
        kSlideSeconds, [&] { setFrame(end); },
        [this, begin, end, alive = lifetime()](bool) {
            // If the keyboard was shown again meanwhile, it must stay in its window, and did-hide
            // would be untrue.
            if (!alive.expired() && !shown_) {
                removeFromSuperview();
                post(UIKeyboardDidHideNotification, begin, end);
            }
        });
}

void UIKeyboard::post(const char* name, const Rect& begin, const Rect& end)
{
    // The bounds carry only the size, at origin 0, 0. The centres are midpoints: a 320 x 240 frame
    // at y 240 has its centre at 160, 360.
    PlistValue info = PlistValue::Dict{
        {UIKeyboardBoundsUserInfoKey, rectValue({0, 0, end.width, end.height})},
        {UIKeyboardFrameBeginUserInfoKey, rectValue(begin)},
        {UIKeyboardFrameEndUserInfoKey, rectValue(end)},
        {UIKeyboardCenterBeginUserInfoKey,
            pointValue({begin.x + begin.width / 2, begin.y + begin.height / 2})},
        {UIKeyboardCenterEndUserInfoKey,
            pointValue({end.x + end.width / 2, end.y + end.height / 2})},
        {UIKeyboardAnimationDurationUserInfoKey, kSlideSeconds},
    };
    NotificationCenter::defaultCenter().post(name, nullptr, std::move(info));
}

void UIKeyboard::showPage(UIKeyboardPage page)
{
    page_ = page;
    pressed_ = -1;
    keys_ = layoutKeyboardPage(page_, bounds().size(), shifted_, returnKey_);
    setNeedsDisplay();
}

void UIKeyboard::layoutSubviews()
{
    // Key frames are worked out from the view's size, so a new size needs a new layout of the same
    // page.
    showPage(page_);
}

Rect UIKeyboard::frameOfKey(const std::string& label) const
{
    const auto key =
        std::find_if(keys_.begin(), keys_.end(), [&](const UIKey& k) { return k.label == label; });
    return key == keys_.end() ? Rect{} : convertRect(key->frame, nullptr);
}

int UIKeyboard::keyAt(Point point) const
{
    // Letter keys in a row lie 6 apart and reach 4 to each side, so neighbours overlap by 2 and
    // the earlier one in keys_ wins. Rows lie 12 apart and reach 6, so they just meet.
    for (size_t i = 0; i < keys_.size(); ++i) {
        const Rect& f = keys_[i].frame;
        // Keys answer for the gaps around them too, so no tap falls between keys.
        if (point.x >= f.x - 4 && point.x < f.maxX() + 4 && point.y >= f.y - 6 &&
            point.y < f.maxY() + 6) {
            return int(i);
        }
    }
    return -1;
}

void UIKeyboard::touchesBegan(const UITouchSet& touches, const UIEvent&)
{
    pressed_ = keyAt(touches.front()->locationInView(this));
    setNeedsDisplay();
}

void UIKeyboard::touchesMoved(const UITouchSet& touches, const UIEvent&)
{
    const int key = keyAt(touches.front()->locationInView(this));
    // The highlight follows a sliding finger, and the key under it last is the one typed; off
    // every key this is -1 and lifting types nothing.
    if (key != pressed_) {
        pressed_ = key;
        setNeedsDisplay();
    }
}

void UIKeyboard::touchesEnded(const UITouchSet&, const UIEvent&)
{
    const int key = pressed_;
    pressed_ = -1;
    setNeedsDisplay();
    if (key >= 0 && size_t(key) < keys_.size()) {
        // A copy is passed because press may call showPage, which replaces the vector this key
        // lives in.
        press(UIKey(keys_[size_t(key)]));
    }
}

void UIKeyboard::touchesCancelled(const UITouchSet&, const UIEvent&)
{
    pressed_ = -1;
    setNeedsDisplay();
}

void UIKeyboard::press(const UIKey& key)
{
    // Typing runs the client's code, which may release the keyboard or the client; these
    // references keep both alive until the key is dealt with.
    const auto keepSelf = shared_from_this();
    const auto client = client_.lock();
    // Without a client this is null: nothing is typed, but shift and the page keys still work.
    auto* input = dynamic_cast<UIKeyInput*>(client.get());
    switch (key.action) {
    case UIKeyAction::Type:
        if (input != nullptr) {
            input->insertText(key.label);
        }
        // Shift lasts for one typed character, and the page is laid out again to bring back the
        // small letters. A space leaves it on.
        if (shifted_) {
            shifted_ = false;
            showPage(page_);
        }
        break;
    case UIKeyAction::Space:
        if (input != nullptr) {
            input->insertText(" ");
        }
        break;
    case UIKeyAction::Return:
        if (input != nullptr) {
            input->insertText("\n");
        }
        break;
    case UIKeyAction::Delete:
        if (input != nullptr) {
            input->deleteBackward();
        }
        break;
    case UIKeyAction::Shift:
        shifted_ = !shifted_;
        showPage(page_);
        break;
    case UIKeyAction::ShowLetters: showPage(UIKeyboardPage::Letters); break;
    case UIKeyAction::ShowNumbers: showPage(UIKeyboardPage::Numbers); break;
    case UIKeyAction::ShowSymbols: showPage(UIKeyboardPage::Symbols); break;
    }
}

void UIKeyboard::drawRect(const Rect& rect)
{
    GraphicsContext* context = GraphicsContext::current();
    if (context == nullptr) {
        return;
    }
    const Color background[] = {kBackgroundTop, kBackgroundBottom};
    context->drawLinearGradient(background, {0, rect.y}, {0, rect.maxY()});
    for (size_t i = 0; i < keys_.size(); ++i) {
        drawKey(keys_[i], int(i) == pressed_);
    }
}

// Relies on drawRect having returned already when there is no current context.
void UIKeyboard::drawKey(const UIKey& key, bool pressed) const
{
    GraphicsContext& context = *GraphicsContext::current();
    const Rect& f = key.frame;
    context.beginPath();
    // The shadow is the key's own shape one unit lower, drawn first so that only its bottom edge
    // shows.
    context.addRoundedRect({f.x, f.y + 1, f.width, f.height}, kKeyRadius);
    context.setFillColor(kKeyShadow);
    context.fillPath();
    const bool character = key.action == UIKeyAction::Type || key.action == UIKeyAction::Space;
    context.beginPath();
    context.addRoundedRect(f, kKeyRadius);
    context.setFillColor(pressed ? kPressedKey : character ? kCharacterKey : kFunctionKey);
    context.fillPath();
    // The length is in bytes: "q" (1) gets the large size, "123" (3) and, in UTF-8, "空格" (6) the
    // small one.
    const bool single = key.label.size() <= 2;
    const UIFont font = UIFont::named("Helvetica", single ? 22 : 15);
    const double lineHeight = font.size() * 1.25;
    context.setFillColor(pressed ? UIColor::white() : UIColor::black());
    // Centres the line by its height: at size 22 it is 27.5 high, so in a key 48 high it starts
    // 10.25 down.
    context.drawText(key.label, {f.x, f.y + (f.height - lineHeight) / 2, f.width, lineHeight}, font,
        TextAlignment::Center, LineBreakMode::Clip);
}
