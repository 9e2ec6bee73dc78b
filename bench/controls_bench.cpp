// Full frames of the drawn platform controls, each on its own in a 320x480 window (the keyboard,
// alert and sheet over a screen's worth of nothing). Goal: under 2 ms each.

#include "FullFrame.h"

#include "Foundation/Contacts.h"
#include "UIKit/ABPeoplePickerNavigationController.h"
#include "UIKit/MFMessageComposeViewController.h"
#include "UIKit/UIActionSheet.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIDatePicker.h"
#include "UIKit/UIKeyboard.h"
#include "UIKit/UIPageControl.h"
#include "UIKit/UIPickerView.h"
#include "UIKit/UISwitch.h"
#include "UIKit/UITabBar.h"
#include "UIKit/UITextField.h"
#include "UIKit/UITextView.h"
#include "UIKit/UIViewController.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds one platform control at a time in a window of its own and times full redraws of it. Every
// benchmark here ends up in runFullFrames, which runs the builder once, advances the main run loop
// so that animations finish before timing starts, and then measures. Alerts and the keyboard are
// reached through static calls rather than through the window, so they are taken down afterwards
// and do not carry over into the next benchmark. Modal screens take the same path through
// runModalFrames, which first gives the window a root controller to present from. Whatever a
// builder hands over by raw pointer must outlive the whole runFullFrames call.
void runFullFrames(benchmark::State& state, const std::function<void(UIWindow&)>& build)
{
    FrameWindow frame;
    build(*frame.window);
    RunLoop::main().advance(1);  // slides and appearances settle
    measureFullFrames(state, *frame.window);
    // The clean-up runs while the window still exists, as frame is destroyed only when the
    // function returns.
    UIAlertView::dismissAllVisibleAlerts();
    UIKeyboard::reset();
}

// Three wheels of a hundred rows with titles of their own.
class Wheels : public UIPickerViewDataSource, public UIPickerViewDelegate {
public:
    int numberOfComponentsInPickerView(UIPickerView&) override { return 3; }
    int pickerViewNumberOfRowsInComponent(UIPickerView&, int) override { return 100; }
    std::string pickerViewTitleForRow(UIPickerView&, int row, int component) override
    {
        // Wheel and row both go into the title, so the 300 titles all differ: component 1, row 7
        // reads 2月7日.
        return std::to_string(component + 1) + "月" + std::to_string(row) + "日";
    }
};

void BM_PickerViewFrame(benchmark::State& state)
{
    // Declared outside the builder because the picker is given its address and is still drawn
    // after the builder has returned.
    Wheels wheels;
    runFullFrames(state, [&](UIWindow& window) {
        auto picker = std::make_shared<UIPickerView>(Rect{0, 264, 320, UIPickerView::kHeight});
        picker->setDataSource(&wheels);
        picker->setDelegate(&wheels);
        window.addSubview(picker);
    });
}
BENCHMARK(BM_PickerViewFrame)->Unit(benchmark::kMillisecond);

void BM_DatePickerFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        window.addSubview(std::make_shared<UIDatePicker>(Rect{0, 264, 320, UIPickerView::kHeight}));
    });
}
BENCHMARK(BM_DatePickerFrame)->Unit(benchmark::kMillisecond);

void BM_TabBarFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        // Subtracting the bar's own height from 480 puts it flush with the bottom edge of the
        // window.
        auto bar =
            std::make_shared<UITabBar>(Rect{0, 480 - UITabBar::kHeight, 320, UITabBar::kHeight});
        std::vector<std::shared_ptr<UITabBarItem>> items;
        for (const char* title : {"首页", "自选", "行情", "资讯", "设置"}) {
            // The size is read before the push, so it equals the index of the new item and the
            // five items are numbered 0 to 4.
            items.push_back(std::make_shared<UITabBarItem>(title, nullptr, int(items.size())));
        }
        bar->setItems(items);
        // Index 1 is the second title, 自选, so the frame includes one item in its selected look
        // beside four plain ones.
        bar->setSelectedItem(items[1]);
        window.addSubview(bar);
    });
}
BENCHMARK(BM_TabBarFrame)->Unit(benchmark::kMillisecond);

void BM_KeyboardFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto field = std::make_shared<UITextField>(Rect{10, 40, 300, 31});
        window.addSubview(field);
        // Making the field first responder is what brings the keyboard up, so the measured frame
        // holds both the field and the keys.
        field->becomeFirstResponder();
    });
}
BENCHMARK(BM_KeyboardFrame)->Unit(benchmark::kMillisecond);

