/*
 * Drags icons in the home-button editor and checks which buttons the home screen ends up with. The
 * fixture seeds four button names and tags in the settings, puts the real editor in its slot and
 * opens it through the home screen's menu. A drop changes only the editor's own slot list; saving
 * carries that list into the settings, the home screen's buttons and the stored copy. The tests
 * therefore compare the slots and the settings separately.
 */
#include "Market/ViewController/HPFuncIconViewController.h"

#include "Market/CustomClasses/PolygonView.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/ViewController/OrvMainScreenController.h"
#include "UIKit/UIButton.h"
#include "e2e/ScreensOverQuoteServer.h"
#include "support/EngineInternals.h"
#include "support/Screenshots.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The real home screen and editor on the stack, the editor opened from the home screen's menu.
class HomeButtonEditor : public ScreensOverQuoteServer {
protected:
    // The settings are filled before either screen is shown, since the tests expect the slots to
    // start as 1501 to 1504. The editor must be in its slot before the menu item is chosen,
    // because openEditor() expects this very instance on top.
    void SetUp() override
    {
        ScreensOverQuoteServer::SetUp();
        EngineInternals::settings(*e).mainPageBtnNameArray = {
            "pdtSHSP.png", "pdtZZSP.png", "pdtDLSP.png", "pdtStock.png"};
        EngineInternals::settings(*e).mainPageBtnTagArray = {1501, 1502, 1503, 1504};
        editor = makeScreenIn<HPFuncIconViewController>(ScreenId::HomeButtonEditor);
        showAsHome(home);
        openEditor();
    }
    void openEditor()
    {
        home->menuItemClick(home->functionMenu().get(), 2);  // "快捷设置"
        RunLoop::main().advance(1);
        headless.render();
        ASSERT_EQ(host.nav->topViewController(), editor.get());
    }
    UIButton& gridIcon(int tag)
    {
        // The icon is returned by reference, so an unknown tag throws and fails the test instead
        // of yielding a null.
        for (const auto& icon : editor->gridIcons()) {
            if (icon->tag() == tag)
                return *icon;
        }
        throw std::runtime_error("no such icon");
    }
    // Drags the icon so that its centre ends over the slot's centre, and lets go.
    void dropOnSlot(int tag, std::size_t slot)
    {
        headless.drag(
            centreInWindow(gridIcon(tag)), centreInWindow(*editor->slotButtons().at(slot)), 8);
        RunLoop::main().advance(0.5);
        headless.render();
    }

    std::shared_ptr<OrvMainScreenController> home = std::make_shared<OrvMainScreenController>();
    std::shared_ptr<HPFuncIconViewController> editor;
};

TEST_F(HomeButtonEditor, DropsReplaceASlotOrSwapTwoAndTheIconsGoBack)
{
    // The frame is copied before the drag, to compare with the icon's place afterwards.
    const Rect placeOf1016 = gridIcon(1016).frame();
    // Tag 1016 stands in no slot yet, so it simply replaces 1503 in slot 2.
    dropOnSlot(1016, 2);
    EXPECT_EQ(editor->slotTags(), (std::vector<int32_t>{1501, 1502, 1016, 1504}));
    EXPECT_EQ(gridIcon(1016).frame(), placeOf1016);
    saveScreenshotForReview("home-button-editor");

    // Tag 1501 already stands in slot 0, so the drop swaps it with 1504 from slot 3 and no tag
    // appears twice.
    dropOnSlot(1501, 3);
    EXPECT_EQ(editor->slotTags(), (std::vector<int32_t>{1504, 1502, 1016, 1501}));

    // Let go far above the bar: nothing changes.
    headless.drag(centreInWindow(gridIcon(1005)), {160, 120}, 4);
    RunLoop::main().advance(0.5);
    EXPECT_EQ(editor->slotTags(), (std::vector<int32_t>{1504, 1502, 1016, 1501}));
    EXPECT_FALSE(editor->bar().isHighlight());
}

TEST_F(HomeButtonEditor, SaveRebuildsTheHomeButtonsAndLeavingWithoutSavingDropsTheEdits)
{
    dropOnSlot(1016, 2);
    manager().popToRootView();
    RunLoop::main().advance(1);
    EXPECT_EQ(e->settings().mainPageBtnTagArray, (std::vector<int32_t>{1501, 1502, 1503, 1504}));
    // The same editor object is opened again, so slot 2 showing 1503 proves that it took its slots
    // afresh from the settings.
    openEditor();
    EXPECT_EQ(editor->slotTags(), (std::vector<int32_t>{1501, 1502, 1503, 1504}));

    dropOnSlot(1016, 2);
    UIControl sender;
    editor->saveAction(sender);
    EXPECT_EQ(e->settings().mainPageBtnTagArray, (std::vector<int32_t>{1501, 1502, 1016, 1504}));
    ASSERT_EQ(home->topButtons().size(), 4u);
    EXPECT_EQ(home->topButtons()[2]->currentTitle(), "精品资讯");
    // Stored: a fresh load reads the saved list.
    EngineInternals::settings(*e).mainPageBtnTagArray.clear();
    // The list in memory was emptied just before, so the tags that come back are those that
    // saveAction() stored.
    e->loadMainPageBtnList();
    EXPECT_EQ(e->settings().mainPageBtnTagArray, (std::vector<int32_t>{1501, 1502, 1016, 1504}));
}

}  // namespace
