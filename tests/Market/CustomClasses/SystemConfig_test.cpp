/*
 * Checks a settings singleton that reads a property list, hands out integer values and writes them
 * back. The instance is destroyed around each case because it would outlive a test; destroying it
 * also stands for a restart, as the next Instance loads the file again. Without a loaded
 * dictionary, setters and saving have no effect.
 */
#include "Market/CustomClasses/SystemConfig.h"

#include "Market/DataProvider/EngineTestFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The engine fixture gives each case its own empty documents folder.
class SystemConfigTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Comes after the base set-up, so that the next Instance finds this case's folder.
        SystemConfig::destroyInstance();
    }
    void TearDown() override
    {
        SystemConfig::destroyInstance();
        EngineTest::TearDown();
    }
    std::string file() const { return path(SystemConfig::kFileName); }
};

TEST_F(SystemConfigTest, WithoutAFileEveryValueIsZeroAndSettersChangeNothing)
{
    SystemConfig& config = SystemConfig::Instance();
    config.setUpdateTime(15);
    config.setConnMode(1);
    EXPECT_EQ(config.getUpdateTime(), 0);
    EXPECT_EQ(config.getConnMode(), 0);
    EXPECT_EQ(config.getSvrMode(), 0);
    EXPECT_FALSE(config.saveLoaclSet());
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(SystemConfigTest, ValuesSavedComeBackInTheNextRun)
{
    // The extra key has no getter used here and must still survive a save.
    PlistValue::Dict stored{{"updateintervalkey", PlistValue(5)}, {"other", PlistValue("kept")}};
    ASSERT_TRUE(PlistValue(stored).writeFile(file()));
    SystemConfig& config = SystemConfig::Instance();
    EXPECT_EQ(config.getUpdateTime(), 5);
    config.setConnMode(2);
    config.setSvrMode(-1);
    ASSERT_TRUE(config.saveLoaclSet());

    SystemConfig::destroyInstance();
    SystemConfig& again = SystemConfig::Instance();
    EXPECT_EQ(again.getUpdateTime(), 5);
    EXPECT_EQ(again.getConnMode(), 2);
    EXPECT_EQ(again.getSvrMode(), -1);
    EXPECT_EQ((*again.settingDict())["other"].stringValue(), "kept");
}

TEST_F(SystemConfigTest, AFileThatHoldsNoDictionaryIsNotTakenAndLeftAlone)
{
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Instance looks for it.
    std::ofstream(file()) << "not a property list";
    SystemConfig& config = SystemConfig::Instance();
    EXPECT_FALSE(config.settingDict().has_value());
    EXPECT_FALSE(config.saveLoaclSet());
    std::ifstream in(file());
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not a property list");
}

TEST_F(SystemConfigTest, ReadStringStopsAtTheZeroOrTheLength)
{
    const char text[] = {'a', 'b', 'c', '\0', 'x'};
    EXPECT_EQ(SystemConfig::readString(text, 2), "ab");
    // The zero at index 3 ends the text before the length of 5 does, so x is not reached.
    EXPECT_EQ(SystemConfig::readString(text, 5), "abc");
    EXPECT_EQ(SystemConfig::readString(text, 0), "");
    EXPECT_EQ(SystemConfig::readString(nullptr, 3), "");
}

}  // namespace