void BM_AlertWithViewsFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow&) {
        // The newlines at the end of the message leave empty lines in the alert, over which the
        // text field and the switch are placed below.
        auto alert = std::make_shared<UIAlertView>(
            "登录", "请输入用户名和密码\n\n\n", nullptr, "取消", std::vector<std::string>{"确定"});
        alert->show();
        auto name = std::make_shared<UITextField>(Rect{12, 70, 260, 25});
        name->setText("hongyue");
        alert->addSubview(name);
        alert->addSubview(std::make_shared<UISwitch>(Rect{100, 100, 0, 0}));
    });
}
BENCHMARK(BM_AlertWithViewsFrame)->Unit(benchmark::kMillisecond);

void BM_ActionSheetFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        // The sheet is shown in a view, not in the window itself, so a screen-sized view is added
        // to the window first.
        auto screen = std::make_shared<UIView>(UIScreen::mainScreen().applicationFrame());
        window.addSubview(screen);
        auto sheet = std::make_shared<UIActionSheet>(
            "选择周期", nullptr, "取消", "清除", std::vector<std::string>{"日线", "周线", "月线"});
        sheet->showInView(*screen);
    });
}
BENCHMARK(BM_ActionSheetFrame)->Unit(benchmark::kMillisecond);

void BM_PageControlFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto dots = std::make_shared<UIPageControl>(Rect{0, 440, 320, 36});
        dots->setNumberOfPages(8);
        // Pages count from 0, so 3 marks the fourth of the eight dots.
        dots->setCurrentPage(3);
        window.addSubview(dots);
    });
}
BENCHMARK(BM_PageControlFrame)->Unit(benchmark::kMillisecond);

void BM_TextViewFrame(benchmark::State& state)
{
    runFullFrames(state, [](UIWindow& window) {
        auto text = std::make_shared<UITextView>(Rect{0, 20, 320, 460});
        std::string body;
        // Thirty numbered paragraphs, from 第1段 to 第30段, are joined into one string and set in a
        // single call, so the text is laid out as one body.
        for (int i = 0; i < 30; ++i) {
            body += "第" + std::to_string(i + 1) +
                "段：期货市场今日整体走势平稳，成交量较昨日有所放大。\n";
        }
        text->setText(body);
        window.addSubview(text);
    });
}
BENCHMARK(BM_TextViewFrame)->Unit(benchmark::kMillisecond);

// A modal screen presented over a root screen, as the screens present the composer and the
// address book.
void runModalFrames(benchmark::State& state, std::shared_ptr<UIViewController> modal)
{
    runFullFrames(state, [&](UIWindow& window) {
        auto root = std::make_shared<UIViewController>();
        window.setRootViewController(root);
        // The move empties modal, which works because runFullFrames calls its builder exactly
        // once; a second call would present a null controller. The final false presents without
        // animation.
        root->presentModalViewController(std::move(modal), false);
    });
}

void BM_MessageComposerFrame(benchmark::State& state)
{
    auto composer = std::make_shared<MFMessageComposeViewController>();
    // Recipients and body are set before the composer is presented, so the measured frame shows a
    // filled-in message.
    composer->setRecipients({"13800138000", "13900139000"});
    composer->setBody("鸿岳行情 快讯");
    runModalFrames(state, composer);
}
BENCHMARK(BM_MessageComposerFrame)->Unit(benchmark::kMillisecond);

void BM_PeoplePickerFrame(benchmark::State& state)
{
    std::string cards;
    // 8000 + i keeps four digits for all thirty cards, so every number has eleven digits: card 5
    // gets 13800138005.
    for (int i = 0; i < 30; ++i)
        cards += "BEGIN:VCARD\nFN:联系人" + std::to_string(i) + "\nTEL:1380013" +
            std::to_string(8000 + i) + "\nEND:VCARD\n";
    // The shared address book is filled before the picker is even constructed, so the people are
    // there whenever it reads them.
    Contacts::shared().setPeople(Contacts::parse(cards));
    runModalFrames(state, std::make_shared<ABPeoplePickerNavigationController>());
    // The address book is shared by the whole process, so it is emptied again once the frames are
    // done; otherwise later benchmarks would run with these thirty people in it.
    Contacts::shared().setPeople({});
}
BENCHMARK(BM_PeoplePickerFrame)->Unit(benchmark::kMillisecond);

}  // namespace
