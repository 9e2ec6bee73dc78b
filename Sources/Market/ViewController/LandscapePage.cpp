/*
 * Attaches every half to the data engine's observer on construction, and builds its root view
 * later, in load.
 */
#include "Market/ViewController/LandscapePage.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "UIKit/UIScreen.h"
#include "UIKit/UIView.h"

LandscapePage::LandscapePage()
{
    DataEngine::Instance().observer->attachObserver(this);
}

LandscapePage::~LandscapePage() = default;

void LandscapePage::load(LandscapeScreen& screen)
{
    // Set before loadSelfView, which may already call screen().
    screen_ = &screen;
    root_ = std::make_shared<UIView>(UIScreen::mainScreen().bounds());
    loadSelfView(*root_);
}
