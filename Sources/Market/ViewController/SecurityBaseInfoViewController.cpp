#include "Market/ViewController/SecurityBaseInfoViewController.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/Quote/SecurityState.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/View/SecurityBaseInfoView.h"

// The panel keeps its own size inside the screen's view, which the navigation controller fits
// to the room under its bar.
void SecurityBaseInfoViewController::loadSelfView()
{
    auto root = std::make_shared<UIView>(kPanelFrame);
    root->setBackgroundColor(UIColor::black());
    baseinfoView = std::make_shared<SecurityBaseInfoView>(kPanelFrame, this);
    baseinfoView->attachOperation(this);
    bView = baseinfoView;
    root->addSubview(baseinfoView);
    setView(root);
}

void SecurityBaseInfoViewController::responseSecurityStatic(const void*)
{
    if (const SecurityStatic* security = DataEngine::Instance().security().securitystaticlist.get())
        titleC->setTitleText(security->getNameString());
}
