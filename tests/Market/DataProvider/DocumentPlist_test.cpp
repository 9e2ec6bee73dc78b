/*
 * Checks what becomes of the engine's files in the documents folder when they are absent, damaged,
 * empty, impossible to write or being written as the process is killed. One table, storedFiles(),
 * gives each file a whole value and a test for the defaults, and the damage case runs an engine
 * start and exit over every entry. The other cases plant and read files with the fixture's
 * helpers. The kill case forks the test process, so that real saves are cut short while the parent
 * looks at the file left on disk.
 */
#include "Market/DataProvider/DocumentPlist.h"

#include "Foundation/FileIO.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/ListColumnSettings.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "support/AlertRecorder.h"
#include "support/EngineInternals.h"
#include "support/LogCapture.h"
#include "Market/DataProvider/StartupState.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// One row of the damage table. usesDefaults gets the file as well as the engine because some
// defaults, such as those of user.plist, must already be written back after the start, while
// others are checked in the engine's state alone.
struct StoredFile {
    const char* name;
    PlistValue whole;  // a file the engine takes
    // The engine went on with the file's defaults; `file` is what the file holds after the start.
    std::function<bool(const DataEngine& e, const PlistValue& file)> usesDefaults;
};

// The files the engine keeps in the documents folder, as it reads, falls back on and writes them.
class StoredFiles : public EngineTest {
protected:
    // The base TearDown destroys the engine once more, which does no harm: destroyInstance may be
    // called without an engine, as the fixture's SetUp also does.
    void TearDown() override
    {
        DataEngine::destroyInstance();  // before the recorder goes
        EngineTest::TearDown();
    }

    // Removes the entries but keeps the folder itself, since Paths still points to it for the next
    // engine.
    void emptyTheFolder() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(dir_))
            std::filesystem::remove_all(entry.path());
    }

    // Every stored file with a whole value of it and the defaults the engine falls back on.
    static std::vector<StoredFile> storedFiles()
    {
        // Sample values are chosen to differ from the defaults where that helps: user.plist holds
        // 5 against 3, ad.ad 17 against -1. Had the engine taken such a file, usesDefaults would
        // return false.
        return {
            {"user.plist", PlistValue::Dict{{"HomePageID", 5}, {"verNo", HONGYUE_BUNDLE_VERSION}},
                [](const DataEngine& e, const PlistValue& file) {
                    return e.settings().nHomePageIndex == 3 &&
                        file == UserSettingsFile::defaults(HONGYUE_BUNDLE_VERSION);
                }},
            {"selfselfile.stk", codeArray(codes(10, "SH")),
                [](const DataEngine& e, const PlistValue&) {
                    return e.settings().selfselstocklist ==
                        std::vector<std::string>{"SH000001", "SZ399001", "SH601519"};
                }},
            {"Histroyfile.stk", codeArray(codes(5, "SZ")),
                [](const DataEngine& e, const PlistValue&) {
                    return e.settings().historystocklist ==
                        std::vector<std::string>{"SH000001", "SZ399001"};
                }},
            {"FieldSettings.plist", ListColumnSettings::defaultSettings(),
                [](const DataEngine& e, const PlistValue& file) {
                    // The whole value of this file is the default one, so the comparison with the
                    // file counts most here: a damaged file left in place would not equal the
                    // defaults.
                    return e.settings().nRankField == 509 &&
                        file == ListColumnSettings::defaultSettings();
                }},
            {"RankServerInfo.plist",
                PlistValue::Dict{{"RankSvrAddress", PlistValue::Array{"10.0.0.1"}},
                    {"RankSvrPort", PlistValue::Array{12346}}},
                [](const DataEngine& e, const PlistValue&) { return e.startup().bInitStatus; }},
            {"MainPageIconList.plist",
                PlistValue::Dict{{"iconName", PlistValue::Array{"pdtStock.png"}},
                    {"tagId", PlistValue::Array{1504}}},
                [](const DataEngine& e, const PlistValue& file) {
                    // The sample holds the single tag 1504 and the defaults four, so four tags in
                    // the file prove that it was written again during the start.
                    return e.settings().mainPageBtnTagArray ==
                        std::vector<int32_t>{1501, 1502, 1503, 1504} &&
                        file["tagId"].array()->size() == 4;
                }},
            {"ad.ad", PlistValue::Array{17},
                [](const DataEngine& e, const PlistValue&) { return e.settings().imageid == -1; }},
        };
    }

    // A member, so that it outlives the engine, which is given its address as alertPresenter.
    AlertRecorder alerts;
};

