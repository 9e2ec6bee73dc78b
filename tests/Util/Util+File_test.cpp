/*
 * Checks file paths in the documents folder and the merging of values into a saved dictionary.
 * Each test works in its own temporary folder, removed afterwards.
 */
#include "Util/Util.h"

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Foundation/PlistValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

class UtilFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/util-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
        Paths::setDocumentsDirectory(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string dir_;
};

TEST_F(UtilFile, PathInTheDocumentsFolder)
{
    EXPECT_EQ(Util::getFilePath("user.plist"), dir_ + "/user.plist");
}

TEST_F(UtilFile, SaveFileUpdatesAnExistingDictionary)
{
    const std::string path = Util::getFilePath("user.plist");
    ASSERT_TRUE(PlistValue(PlistValue::Dict{{"keep", 1}, {"a", "old"}}).writeFile(path));

    // Values pair with keys by position: "a" is replaced, "b" is added, and "keep" stays because
    // the file is read before it is written.
    EXPECT_TRUE(Util::saveFile(path, {"new", 7, true}, {"a", "b"}));  // the extra value has no key

    const PlistValue expected(PlistValue::Dict{{"keep", 1}, {"a", "new"}, {"b", 7}});
    EXPECT_EQ(PlistValue::readFile(path), expected);
}

TEST_F(UtilFile, SaveFileWritesNothingWithoutADictionary)
{
    const std::string missing = Util::getFilePath("missing.plist");
    EXPECT_FALSE(Util::saveFile(missing, {1}, {"a"}));
    EXPECT_FALSE(FileIO::exists(missing));

    // A file whose root is an array cannot take keys, so the save fails and its contents must
    // survive.
    const std::string array = Util::getFilePath("array.plist");
    ASSERT_TRUE(PlistValue(PlistValue::Array{1, 2}).writeFile(array));
    EXPECT_FALSE(Util::saveFile(array, {1}, {"a"}));
    EXPECT_EQ(PlistValue::readFile(array), PlistValue(PlistValue::Array{1, 2}));

    EXPECT_FALSE(Util::saveFile("", {1}, {"a"}));
}

}  // namespace
