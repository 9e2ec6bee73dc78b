/*
 * Checks where the documents and resources folders are found, and when the documents folder is
 * created. Both locations are process-wide settings that a test may override, and their defaults
 * depend on environment variables, the password database and the working directory. A test
 * therefore changes the environment first, then sets the folder, and only then asks for the path.
 */
#include "Foundation/Paths.h"

#include "Foundation/FileIO.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

#include <pwd.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// Each case starts from the default folders, whatever a case run before it in the same process
// looked up or set.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { useDefaultFolders(); }
    void TearDown() override { useDefaultFolders(); }
    static void useDefaultFolders()
    {
        Paths::setDocumentsDirectory("");
        Paths::setResourcesDirectory("");
    }
    // Built before SetUp and destroyed after TearDown, so the settings have stopped naming this
    // folder by the time the object goes.
    TempDir dir;
};

TEST_F(PathsTest, DocumentsFolderIsCreatedOnFirstUse)
{
    const std::string documents = dir.file("deep/Documents");
    Paths::setDocumentsDirectory(documents);
    // Setting the path creates nothing; the first request for a document path does, including the
    // missing parent "deep".
    EXPECT_FALSE(FileIO::exists(documents));
    EXPECT_EQ(Paths::documentPath("settings.plist"), documents + "/settings.plist");
    EXPECT_TRUE(std::filesystem::is_directory(documents));
}

TEST_F(PathsTest, DocumentsFolderIsRecreatedAfterChangingIt)
{
    Paths::setDocumentsDirectory(dir.file("one"));
    EXPECT_EQ(Paths::documentsDirectory(), dir.file("one"));
    // The first folder already exists by now, so a note that the folder has been created must not
    // carry over to the new path.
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

// A relative XDG_DATA_HOME or HOME would put the user's files below whatever folder the program
// was started in: the first is ignored, the second gives way to the password database's home.
TEST_F(PathsTest, DefaultDocumentsFolderIsNeverRelative)
{
    // The expected fallback is read from the same database, so the test holds for whichever user
    // runs it.
    const passwd* user = getpwuid(getuid());
    ASSERT_TRUE(user != nullptr && user->pw_dir != nullptr);
    const std::string userHome = std::string(user->pw_dir) + "/.local/share/hongyue/Documents";
    struct Case {
        std::optional<std::string> data;
        std::optional<std::string> home;
        std::string documents;
    };
    const Case cases[] = {
        {"relative/data", dir.path(), dir.file(".local/share/hongyue/Documents")},
        {"", dir.path(), dir.file(".local/share/hongyue/Documents")},
        {std::nullopt, std::nullopt, userHome},
        {std::nullopt, "", userHome},
        {"data", "home", userHome},
    };
    for (const Case& c : cases) {
        // Each pair of values lasts for one round of the loop; nullopt stands for a variable that
        // is not set at all, which is a different case from an empty one.
        const ScopedEnv data("XDG_DATA_HOME", c.data);
        const ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Paths::defaultDocumentsDirectory(), c.documents)
            << c.data.value_or("(unset)") << " " << c.home.value_or("(unset)");
    }
}

TEST_F(PathsTest, ResourcePathIsInsideTheResourcesFolder)
{
    Paths::setResourcesDirectory(dir.path());
    EXPECT_EQ(Paths::resourcePath("config.plist"), dir.file("config.plist"));
}

TEST_F(PathsTest, DefaultResourcesFolderHoldsTheConfiguration)
{
    // On failure the message names the folder that was searched.
    EXPECT_TRUE(FileIO::exists(Paths::resourcePath("config.plist"))) << Paths::resourcesDirectory();
}

// Libraries given a relative folder read it against their own idea of the current directory.
TEST_F(PathsTest, ResourcesFolderIsAbsoluteWhenTheWorkingDirectoryNamesIt)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // With this variable set, the default might not come from the working directory, which is the
    // case wanted here.
    const ScopedEnv noSourceTree("HONGYUE_SOURCE_DIR", std::nullopt);
    const std::string byDefault = Paths::resourcesDirectory();
    Paths::setResourcesDirectory("Resources");
    const std::string given = Paths::resourcesDirectory();
    // The working directory belongs to the whole process, so it is put back before the checks.
    // Both paths were read earlier, and a relative result would fail the comparison with the
    // absolute one.
    std::filesystem::current_path(previous);
    const std::string expected = (std::filesystem::path(dir.path()) / "Resources").string();
    EXPECT_EQ(byDefault, expected);
    EXPECT_EQ(given, expected);
}

}  // namespace
