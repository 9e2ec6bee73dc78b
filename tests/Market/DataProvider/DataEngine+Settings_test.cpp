/*
 * Checks how the engine turns the stored property list user.plist into its running state, and what
 * it writes back to that file. A test mostly puts a file in place with store, lets
 * DataEngine::Instance() load it, then compares the account, timer, settings and startup states,
 * and the file itself as read again with stored. Loading happens when the instance is made, so the
 * file must be there before that call, and a second load needs destroyInstance first. The idle
 * timer, the log sink and the installed device services live outside the engine, so tests that
 * depend on them set them explicitly.
 */
#include "Market/DataProvider/DataEngine.h"

#include "Encryption/Des/DESEncryption.h"
#include "Foundation/Config.h"
#include "Foundation/Device.h"
#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Market/DataProvider/Account/AccountState.h"
#include "Market/DataProvider/EngineTestFixture.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"
#include "Market/DataProvider/UserSettingsFile.h"
#include "UIKit/UIApplication.h"
#include "Market/DataProvider/TimerState.h"
#include "Market/DataProvider/StartupState.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using UserSettings = EngineTest;

// Gives the value that the engine itself keeps under Pwd, made with the same configured key. The
// result is dereferenced at once, so this is for passwords that encipherPassword accepts.
PlistValue cipher(const std::string& password)
{
    return *encipherPassword(password, Config::Instance().string(Config::PasswordCipherKey));
}

TEST_F(UserSettings, FirstStartWritesEveryKeyWithItsDefaultOwnerOnly)
{
    // No user.plist has been stored at this point, so making the engine has to create the one read
    // below.
    DataEngine::Instance();

    // The whole dictionary is compared, so a key added to the defaults or dropped from them fails
    // here until this list follows.
    const PlistValue expected(PlistValue::Dict{
        {"Phone", ""},
        {"Name", ""},
        {"Pwd", ""},
        {"DeviceID", ""},
        {"userid", 0},
        {"Timer1", 15.1},
        {"Timer2", 5.2},
        {"Timer3", 15.3},
        {"Timer4", 15.4},
        {"SuperSPool1", 1},
        {"SuperSPool2", 1},
        {"SuperSPoolNewer", 1},
        {"MsgSuperSPool", 0},
        {"UI_CRC", 0},
        {"spNewerId", 0},
        {"SaveUserName", true},
        {"AutoLogin", true},
        {"ChargeTag", false},
        {"EnableRealInfo", true},
        {"HomePageID", 3},
        {"F10Settings", 1},
        {"F10SettingAlert", true},
        {"verNo", HONGYUE_BUNDLE_VERSION},
        {"DisAutoLockScreen", true},
    });
    EXPECT_EQ(stored("user.plist"), expected);
    struct stat info {};
    ASSERT_EQ(stat(path("user.plist").c_str(), &info), 0);
    // The mask 0777 strips the file type bits that st_mode also carries. What is left, 0600, is
    // read and write for the owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_TRUE(DataEngine::Instance().startup().isonce);
}

// A verNo other than the bundle's resets the four intervals and the column settings, while the
// DeviceID in the same file survives.
TEST_F(UserSettings, AFileOfAnotherVersionResetsIntervalsAndColumnSettings)
{
    PlistValue old(PlistValue::Dict{{"verNo", "0.9"}, {"DeviceID", "70011234567890123456"}});
    // 30.0 is an interval that a file of the same version keeps, so here the version alone
    // explains why it is replaced.
    for (const char* key : {"Timer1", "Timer2", "Timer3", "Timer4"})
        old.set(key, 30.0);
    store("user.plist", old);
    PlistValue columns = PlistValue::Dict{};
    // Each list gets three keys, such as rankName, rankDspType and rankSort, holding a single
    // column. The reset then shows as rankName growing from 1 entry to 15.
    for (const std::string list : {"rank", "sel", "history"}) {
        columns.set(list + "Name", PlistValue::Array{"换手"});
        columns.set(list + "DspType", PlistValue::Array{0});
        // 21 differs from the 509 expected below in nRankField and nHistoryField, so a kept value
        // cannot pass for a reset one.
        columns.set(list + "Sort", PlistValue::Array{21});
    }
    store("FieldSettings.plist", columns);

    const DataEngine& e = DataEngine::Instance();
    // In memory the interval is compared with the float 15.1f, in the file with the double 15.1.
    // Neither type holds 15.1 exactly and they round differently, so the two literals are not
    // interchangeable.
    EXPECT_EQ(e.timers().t1, 15.1f);
    EXPECT_EQ(e.timers().t2, 5.2f);
    EXPECT_EQ(e.timers().t3, 15.3f);
    EXPECT_EQ(e.timers().t4, 15.4f);
    const PlistValue file = stored("user.plist");
    EXPECT_EQ(file["Timer1"], PlistValue(15.1));
    EXPECT_EQ(file["Timer4"], PlistValue(15.4));
    EXPECT_EQ(file["verNo"], PlistValue(HONGYUE_BUNDLE_VERSION));
    EXPECT_EQ(file["DeviceID"], PlistValue("70011234567890123456"));
    EXPECT_EQ(e.settings().nRankField, 509);
    EXPECT_EQ(e.settings().nHistoryField, 509);
    EXPECT_EQ(stored("FieldSettings.plist")["rankName"].array()->size(), 15u);
    // An outdated file is still a file that was found, so this does not count as a first start.
    EXPECT_FALSE(e.startup().isonce);
}

