/*
 * Checks how a button turns touches into control events and whom it tells. Targets are held
 * through weak lifetime tokens, so an action runs only while its target lives; the tests destroy
 * targets, and even the button itself, to prove it. Most taps go to (140, 120), the centre of the
 * fixture's button, and listeners log event names so that the order can be compared. The last test
 * covers titles and colours for each state.
 */
#include "UIKit/UIButton.h"

#include "Host/HeadlessHost.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIWindow.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Something with a lifetime that notes the events it hears.
struct Listener {
    // Actions are registered with this token's weak form and stop when the listener is destroyed.
    LifetimeToken token;
    std::vector<std::string> heard;
};

class UIControlTest : public UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        window->makeKeyAndVisible();
        button = std::make_shared<UIButton>(Rect{100, 100, 80, 40}, UIButtonType::RoundedRect);
        window->addSubview(button);
    }
    // The listener is captured by reference, which holds up because the action isn't called once
    // the listener's token has gone. The name is copied, since the caller's string may be a
    // temporary.
    void listen(Listener& listener, unsigned events, const std::string& name)
    {
        button->addTarget(
            listener.token.weak(),
            [&listener, name](UIControl&) { listener.heard.push_back(name); }, events);
    }

    HeadlessHost host;
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIButton> button;
};

TEST_F(UIControlTest, TouchesBecomeEventsInOrder)
{
    struct Case {
        Point up;
        std::vector<std::string> expected;
    };
    // The button covers x 100 to 180 and y 100 to 140. The first touch ends where it began; the
    // second ends at (300, 400), far outside, and its single move gives "drag-outside" before
    // "exit".
    const Case cases[] = {
        {{140, 120}, {"down", "up-inside"}},
        {{300, 400}, {"down", "drag-outside", "exit", "up-outside"}},
    };
    for (const Case& c : cases) {
        Listener listener;
        listen(listener, UIControlEventTouchDown, "down");
        listen(listener, UIControlEventTouchUpInside, "up-inside");
        listen(listener, UIControlEventTouchUpOutside, "up-outside");
        listen(listener, UIControlEventTouchDragOutside, "drag-outside");
        listen(listener, UIControlEventTouchDragExit, "exit");
        host.touchDown({140, 120});
        EXPECT_TRUE(button->isHighlighted());
        // The move is sent only when the finger goes elsewhere, so the first case has no drag
        // events; leaving the button also takes away its highlight.
        if (c.up != Point{140, 120}) {
            host.touchMove(c.up);
            EXPECT_FALSE(button->isHighlighted());
        }
        host.touchUp(c.up);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(listener.heard, c.expected);
        // The same button serves both cases, so this listener's actions are removed before the
        // next case adds its own.
        button->removeTarget(listener.token.weak());
    }
}

// A screen-like responder whose methods are the actions.
class Handler : public UIResponder {
public:
    std::vector<std::string> heard;
    void pressed(UIControl& sender) { heard.push_back("pressed " + std::to_string(sender.tag())); }
    void touched() { heard.push_back("touched"); }
};

TEST_F(UIControlTest, AnObjectsMethodIsTheActionAndItsLifetimeTheTarget)
{
    auto handler = std::make_unique<Handler>();
    button->setTag(7);
    // An action may take the sender or nothing, as the two methods show; the tag tells that the
    // sender is this button.
    button->addAction(handler.get(), &Handler::pressed, UIControlEventTouchUpInside);
    button->addAction(handler.get(), &Handler::touched, UIControlEventTouchDown);
    host.tap({140, 120});
    EXPECT_EQ(handler->heard, (std::vector<std::string>{"touched", "pressed 7"}));
    handler.reset();
    host.tap({140, 120});  // the object has gone: nothing is called
}

TEST_F(UIControlTest, ActionOfAGoneTargetIsNotCalled)
{
    auto listener = std::make_unique<Listener>();
    int calls = 0;
    button->addTarget(
        listener->token.weak(), [&calls](UIControl&) { ++calls; }, UIControlEventTouchUpInside);
    // An empty token counts as a target that has already gone. Of the two actions only the first
    // runs, so one tap gives 1, and after the listener is destroyed the count stays there.
    button->addTarget(
        {}, [&calls](UIControl&) { ++calls; }, UIControlEventTouchUpInside);
    host.tap({140, 120});
    EXPECT_EQ(calls, 1);
    listener.reset();
    host.tap({140, 120});
    EXPECT_EQ(calls, 1);
}

TEST_F(UIControlTest, DisabledButtonTakesNoTouches)
{
    Listener listener;
    // Listens for every event, so an empty log rules out touch-down and the rest, not just a
    // completed tap.
    listen(listener, UIControlEventAllEvents, "any");
    button->setEnabled(false);
    host.tap({140, 120});
    EXPECT_TRUE(listener.heard.empty());
}

// The button lives to the end of the event; the actions after the one that let it go still run.
TEST_F(UIControlTest, ActionMayDestroyTheButton)
{
    Listener listener;
    button->addTarget(
        listener.token.weak(),
        [this](UIControl&) {
            // Both owners let go here, the window and then the fixture, so only the event being
            // handled can still keep the button alive.
            button->removeFromSuperview();
            button.reset();
        },
        UIControlEventTouchUpInside);
    // Registered second, so it runs after the action that dropped the button.
    listen(listener, UIControlEventTouchUpInside, "after");
    host.tap({140, 120});
    EXPECT_EQ(button, nullptr);
    EXPECT_EQ(listener.heard, std::vector<std::string>{"after"});
}

TEST_F(UIControlTest, TitlesFollowTheStateAndFallBackToNormal)
{
    button->setTitle("买入", UIControlStateNormal);
    button->setTitle("按下", UIControlStateHighlighted);
    button->setTitleColor(UIColor::white(), UIControlStateNormal);
    button->setTitleColor({0.5f, 0.5f, 0.5f, 1}, UIControlStateHighlighted);
    EXPECT_EQ(button->titleLabel().text(), "买入");
    button->setHighlighted(true);
    EXPECT_EQ(button->titleLabel().text(), "按下");
    EXPECT_EQ(button->titleLabel().textColor(), (UIColor{0.5f, 0.5f, 0.5f, 1}));
    // The highlight is cleared first, so that the button is in the selected state alone. No title
    // or colour was set for that state, and both fall back to the normal ones.
    button->setHighlighted(false);
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "买入");
    EXPECT_EQ(button->titleColorForState(UIControlStateSelected), UIColor::white());
}

}  // namespace
