#include "Host/WindowHost.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Graphics/Surface.h"
#include "UIKit/UILabel.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIScrollView.h"
#include "UIKit/UITextField.h"
#include "UIKit/UIWindow.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"
#include "support/UIKitTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class Tapped : public UIView {
public:
    using UIView::UIView;
    void touchesEnded(const UITouchSet&, const UIEvent&) override { ++taps; }
    int taps = 0;
};

void push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event motionTo(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// The one window the host opened.
SDL_Window* hostWindow()
{
    for (Uint32 id = 1; id < 100000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

// Runs without a display on SDL's dummy video driver unless another is chosen; skipped when
// no driver can open a window.
using WindowHostTest = UIKitTest;

// Opens the host (at the display's scale) with a key window of the screen's size, or says why
// not.
#define OPEN_WITH_KEY_WINDOW(host, window)                                                         \
    setenv("SDL_VIDEODRIVER", "dummy", 0);                                                         \
    WindowHost host;                                                                               \
    if (!host.open()) {                                                                            \
        GTEST_SKIP() << "no video device";                                                         \
    }                                                                                              \
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds())

// Each press and lift in the window lands where the picture shows the point: at the scale it
// opened with, and with bars beside or above the picture once the window is reshaped.
TEST_F(WindowHostTest, PointerEventsLandWhereThePictureShowsThePoint)
{
    struct Case {
        const char* what;
        double scale;
        int width, height;  // the window reshaped to; 0 for as opened
        Point press;
        int taps;
    };
    const Case cases[] = {
        {"at 1", 1, 0, 0, {20, 40}, 1},
        {"at 2", 2, 0, 0, {40, 80}, 1},
        {"at 2, outside the button", 2, 0, 0, {130, 70}, 0},
        {"bars left and right", 1, 800, 480, {260, 60}, 1},
        {"on the left bar", 1, 800, 480, {20, 60}, 0},
        {"bars above and below, at 2", 2, 640, 1200, {40, 200}, 1},
        {"not a whole scale", 1, 400, 600, {25, 50}, 1},
    };
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    for (const Case& c : cases) {
        WindowHost host;
        if (!host.open(c.scale)) {
            GTEST_SKIP() << "no video device";
        }
        if (c.width > 0) {
            SDL_SetWindowSize(hostWindow(), c.width, c.height);
        }
        auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
        auto button = std::make_shared<Tapped>(Rect{10, 30, 50, 50});
        window->addSubview(button);
        window->makeKeyAndVisible();
        host.pump();
        const int x = int(c.press.x), y = int(c.press.y);
        push(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        push(motionTo(x + 1, y));
        push(mouse(SDL_MOUSEBUTTONUP, x + 1, y));
        host.pump();
        EXPECT_EQ(button->taps, c.taps) << c.what;
        EXPECT_DOUBLE_EQ(UIScreen::mainScreen().scale(), host.viewport().scale) << c.what;
    }
    EXPECT_EQ(UIScreen::mainScreen().scale(), 1);  // given back with the window
}

// The picture in the window is drawn at the window's scale, not stretched: an edge at a whole
// point is an edge between two pixels, and text has more pixels than the picture at 1 would.
TEST_F(WindowHostTest, ThePictureIsDrawnAtTheWindowsScale)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open(2)) {
        GTEST_SKIP() << "no video device";
    }
    auto window = std::make_shared<UIWindow>(UIScreen::mainScreen().bounds());
    window->setBackgroundColor(UIColor::white());
    auto box = std::make_shared<UIView>(Rect{11, 31, 50, 20});
    box->setBackgroundColor(UIColor{1, 0, 0, 1});
    auto label = std::make_shared<UILabel>(Rect{10, 100, 300, 40});
    label->setText("鸿岳期货 IF1203 3456.8");
    auto field = std::make_shared<UITextField>(Rect{10, 160, 300, 30});
    field->setBorderStyle(UITextBorderStyle::RoundedRect);
    field->setText("期货 abc");
    for (const auto& view : std::vector<std::shared_ptr<UIView>>{box, label, field}) {
        window->addSubview(view);
    }
    window->makeKeyAndVisible();
    host.pump();

    SDL_Renderer* renderer = SDL_GetRenderer(hostWindow());
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 960);
    Surface shown(width, height);
    cairo_surface_flush(shown.cairoSurface());
    ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                  cairo_image_surface_get_data(shown.cairoSurface()),
                  cairo_image_surface_get_stride(shown.cairoSurface())),
        0);
    cairo_surface_mark_dirty(shown.cairoSurface());
    if (const char* folder = std::getenv("HONGYUE_TEST_SCREENSHOTS"); folder && *folder) {
        shown.writePng(std::string(folder) + "/window-at-scale-2.png");
    }
    const Surface::Pixel red{255, 0, 0, 255};
    EXPECT_NE(shown.pixel(21, 70), red);
    EXPECT_EQ(shown.pixel(22, 70), red);
    EXPECT_EQ(shown.pixel(121, 101), red);
    EXPECT_NE(shown.pixel(122, 101), red);
    // A stretched picture would repeat every pixel in pairs; the text drawn at 2 does not.
    bool pairsDiffer = false;
    for (int y = 200; y < 280 && !pairsDiffer; ++y) {
        for (int x = 20; x < 600 && !pairsDiffer; x += 2) {
            pairsDiffer = shown.pixel(x, y) != shown.pixel(x + 1, y);
        }
    }
    EXPECT_TRUE(pairsDiffer);
}