// Each interval is judged on its own: 30.0 is kept, while the zero, the text and the missing key
// fall back to 5.2, 15.3 and 15.4.
TEST_F(UserSettings, TheSameVersionKeepsUsableStoredIntervals)
{
    PlistValue settings(PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}});
    settings.set("Timer1", 30.0);
    settings.set("Timer2", 0.0);     // would tick without end
    settings.set("Timer3", "fast");  // no number
    store("user.plist", settings);

    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(e.timers().t1, 30.0f);
    EXPECT_EQ(e.timers().t2, 5.2f);
    EXPECT_EQ(e.timers().t3, 15.3f);
    EXPECT_EQ(e.timers().t4, 15.4f);  // missing
}

TEST_F(UserSettings, StoredSettingsReachTheirFields)
{
    // Every value stored below differs from its default, so a field that loading skips fails its
    // check. Keys and fields go by different names: UI_CRC, for example, arrives in nCrcText as
    // 0x1234.
    PlistValue settings(PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}});
    for (const auto& [key, value] :
        std::vector<std::pair<std::string, PlistValue>>{{"Phone", "13800000000"}, {"userid", 42},
            {"ChargeTag", true}, {"SuperSPool1", 0}, {"MsgSuperSPool", 2}, {"UI_CRC", 0x1234},
            {"spNewerId", 9}, {"EnableRealInfo", false}, {"HomePageID", 5}, {"F10Settings", 2},
            {"F10SettingAlert", false}, {"DisAutoLockScreen", false}})
        settings.set(key, value);
    store("user.plist", settings);

    const DataEngine& e = DataEngine::Instance();
    EXPECT_EQ(fixedTextView(e.account().reg_mobilephone), "13800000000");
    EXPECT_EQ(e.account().vaild_userid, 42);
    EXPECT_EQ(e.settings().bUserStatus, 0);
    EXPECT_EQ(e.settings().nSuperSPool1, 0);
    // SuperSPool2 is left out of the file, so this is its default.
    EXPECT_EQ(e.settings().nSuperSPool2, 1);
    EXPECT_EQ(e.settings().nMsgSuperSPool, 2);
    EXPECT_EQ(e.settings().nCrcText, 0x1234);
    EXPECT_TRUE(e.settings().isEntureAlert);
    EXPECT_EQ(e.settings().spNewerStatusId, 9);
    EXPECT_FALSE(e.settings().isEnableRealInfo);
    EXPECT_EQ(e.settings().nHomePageIndex, 5);
    EXPECT_EQ(e.settings().nF10InfoIndex, 2);
    EXPECT_FALSE(e.settings().isShowF10Alert);
    EXPECT_FALSE(e.settings().isDisAutoLockScreen);
}

