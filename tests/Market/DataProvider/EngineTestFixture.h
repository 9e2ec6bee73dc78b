#pragma once

#include "App/ApplicationDeviceServices.h"
#include "Foundation/Paths.h"
#include "Foundation/PlistValue.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "UIKit/UIAlertView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Each case gets a fresh engine over its own empty documents folder and a manual clock, and
// leaves no alert shown for the next case to find. The shared application carries out the
// device services, as in the running program.
class EngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        RunLoop::main().reset(RunLoop::ClockKind::Manual);
        DataEngine::destroyInstance();
        EngineDeviceServices::install(&deviceServices_);
        char pattern[] = "/tmp/engine-docs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Paths::setDocumentsDirectory(dir_);
    }
    void TearDown() override
    {
        UIAlertView::dismissAllVisibleAlerts();
        DataEngine::destroyInstance();
        EngineDeviceServices::install(nullptr);
        std::filesystem::remove_all(dir_);
    }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    PlistValue stored(const std::string& name) const
    {
        return PlistValue::readFile(path(name)).value_or(PlistValue());
    }
    void store(const std::string& name, const PlistValue& value) const
    {
        ASSERT_TRUE(value.writeFile(path(name)));
    }

    std::string dir_;
    ApplicationDeviceServices deviceServices_;
};
