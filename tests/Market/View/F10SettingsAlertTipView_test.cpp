/*
 * Gives a two-button question its texts, shows it as an alert and checks that the alert carries
 * them, and that the switch and close button hang in it only when asked for.
 */
#include "Market/View/F10SettingsAlertTipView.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UISwitch.h"

#include <gtest/gtest.h>

namespace {

using F10QuestionTexts = DrawnViewTest;

TEST_F(F10QuestionTexts, TheNextAlertTakesTheTextsSetAndMayLeaveTheSwitchOut)
{
    F10SettingsAlertTipView question;
    question.setAlertTipTitle("F10");
    question.setAlertTipDetail("哪一种F10？");
    question.setBtn1Title("传统");
    question.setBtn2Title("图表");
    question.setShowSwitchStatus(false);
    question.showAlertTip();
    const UIAlertView* alert = question.alert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "F10");
    EXPECT_EQ(alert->message(), "哪一种F10？");
    EXPECT_EQ(alert->buttonTitleAtIndex(0), "传统");
    EXPECT_EQ(alert->buttonTitleAtIndex(1), "图表");
    // The switch exists even when left out; having no superview is what shows that.
    EXPECT_EQ(question.tipSwitch().superview(), nullptr);
    EXPECT_EQ(question.closeButton().superview(), nullptr);

    question.setShowSwitchStatus(true);
    question.showAlertTip();
    EXPECT_EQ(question.tipSwitch().superview(), question.alert());
    EXPECT_EQ(question.closeButton().superview(), question.alert());
    // Closes the alerts still up, so none stays over a later test.
    UIAlertView::dismissAllVisibleAlerts();
}

}  // namespace