TEST_F(UserSettings, AccountIsLoadedOnlyWhenItFitsAndAutoLoginIsOn)
{
    // A name of 64 characters does not fit reg_username. It is expected to be dropped whole, not
    // cut short.
    const std::string longText(64, 'x');
    // 72 bytes are nine whole DES blocks, so a partial last block cannot be the reason for
    // refusing them.
    std::vector<uint8_t> damaged(72, 0x55);  // more than the cipher buffer
    struct Case {
        const char* name;
        PlistValue saveUserName, pwd, userName;
        const char* expectedName;
        const char* expectedPassword;
    };
    // Name and password fail separately: a name too long leaves the password loaded, and a damaged
    // password leaves the name. SaveUserName set to false empties both.
    const Case cases[] = {
        {"stored as data", true, cipher("pa\xc3\xa5ss"), "someone", "someone", "pa\xc3\xa5ss"},
        {"empty string form", true, PlistValue(""), "someone", "someone", ""},
        {"name not kept", false, cipher("secret"), "someone", "", ""},
        {"name too long", true, cipher("secret"), longText, "", "secret"},
        {"damaged password", true, PlistValue(PlistValue::Data(damaged)), "someone", "someone", ""},
    };
    for (const Case& c : cases) {
        PlistValue settings(PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}});
        settings.set("SaveUserName", c.saveUserName);
        settings.set("Name", c.userName);
        settings.set("Pwd", c.pwd);
        store("user.plist", settings);

        const DataEngine& e = DataEngine::Instance();
        EXPECT_EQ(fixedTextView(e.account().reg_username), c.expectedName) << c.name;
        EXPECT_EQ(fixedTextView(e.account().reg_userpws), c.expectedPassword) << c.name;
        // Without this the next round would get the engine already loaded from the previous case's
        // file.
        DataEngine::destroyInstance();
    }
}

// A string Pwd carries the cipher bytes as its own bytes; only a cipher text of plain ASCII can
// be such a string, so the test looks for a password that enciphers to one.
TEST_F(UserSettings, OlderStringFormOfThePasswordIsRead)
{
    std::string password, text;
    // These passwords fill one block of eight cipher bytes. If the byte values are spread evenly,
    // about one password in 270 passes the test below, so 100000 tries leave ample room.
    for (int i = 0; text.empty() && i < 100000; ++i) {
        const PlistValue::Data bytes = *cipher("p" + std::to_string(i)).data();
        // Zero is left out because it would end a C string. Below 0x80 each byte is one UTF-8
        // character, so the text keeps exactly the bytes of the cipher.
        if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b > 0 && b < 0x80; })) {
            password = "p" + std::to_string(i);
            text.assign(bytes.begin(), bytes.end());
        }
    }
    // Without a hit both strings would be empty, and the final comparison would hold without
    // testing anything.
    ASSERT_FALSE(text.empty());
    store("user.plist", PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}, {"Pwd", text}});
    EXPECT_EQ(fixedTextView(DataEngine::Instance().account().reg_userpws), password);
}

// A password stored before the program had its own substitution boxes is read with the standard
// ones and written again with the program's own.
TEST_F(UserSettings, APasswordOfTheStandardBoxesIsReadAndWrittenAgain)
{
    const std::string key = Config::Instance().string(Config::PasswordCipherKey);
    std::string password;
    std::vector<uint8_t> standard;
    for (int i = 0; password.empty() && i < 1000; ++i) {
        const std::string candidate = "pw" + std::to_string(i);
        // The buffer is zero filled and enciphered in place. The longest candidate, pw999, has
        // five characters, so the first eight bytes hold the whole cipher text.
        std::vector<uint8_t> bytes(kPasswordBufferSize, 0);
        std::copy(candidate.begin(), candidate.end(), bytes.begin());
        des(bytes, key, int(candidate.size()), SubstitutionBoxes::Standard);
        bytes.resize(8);
        // A candidate is of use when the two sets of boxes give different bytes, since otherwise
        // the rewriting could not be seen in the file.
        if (bytes != *cipher(candidate).data()) {
            password = candidate;
            standard = bytes;
        }
    }
    ASSERT_FALSE(password.empty());
    store("user.plist",
        PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}, {"Pwd", PlistValue::Data(standard)}});
    EXPECT_EQ(fixedTextView(DataEngine::Instance().account().reg_userpws), password);
    // Loading alone has rewritten Pwd. The stored bytes were chosen to differ from
    // cipher(password), so this fails if they were left as they were.
    EXPECT_EQ(stored("user.plist")["Pwd"], cipher(password));
}

