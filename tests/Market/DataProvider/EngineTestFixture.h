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
#include <vector>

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
    // The copies of a damaged stored file that were moved aside, by path.
    std::vector<std::string> keptCopies(const std::string& name) const
    {
        std::vector<std::string> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with(name + ".damaged-"))
                copies.push_back(entry.path().string());
        }
        return copies;
    }
    // count security codes: the prefix, then 300000, 300001 ...
    static std::vector<std::string> codes(int count, const std::string& prefix = "SZ")
    {
        std::vector<std::string> list;
        for (int i = 0; i < count; ++i)
            list.push_back(prefix + std::to_string(300000 + i));
        return list;
    }
    static PlistValue codeArray(const std::vector<std::string>& list)
    {
        return PlistValue::Array(list.begin(), list.end());
    }

    std::string dir_;
    ApplicationDeviceServices deviceServices_;
};