TEST_F(WindowHostTest, TheMouseIsTheFingerFocusIsActivityAndRTurnsTheScreen)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto button = std::make_shared<Tapped>(Rect{10, 30, 50, 50});
    window->addSubview(button);
    window->makeKeyAndVisible();
    UIApplication& application = UIApplication::sharedApplication();
    application.becomeActive();

    push(mouse(SDL_MOUSEBUTTONDOWN, 20, 40));
    push(mouse(SDL_MOUSEBUTTONUP, 25, 45));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_r;
    push(key);
    host.pump();

    EXPECT_EQ(button->taps, 1);
    EXPECT_EQ(application.applicationState(), UIApplicationState::Inactive);
    EXPECT_TRUE(isLandscape(application.statusBarOrientation()));
    EXPECT_EQ(window->frame(), (Rect{0, 0, 480, 320}));
    host.pump();  // the window takes the turned screen's shape
    int width = 0, height = 0;
    SDL_GetWindowSize(hostWindow(), &width, &height);
    EXPECT_EQ(width, 480);
    EXPECT_EQ(height, 320);
}

TEST_F(WindowHostTest, TheWheelScrollsTheScrollViewUnderThePointer)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto left = std::make_shared<UIScrollView>(Rect{0, 20, 160, 460});
    auto right = std::make_shared<UIScrollView>(Rect{160, 20, 160, 460});
    for (const auto& scroller : {left, right}) {
        scroller->setContentSize({160, 2000});
        window->addSubview(scroller);
    }
    window->makeKeyAndVisible();
    push(motionTo(240, 200));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -3;  // towards the user: further down the content
    push(wheel);
    host.pump();
    EXPECT_EQ(right->contentOffset().y, 120);
    EXPECT_EQ(left->contentOffset().y, 0);
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event text(Uint32 type, const char* utf8)
{
    SDL_Event event{};
    event.type = type;
    char* target = type == SDL_TEXTINPUT ? event.text.text : event.edit.text;
    SDL_strlcpy(target, utf8, SDL_TEXTINPUTEVENT_TEXT_SIZE);
    return event;
}

TEST_F(WindowHostTest, TheKeyboardTypesLatinAndComposedChineseIntoTheFirstResponder)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    std::vector<std::shared_ptr<UITextField>> fields;
    for (int i = 0; i < 2; ++i) {
        fields.push_back(std::make_shared<UITextField>(Rect{10, 40 + 40.0 * i, 300, 30}));
        window->addSubview(fields.back());
    }
    window->makeKeyAndVisible();
    ASSERT_TRUE(fields[0]->becomeFirstResponder());
    host.pump();  // the desktop's text input starts for the field

    push(text(SDL_TEXTINPUT, "r"));
    push(keyDown(SDLK_r));
    push(text(SDL_TEXTEDITING, "qihuo"));
    host.pump();
    EXPECT_EQ(fields[0]->markedText(), "qihuo");
    push(text(SDL_TEXTINPUT, "期货"));
    push(keyDown(SDLK_LEFT));
    push(keyDown(SDLK_BACKSPACE));
    push(keyDown(SDLK_TAB));
    push(text(SDL_TEXTINPUT, "IF1203"));
    host.pump();

    EXPECT_EQ(fields[0]->text(), "r货");
    EXPECT_EQ(fields[0]->markedText(), "");
    EXPECT_EQ(fields[1]->text(), "IF1203");
    EXPECT_TRUE(fields[1]->isFirstResponder());
    // R typed a letter and did not turn the screen.
    EXPECT_FALSE(isLandscape(UIApplication::sharedApplication().statusBarOrientation()));
}

