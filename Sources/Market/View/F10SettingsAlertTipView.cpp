/*
 * Asks through an alert which of two F10 pages to open, then opens the chosen address.
 * showAlertTip builds the alert from the stored texts, the alert calls back before it appears to
 * receive the switch and the close button, and a button press leads to the page. Texts, addresses
 * and the switch setting must therefore be in place before the alert is shown.
 */
#include "Market/View/F10SettingsAlertTipView.h"

#include "Market/CustomClasses/ViewBaseController.h"
#include "Market/CustomClasses/WebPages.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"
#include "UIKit/UIButton.h"
#include "UIKit/UIImage.h"
#include "UIKit/UILabel.h"
#include "UIKit/UISwitch.h"

namespace {

constexpr const char* kTitle = "    显示提示信息";
constexpr const char* kDetail = "  关闭信息提示后，可在“设置”中进行F10设置。\n"
                                "  建议在使用GPRS上网时，请使用传统F10，以节省您的GPRS流量。";
constexpr const char* kTraditionalButton = "传统F10";
constexpr const char* kChartButton = "图表F10";
// The values stored as the F10 style, distinct from the addresses that are opened.
constexpr int kTraditionalPage = 0;
constexpr int kChartPage = 1;

}  // namespace

F10SettingsAlertTipView::F10SettingsAlertTipView()
    : mTipSwitch(std::make_shared<UISwitch>())
    , closeBtn(std::make_shared<UIButton>())
    , mStrInfoTitle(kTitle)
    , mStrInfoDetail(kDetail)
    , mStrBtn1Title(kTraditionalButton)
    , mStrBtn2Title(kChartButton)
{
    mTipSwitch->setOn(true);
    closeBtn->setImage(UIImage::imageNamed("close.png"), UIControlStateNormal);
    closeBtn->addAction(this, &F10SettingsAlertTipView::closeAction, UIControlEventTouchUpInside);
}

F10SettingsAlertTipView::~F10SettingsAlertTipView()
{
    // The alert is shared and may outlive this object, so it must not keep calling it.
    if (mAlertTip)
        mAlertTip->setDelegate(nullptr);
}

void F10SettingsAlertTipView::showAlertTip()
{
    // Cuts off the replaced alert, whose later callbacks would otherwise still arrive here.
    if (mAlertTip)
        mAlertTip->setDelegate(nullptr);
    mAlertTip = std::make_shared<UIAlertView>(mStrInfoTitle, mStrInfoDetail, this, mStrBtn1Title,
        std::vector<std::string>{mStrBtn2Title});
    // The title and the message read as left-aligned paragraphs.
    for (std::size_t label = 0; label < 2 && label < mAlertTip->subviews().size(); ++label) {
        if (auto* text = dynamic_cast<UILabel*>(mAlertTip->subviews()[label].get()))
            text->setTextAlignment(TextAlignment::Left);
    }
    mAlertTip->show();
}

void F10SettingsAlertTipView::willPresentAlertView(UIAlertView& alert)
{
    // The identity test works because showAlertTip assigns mAlertTip before it calls show.
    if (!isShowSwitch || &alert != mAlertTip.get())
        return;
    // At the top right, level with the title and clear of the message below it.
    mTipSwitch->setFrame({alert.bounds().width - 105, 4, 100, 30});
    closeBtn->setFrame({-1, -1, 32, 32});
    alert.addSubview(mTipSwitch);
    alert.addSubview(closeBtn);
}

// Closing answers nothing: no page opens and nothing is stored, whatever the switch shows.
void F10SettingsAlertTipView::closeAction()
{
    if (mAlertTip && mAlertTip->numberOfButtons() > 0)
        mAlertTip->dismissWithClickedButtonIndex(0, true);
}

void F10SettingsAlertTipView::alertViewClickedButtonAtIndex(UIAlertView& alert, int buttonIndex)
{
    if (&alert != mAlertTip.get())
        return;
    // Any index other than 0 counts as the chart page.
    const bool traditional = buttonIndex == 0;
    // The switch decides only whether the choice is stored; the page opens either way.
    if (!mTipSwitch->isOn())
        DataEngine::Instance().chooseF10StyleAtPrompt(traditional ? kTraditionalPage : kChartPage);
    WebPages::showWebPage(traditional ? mStrUrl1 : mStrUrl2, "F10");
}