// Each file missing, cut off before its end, or garbage: the engine starts on the defaults; a
// damaged file is first moved aside whole, the log says where, and the copy outlives the exit
// that writes the lists and settings again.
TEST_F(StoredFiles, ADamagedFileIsKeptAsideBeforeTheDefaultsAreWritten)
{
    enum class Damage { Missing, Truncated, Garbage };
    for (const StoredFile& file : storedFiles()) {
        // Seven files with three kinds of damage make 21 starts, each with a new engine on an
        // emptied folder.
        for (const Damage damage : {Damage::Missing, Damage::Truncated, Damage::Garbage}) {
            const std::string xml = file.whole.toXml();
            // Truncated keeps the first half of the XML, so its closing tags are lost. The garbage
            // needs its explicit length: it begins with a zero byte, at which a string made from
            // the bare literal would end. The 14 bytes include the literal's own closing zero.
            const std::string bytes = damage == Damage::Truncated
                ? xml.substr(0, xml.size() / 2)
                : std::string("\x00\x01\xfe garbage \x89", 14);
            SCOPED_TRACE(std::string(file.name) + " damage " + std::to_string(int(damage)));
            if (damage != Damage::Missing) {
                ASSERT_TRUE(FileIO::write(path(file.name), bytes, true));
            }

            // Must exist before the engine, because the damaged file is found and logged during
            // the start.
            LogCapture log;
            const DataEngine& e = DataEngine::Instance();
            EXPECT_TRUE(file.usesDefaults(e, stored(file.name)));
            // Listed while the engine still runs, but read back after destroyInstance, so the
            // comparison also proves that the saves on exit left the copy alone.
            const std::vector<std::string> kept = keptCopies(file.name);
            DataEngine::destroyInstance();

            if (damage == Damage::Missing) {
                EXPECT_TRUE(kept.empty());
            } else {
                ASSERT_EQ(kept.size(), 1u);
                EXPECT_EQ(FileIO::read(kept[0]), bytes);
                EXPECT_TRUE(log.contains("kept as " + kept[0]));
            }
            // Copies are found by name prefix, so without this the Garbage round would also count
            // the copy from the Truncated round.
            emptyTheFolder();
        }
    }
}

// An empty array parses well, so no copy is set aside. The engine still does not go on with an
// empty list: it holds the three default codes.
TEST_F(StoredFiles, AWellFormedEmptyOwnStockListIsEmptyNotDamaged)
{
    store("selfselfile.stk", PlistValue::Array{});
    EXPECT_EQ(DataEngine::Instance().settings().selfselstocklist.size(), 3u);
    EXPECT_TRUE(keptCopies("selfselfile.stk").empty());
}

// A folder below a regular file can be neither made nor written, whoever runs the program.
TEST_F(StoredFiles, ADocumentsFolderThatCannotBeWrittenIsToldOnceAndEverySaveLogged)
{
    ASSERT_TRUE(FileIO::write(path("plain-file"), "x", true));
    const std::string documents = path("plain-file") + "/Documents";
    // Replaces the fixture's folder and has to come before Instance(), whose start already tries
    // to save.
    Paths::setDocumentsDirectory(documents);
    LogCapture log;
    DataEngine& e = DataEngine::Instance();
    // The presenter can be set only after the start, when the save has already failed. The alert
    // still reaches the recorder because it is raised from the run loop, by the runPending()
    // below.
    e.alertPresenter = &alerts;
    RunLoop::main().runPending();
    ASSERT_EQ(alerts.raised.size(), 1u);
    EXPECT_EQ(alerts.raised[0].kind, EngineAlert::Kind::NotSaved);
    EXPECT_EQ(alerts.raised[0].title, "提示");
    EXPECT_EQ(alerts.raised[0].message, "无法保存设置与自选股");
    EXPECT_EQ(alerts.raised[0].button, "确定");

    e.saveUserData();
    e.saveMainPageBtnList();
    RunLoop::main().runPending();
    for (const char* name : {"user.plist", "MainPageIconList.plist", "FieldSettings.plist",
             "selfselfile.stk", "Histroyfile.stk"})
        EXPECT_TRUE(log.contains(documents + "/" + name + " not saved")) << name;
    // Still the one alert from the start: the later failed saves add log lines but no further
    // alert.
    EXPECT_EQ(alerts.raised.size(), 1u);
}

