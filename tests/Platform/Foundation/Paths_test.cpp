#include "Foundation/Paths.h"

#include "Foundation/FileIO.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class PathsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        Paths::setDocumentsDirectory("");
        Paths::setResourcesDirectory("");
    }
    TempDir dir;
};

TEST_F(PathsTest, DocumentsFolderIsCreatedOnFirstUse)
{
    const std::string documents = dir.file("deep/Documents");
    Paths::setDocumentsDirectory(documents);
    EXPECT_FALSE(FileIO::exists(documents));
    EXPECT_EQ(Paths::documentPath("settings.plist"), documents + "/settings.plist");
    EXPECT_TRUE(std::filesystem::is_directory(documents));
}

TEST_F(PathsTest, DocumentsFolderIsRecreatedAfterChangingIt)
{
    Paths::setDocumentsDirectory(dir.file("one"));
    EXPECT_EQ(Paths::documentsDirectory(), dir.file("one"));
    Paths::setDocumentsDirectory(dir.file("two"));
    EXPECT_EQ(Paths::documentsDirectory(), dir.file("two"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("two")));
}

TEST_F(PathsTest, DefaultDocumentsFolderFollowsXdgDataHome)
{
    const ScopedEnv data("XDG_DATA_HOME", dir.path());
    Paths::setDocumentsDirectory("");
    EXPECT_EQ(Paths::documentsDirectory(), dir.file("hongyue/Documents"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("hongyue/Documents")));
}

TEST_F(PathsTest, DefaultDocumentsFolderWithoutXdgDataHomeIsBelowHome)
{
    const ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    const ScopedEnv home("HOME", dir.path());
    Paths::setDocumentsDirectory("");
    EXPECT_EQ(Paths::documentsDirectory(), dir.file(".local/share/hongyue/Documents"));
}

TEST_F(PathsTest, ResourcePathIsInsideTheResourcesFolder)
{
    Paths::setResourcesDirectory(dir.path());
    EXPECT_EQ(Paths::resourcePath("config.plist"), dir.file("config.plist"));
}

TEST_F(PathsTest, DefaultResourcesFolderHoldsTheConfiguration)
{
    EXPECT_TRUE(FileIO::exists(Paths::resourcePath("config.plist"))) << Paths::resourcesDirectory();
}

// Libraries given a relative folder read it against their own idea of the current directory.
TEST_F(PathsTest, ResourcesFolderIsAbsoluteWhenTheWorkingDirectoryNamesIt)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const ScopedEnv noSourceTree("HONGYUE_SOURCE_DIR", std::nullopt);
    const std::string byDefault = Paths::resourcesDirectory();
    Paths::setResourcesDirectory("Resources");
    const std::string given = Paths::resourcesDirectory();
    std::filesystem::current_path(previous);
    const std::string expected = (std::filesystem::path(dir.path()) / "Resources").string();
    EXPECT_EQ(byDefault, expected);
    EXPECT_EQ(given, expected);
}

}  // namespace