// Keys are commands while no field takes text; once one does, the desktop's text input runs
// for it (an input method's candidate box beside it) and R is a letter, not a turn.
TEST_F(WindowHostTest, TextInputRunsOnlyWhileAFieldTakesText)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto field = std::make_shared<UITextField>(Rect{10, 40, 300, 30});
    window->addSubview(field);
    window->makeKeyAndVisible();
    host.pump();
    EXPECT_FALSE(SDL_IsTextInputActive());

    ASSERT_TRUE(field->becomeFirstResponder());
    host.pump();
    EXPECT_TRUE(SDL_IsTextInputActive());
    push(text(SDL_TEXTEDITING, "r"));
    push(keyDown(SDLK_r));
    host.pump();
    EXPECT_EQ(field->markedText(), "r");
    EXPECT_FALSE(isLandscape(UIApplication::sharedApplication().statusBarOrientation()));

    field->resignFirstResponder();
    host.pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
    push(keyDown(SDLK_r));
    host.pump();
    EXPECT_TRUE(isLandscape(UIApplication::sharedApplication().statusBarOrientation()));
}

// Notes the ends of its drags, as a paged list hears a pull past its end.
class DragEnds : public UIScrollViewDelegate {
public:
    void scrollViewDidEndDragging(UIScrollView& list, bool) override
    {
        ends.push_back(list.contentOffset().y);
    }
    std::vector<double> ends;
};

SDL_Event wheelNotches(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    return event;
}

// A notch that finds the list at its end pulls it past the end as a finger would, but only
// after the wheel rested: the notches that scrolled it there do not also turn its page.
TEST_F(WindowHostTest, TheWheelAtAListsEndPullsItPastTheEnd)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto list = std::make_shared<UIScrollView>(Rect{0, 20, 320, 400});
    list->setContentSize({320, 440});
    DragEnds drags;
    list->setDelegate(&drags);
    window->addSubview(list);
    window->makeKeyAndVisible();
    push(motionTo(160, 200));
    push(wheelNotches(-1));  // scrolls to the end
    push(wheelNotches(-1));  // at the end, no rest between
    host.pump();
    EXPECT_EQ(list->contentOffset().y, 40);
    EXPECT_TRUE(drags.ends.empty());

    RunLoop::main().advance(1);
    push(wheelNotches(-1));
    host.pump();
    ASSERT_EQ(drags.ends.size(), 1u);
    EXPECT_GT(drags.ends[0], 40 + 44);  // past the end by more than a list's pull

    RunLoop::main().advance(5);  // back at the end
    push(wheelNotches(1));       // the top is not reached: it only scrolls
    host.pump();
    EXPECT_EQ(drags.ends.size(), 1u);
    EXPECT_EQ(list->contentOffset().y, 0);
}

// Notes the distance between two fingers as they come down and as they lift.
class PinchWatcher : public UIView {
public:
    using UIView::UIView;
    void touchesBegan(const UITouchSet& touches, const UIEvent&) override
    {
        from = spread(touches);
    }
    void touchesEnded(const UITouchSet& touches, const UIEvent&) override { to = spread(touches); }
    static double spread(const UITouchSet& touches)
    {
        return touches.size() == 2
            ? std::abs(touches[0]->windowLocation().x - touches[1]->windowLocation().x)
            : -1;
    }
    double from = 0;
    double to = 0;
};

// Ctrl with the wheel and a touchpad's pinch are two fingers under the pointer: spread apart
// for a notch away from the user, brought together towards the user.
TEST_F(WindowHostTest, CtrlWheelAndATouchpadPinchAreAPinchUnderThePointer)
{
    struct Case {
        const char* what;
        SDL_Event event;
        bool apart;
    };
    SDL_Event pinchOut{};
    pinchOut.type = SDL_MULTIGESTURE;
    pinchOut.mgesture.numFingers = 2;
    pinchOut.mgesture.dDist = 0.06f;
    SDL_Event pinchIn = pinchOut;
    pinchIn.mgesture.dDist = -0.06f;
    const Case cases[] = {
        {"Ctrl, a notch away", wheelNotches(1), true},
        {"Ctrl, two notches towards", wheelNotches(-2), false},
        {"spread on the touchpad", pinchOut, true},
        {"pinched on the touchpad", pinchIn, false},
    };
    OPEN_WITH_KEY_WINDOW(host, window);
    auto chart = std::make_shared<PinchWatcher>(Rect{0, 100, 320, 200});
    chart->setMultipleTouchEnabled(true);
    window->addSubview(chart);
    window->makeKeyAndVisible();
    push(motionTo(160, 200));
    host.pump();
    SDL_SetModState(KMOD_LCTRL);
    for (const Case& c : cases) {
        chart->from = chart->to = 0;
        push(c.event);
        host.pump();
        EXPECT_GT(chart->from, 0) << c.what;
        EXPECT_EQ(chart->to > chart->from, c.apart) << c.what;
    }
    SDL_SetModState(KMOD_NONE);
}