TEST_F(UserSettings, ThePasswordNeverReachesTheLog)
{
    std::vector<std::string> lines;
    Log::setSinkForTesting([&](std::string_view line) { lines.emplace_back(line); });
    // Another version, a name of 80 characters and a 65-character password that is no cipher text
    // give loading several reasons to log something.
    store("user.plist",
        PlistValue::Dict{{"verNo", "0.1"}, {"Name", std::string(80, 'n')},
            {"Pwd", "secretpassword-in-older-form-longer-than-the-buffer-of-sixty-four"}});
    DataEngine::Instance();
    DataEngine::destroyInstance();
    // The sink refers to the local lines, so it is taken out before the test returns. The engine
    // is destroyed first so that anything logged on its way down is still caught.
    Log::setSinkForTesting({});

    // With no line at all the loop below would pass without checking anything.
    EXPECT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line.find("secretpassword"), std::string::npos) << line;
}

TEST_F(UserSettings, DeviceIdIsMadeOnceAndKept)
{
    const std::string id = DataEngine::Instance().setDeviceID();
    // 19 is the sum of the four characters 7001, the first 11 of the device identifier and four
    // closing digits.
    ASSERT_EQ(id.size(), 19u);
    EXPECT_EQ(id.substr(0, 15), "7001" + Device::identifier().substr(0, 11));
    EXPECT_TRUE(
        std::all_of(id.begin() + 15, id.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_EQ(DataEngine::Instance().setDeviceID(), id);
    EXPECT_EQ(stored("user.plist")["DeviceID"], PlistValue(id));

    // A new engine has to take the id from the file, which shows that it was kept there and not
    // just in memory.
    DataEngine::destroyInstance();
    EXPECT_FALSE(DataEngine::Instance().startup().isonce);
    EXPECT_EQ(DataEngine::Instance().setDeviceID(), id);
}

TEST_F(UserSettings, TheIdleLockFollowsTheStoredSettingHoweverLoadingEnds)
{
    UIApplication& application = UIApplication::sharedApplication();
    for (const bool disabled : {false, true}) {
        // The device starts from the opposite state, so a load that never touches it fails.
        application.setIdleTimerDisabled(!disabled);
        store("user.plist",
            PlistValue(PlistValue::Dict{
                {"verNo", HONGYUE_BUNDLE_VERSION}, {"DisAutoLockScreen", disabled}}));
        DataEngine::Instance();
        EXPECT_EQ(application.isIdleTimerDisabled(), disabled);
        DataEngine::destroyInstance();
    }
    // No settings can be read or written: the default (the lock disabled) still reaches it.
    std::filesystem::remove(path("user.plist"));
    // A directory in the file's place makes both reading and writing fail. The file is removed
    // first because create_directory does not replace one.
    std::filesystem::create_directory(path("user.plist"));
    // The last round left the idle timer disabled, which is also the result expected here, so it
    // is turned back first.
    application.setIdleTimerDisabled(false);
    EXPECT_TRUE(DataEngine::Instance().settings().isDisAutoLockScreen);
    EXPECT_TRUE(application.isIdleTimerDisabled());
}

// The application installs its services once the engine may already run: the device then
// takes the setting at once; without services the device is left alone.
TEST_F(UserSettings, ServicesInstalledLaterTakeTheIdleLockOfTheRunningEngine)
{
    UIApplication& application = UIApplication::sharedApplication();
    store("user.plist",
        PlistValue(
            PlistValue::Dict{{"verNo", HONGYUE_BUNDLE_VERSION}, {"DisAutoLockScreen", true}}));
    // The services go before the engine is made, so loading sets the field but cannot reach the
    // device.
    EngineDeviceServices::install(nullptr);
    application.setIdleTimerDisabled(false);
    EXPECT_TRUE(DataEngine::Instance().settings().isDisAutoLockScreen);
    EXPECT_FALSE(application.isIdleTimerDisabled());

    // Nothing is loaded again here: installing the services is what hands over the setting of the
    // running engine.
    EngineDeviceServices::install(&deviceServices_);
    EXPECT_TRUE(application.isIdleTimerDisabled());
}

// A file that reads but lacks keys or holds values of another kind keeps what it has right: only
// those keys take their defaults, the log names them, and the file is written back whole.
TEST_F(UserSettings, MissingAndMistypedKeysAreMendedAndLogged)
{
    // One file mixes right values, values of another kind (Name as 7, SaveUserName as text) and
    // missing keys such as Timer2 and AutoLogin.
    PlistValue settings = PlistValue::Dict{};
    for (const auto& [key, value] :
        std::vector<std::pair<std::string, PlistValue>>{{"verNo", HONGYUE_BUNDLE_VERSION},
            {"Phone", "13800000000"}, {"Timer1", 30.0}, {"Name", 7}, {"SaveUserName", "yes"},
            {"HomePageID", true}, {"Pwd", cipher("pw")}, {"DeviceID", "70011234567890123456"}})
        settings.set(key, value);
    store("user.plist", settings);
    // The capture must stand before the engine is made, because the line looked for below is
    // logged during loading.
    const LogCapture log;

    const DataEngine& e = DataEngine::Instance();

    const PlistValue mended = stored("user.plist");
    EXPECT_EQ(mended["Phone"], PlistValue("13800000000"));
    EXPECT_EQ(mended["Timer1"], PlistValue(30.0));
    EXPECT_EQ(mended["Pwd"], cipher("pw"));
    // The default is the number 3, yet a stored true is accepted in its place: it is neither
    // replaced nor named in the log.
    EXPECT_EQ(mended["HomePageID"], PlistValue(true));
    EXPECT_EQ(mended["Name"], PlistValue(""));
    EXPECT_EQ(mended["SaveUserName"], PlistValue(true));
    EXPECT_EQ(mended["Timer2"], PlistValue(5.2));
    // Lays the mended file over the defaults and expects no change, which holds when no default
    // key is missing. Were Timer3 absent, the result would gain 15.3 and differ.
    EXPECT_EQ(mended, [&] {
        PlistValue whole = UserSettingsFile::defaults(HONGYUE_BUNDLE_VERSION);
        for (const auto& [key, value] : *mended.dict())
            whole.set(key, value);
        return whole;
    }());
    EXPECT_EQ(e.timers().t1, 30.0f);
    EXPECT_EQ(fixedTextView(e.account().reg_mobilephone), "13800000000");
    const std::vector<std::string> lines = log.lines();
    // One log line names all the mended keys together, so the checks below look within that line
    // alone.
    const auto line = std::find_if(lines.begin(), lines.end(),
        [](const std::string& l) { return l.starts_with("user.plist: "); });
    ASSERT_NE(line, lines.end());
    for (const char* key : {"Name (of another kind)", "SaveUserName (of another kind)",
             "Timer2 (missing)", "AutoLogin (missing)"})
        EXPECT_NE(line->find(key), std::string::npos) << *line;
    EXPECT_EQ(line->find("Phone"), std::string::npos) << *line;
    EXPECT_EQ(line->find("Pwd"), std::string::npos) << *line;
    EXPECT_EQ(line->find("HomePageID"), std::string::npos) << *line;
    // Mending keys is not treated as damage, so no file whose name starts with user.plist.damaged
    // may appear beside the original.
    const std::filesystem::path folder = std::filesystem::path(path("user.plist")).parent_path();
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_FALSE(entry.path().filename().string().starts_with("user.plist.damaged"));
}

TEST_F(UserSettings, ADamagedFileIsReplacedByTheDefaults)
{
    const std::string xmlHead = PlistValue(PlistValue::Dict{{"verNo", "1"}}).toXml();
    // Three ways to be unusable: text that is no property list, XML cut off halfway, and a
    // well-formed list whose top level is an array instead of a dictionary.
    for (const std::string& bytes :
        {std::string("not a property list"), xmlHead.substr(0, xmlHead.size() / 2),
            PlistValue(PlistValue::Array{"Phone"}).toXml()}) {
        // The bytes go in directly, since a PlistValue could not express the broken ones.
        ASSERT_TRUE(FileIO::write(path("user.plist"), bytes, true));
        const DataEngine& e = DataEngine::Instance();
        EXPECT_EQ(stored("user.plist")["verNo"], PlistValue(HONGYUE_BUNDLE_VERSION)) << bytes;
        EXPECT_EQ(stored("user.plist")["Timer2"], PlistValue(5.2)) << bytes;
        EXPECT_EQ(e.timers().t2, 5.2f);
        // Unlike a readable file of another version, a damaged one counts as a first start.
        EXPECT_TRUE(e.startup().isonce);
        DataEngine::destroyInstance();
    }
}

}  // namespace
