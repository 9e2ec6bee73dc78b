#pragma once

// A test of views and the application on the manual-clock main loop; the shared application
// starts each test fresh (no delegate, no key window, upright, status bar shown).

#include "UIKit/UIAlertView.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UIKeyboard.h"
#include "support/MainLoopTest.h"

class UIKitTest : public MainLoopTest {
protected:
    void SetUp() override
    {
        MainLoopTest::SetUp();
        UIApplication::sharedApplication().reset();
    }
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        UIKeyboard::reset();
        UIApplication::sharedApplication().reset();
        MainLoopTest::TearDown();
    }
};
