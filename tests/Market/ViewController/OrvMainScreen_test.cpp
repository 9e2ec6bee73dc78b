#include "Market/ViewController/OrvMainScreen.h"

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngineObserver.h"
#include "Market/ViewController/RecordingScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class OrvMainScreenTest : public DrawnViewTest {};

// The home screen's plain view: it belongs to its owner, hears the engine's announcements like any
// drawn view and draws nothing of its own.
TEST_F(OrvMainScreenTest, APlainDrawnViewOfItsOwner)
{
    RecordingScreen owner;
    auto view = std::make_shared<OrvMainScreen>(Rect{0, 0, 320, 416}, &owner);
    EXPECT_EQ(view->ownerController(), &owner);
    window->addSubview(view);
    DataEngine::Instance().observer->fireList(0);
    DataEngine::Instance().observer->fireNoData();
    EXPECT_TRUE(record(*view).operations().empty());
}

}  // namespace