// Ctrl with the wheel over a chart on a page of a paging scroller pinches the chart in place:
// however far the first finger goes sideways, the scroller turns no page.
TEST_F(WindowHostTest, CtrlWheelOverAChartInAPagedScrollerTurnsNoPage)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto pages = std::make_shared<UIScrollView>(Rect{0, 20, 320, 400});
    pages->setPagingEnabled(true);
    pages->setContentSize({320 * 3, 400});
    auto chart = std::make_shared<PinchWatcher>(Rect{0, 50, 320, 200});
    chart->setMultipleTouchEnabled(true);
    pages->addSubview(chart);
    window->addSubview(pages);
    window->makeKeyAndVisible();
    push(motionTo(160, 170));
    host.pump();
    SDL_SetModState(KMOD_LCTRL);
    for (const int notches : {3, -3}) {
        chart->from = chart->to = 0;
        push(wheelNotches(notches));
        host.pump();
        RunLoop::main().advance(1);
        host.pump();
        EXPECT_GT(chart->from, 0) << notches;
        EXPECT_EQ(chart->to > chart->from, notches > 0) << notches;
        EXPECT_EQ(pages->contentOffset().x, 0) << notches;
    }
    SDL_SetModState(KMOD_NONE);
}

// A column of ten rows; notes what the user chose.
class TenRows : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 1; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return 10; }
    std::string pickerViewTitleForRow(UIPickerView&, int row, int) override
    {
        return std::to_string(row);
    }
    void pickerViewDidSelectRow(UIPickerView&, int row, int) override { chosen.push_back(row); }
    std::vector<int> chosen;
};

// The wheel over a picker turns it as over a list: a row a notch, towards the user to the rows
// below, each stop chosen as by a finger; at an end it moves no further.
TEST_F(WindowHostTest, TheWheelTurnsAPickerARowANotch)
{
    OPEN_WITH_KEY_WINDOW(host, window);
    auto picker = std::make_shared<UIPickerView>(Rect{0, 200, 320, UIPickerView::kHeight});
    TenRows rows;
    picker->setDataSource(&rows);
    picker->setDelegate(&rows);
    window->addSubview(picker);
    window->makeKeyAndVisible();
    push(motionTo(160, 300));
    push(wheelNotches(-1));
    push(wheelNotches(-2));
    push(wheelNotches(1));
    push(wheelNotches(5));
    host.pump();
    EXPECT_EQ(rows.chosen, (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
}

// The name shown to users is the bundle's information list's; without one, the program's.
TEST_F(WindowHostTest, TheWindowIsTitledWithTheBundlesName)
{
    struct Case {
        const char* info;  // Info.plist, or none
        const char* title;
    };
    const Case cases[] = {
        {"<plist><dict><key>CFBundleDisplayName</key><string>行情测试</string>"
         "<key>CFBundleIconFile</key><string>icon.png</string></dict></plist>",
            "行情测试"},
        {nullptr, "hongyue"},
        {"<plist><dict><key>CFBundleDisplayName</key>", "hongyue"},
    };
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const std::string resources = Paths::resourcesDirectory();
    for (const Case& c : cases) {
        const TempDir dir;
        if (c.info != nullptr) {
            ASSERT_TRUE(FileIO::write(dir.file("Info.plist"), c.info, false));
        }
        Surface(16, 16).writePng(dir.file("icon.png"));
        Paths::setResourcesDirectory(dir.path());
        {
            WindowHost host;
            if (!host.open()) {
                Paths::setResourcesDirectory(resources);
                GTEST_SKIP() << "no video device";
            }
            EXPECT_STREQ(SDL_GetWindowTitle(hostWindow()), c.title);
        }
        Paths::setResourcesDirectory(resources);
    }
}

// With a display that cannot be opened SDL falls back to a driver that draws into memory, where
// nobody would see the application; the host opens no window then, and says why.
TEST_F(WindowHostTest, ADisplayThatCannotBeOpenedOpensNoWindow)
{
    const ScopedEnv driverNamed("SDL_VIDEODRIVER", std::nullopt);
    const ScopedEnv display("DISPLAY", ":9876");
    const ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    const LogCapture log;
    WindowHost host;
    if (host.open()) {
        const std::string chosen = SDL_GetCurrentVideoDriver();
        EXPECT_NE(chosen, "offscreen");
        EXPECT_NE(chosen, "dummy");
        return;
    }
    EXPECT_TRUE(log.contains("window: no display could be opened (DISPLAY=:9876)") ||
        log.contains("window: no video device"));
}

TEST_F(WindowHostTest, TheScreenSaverStaysOffWhileTheIdleTimerIsDisabled)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    WindowHost host;
    if (!host.open()) {
        GTEST_SKIP() << "no video device";
    }
    UIApplication& application = UIApplication::sharedApplication();
    application.setIdleTimerDisabled(true);
    host.pump();
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    application.setIdleTimerDisabled(false);
    host.pump();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
}

}  // namespace