// A process killed while it writes one of these files leaves it whole: the value before or the
// value being written, never a shortened, damaged or empty file. The child saves two values in
// turn without end and is killed at a different moment each round.
TEST_F(StoredFiles, AKillDuringASaveLeavesTheFileWhole)
{
    // Pairs a file with the call that saves it and two different whole values, so that whichever
    // save was cut short, the result can be recognised.
    struct Saved {
        const char* name;
        std::function<void(DataEngine& e, const PlistValue& value)> save;
        PlistValue first, second;
    };
    PlistValue::Dict hidden = *ListColumnSettings::defaultSettings().dict();
    for (const std::string list : ListColumnSettings::kLists) {
        std::vector<ListColumnSetting> columns = ListColumnSettings::defaults();
        // Hiding every column gives a value that is well formed yet differs from the defaults.
        for (ListColumnSetting& column : columns)
            column.shown = false;
        ListColumnSettings::write(hidden, list, columns);
    }
    PlistValue account = UserSettingsFile::defaults(HONGYUE_BUNDLE_VERSION);
    account.set("Name", "someone");
    account.set("HomePageID", 5);
    const std::vector<Saved> files = {
        {"selfselfile.stk",
            [](DataEngine& e, const PlistValue& value) {
                // saveUserData writes what the engine holds, so the list is replaced in the engine
                // first.
                EngineInternals::settings(e).selfselstocklist.clear();
                for (const PlistValue& code : *value.array())
                    EngineInternals::settings(e).selfselstocklist.push_back(code.stringValue());
                e.saveUserData();
            },
            codeArray(codes(100, "SH")), codeArray(codes(100, "SZ"))},
        {"user.plist",
            [](DataEngine&, const PlistValue& value) { UserSettingsFile::write(value, nullptr); },
            UserSettingsFile::defaults(HONGYUE_BUNDLE_VERSION), account},
        {"FieldSettings.plist",
            [](DataEngine&, const PlistValue& value) { ListColumnSettings::save(*value.dict()); },
            ListColumnSettings::defaultSettings(), PlistValue(hidden)},
    };

    DataEngine& e = DataEngine::Instance();
    for (const Saved& file : files) {
        SCOPED_TRACE(file.name);
        // Puts a whole file in place before the first child starts, so a kill at any moment has an
        // earlier value to fall back on.
        file.save(e, file.first);
        for (int round = 0; round < 12; ++round) {
            int started[2];
            ASSERT_EQ(pipe(started), 0);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child leaves this loop only by being killed, so it never reaches the fixture's
            // TearDown, which would delete the folder the parent is still using.
            if (child == 0) {
                close(started[0]);
                for (long turn = 0;; ++turn) {
                    // Starts with the second value, so that in the first round the very first save
                    // already changes the file.
                    file.save(e, turn % 2 == 0 ? file.second : file.first);
                    if (turn == 0)
                        (void)!write(started[1], "s", 1);
                }
            }
            // The parent gives up its write end, so that if the child dies before signalling, read
            // returns 0 and the check fails instead of waiting for ever.
            close(started[1]);
            char byte = 0;
            ASSERT_EQ(read(started[0], &byte, 1), 1);
            close(started[0]);
            // Waits from 0 to 7700 microseconds over the twelve rounds, so that the kills fall at
            // different points of a save.
            usleep(useconds_t(round * 700));
            kill(child, SIGKILL);
            // Once the child has been reaped, nothing writes the file any more and it can be read.
            waitpid(child, nullptr, 0);

            // An unreadable file comes back as an empty PlistValue, which equals neither saved
            // value.
            const PlistValue saved = stored(file.name);
            EXPECT_TRUE(saved == file.first || saved == file.second) << "round " << round;
        }
    }
}

}  // namespace
