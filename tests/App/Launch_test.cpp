// The program itself, run as a child the way a user starts it: what it says on standard error
// and how it ends.
#include "Foundation/Config.h"
#include "Foundation/FileIO.h"
#include "Foundation/PlistValue.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Ended {
    int status = -1;     // the exit status, -1 when it did not exit by itself
    std::string errors;  // what it wrote to standard error
};

// Which program runs, and in which working directory (empty: this process's).
struct Started {
    std::string program = HONGYUE_PROGRAM;
    std::string directory;
};

// Runs the program with these arguments and, in its environment, these variables in place of
// any HONGYUE_ setting of this process's and of their own; at most `seconds` before it is
// killed.
Ended runProgram(const std::vector<std::string>& arguments,
    const std::map<std::string, std::string>& variables, int seconds = 20,
    const Started& started = {})
{
    // What a sanitized program reports of the libraries beneath it (fontconfig's caches left at
    // exit, its uninstrumented hand-over between threads) is not what these runs test: the
    // sanitized tour and the in-process tests look at the program's own leaks and races.
    std::vector<std::string> environment = {
        "ASAN_OPTIONS=detect_leaks=0", "TSAN_OPTIONS=report_bugs=0"};
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        const bool replaced =
            variables.contains(std::string(variable.substr(0, variable.find('='))));
        if (!replaced && !variable.starts_with("HONGYUE_") &&
            !variable.starts_with("ASAN_OPTIONS=") && !variable.starts_with("TSAN_OPTIONS="))
            environment.emplace_back(*entry);
    }
    for (const auto& [name, value] : variables)
        environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> all = {started.program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    if (!started.directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, started.directory.c_str());
    pid_t child = -1;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    Ended ended;
    EXPECT_EQ(spawned, 0);
    if (spawned != 0) {
        close(ends[0]);
        return ended;
    }
    pollfd readable = {ends[0], POLLIN, 0};
    char bytes[4096];
    while (poll(&readable, 1, seconds * 1000) > 0) {
        const ssize_t count = read(ends[0], bytes, sizeof bytes);
        if (count <= 0)
            break;
        ended.errors.append(bytes, size_t(count));
    }
    close(ends[0]);
    kill(child, SIGKILL);  // nothing when it has ended
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        ended.status = WEXITSTATUS(status);
    return ended;
}

class LaunchTest : public testing::Test {
protected:
    std::string resources() const { return std::string(source()) + "/Resources"; }
    static const char* source()
    {
        const char* dir = std::getenv("HONGYUE_SOURCE_DIR");
        return dir != nullptr ? dir : ".";
    }

    TempDir dir;
};

// A value the run cannot work with ends it at once with one line naming the value and where it
// came from, and exit status 2, wherever it was set.
TEST_F(LaunchTest, AWrongSettingIsNamedAndEndsTheRun)
{
    const std::string file = dir.file("a-file");
    ASSERT_TRUE(FileIO::write(file, "x", false));
    // A resources folder of its own whose config.plist gives the key this value.
    const auto resourcesWith = [this](const std::string& name, const char* key, PlistValue value) {
        const std::string folder = dir.path() + "/" + name;
        EXPECT_TRUE(FileIO::makeDirectories(folder));
        PlistValue config;
        config.set(key, std::move(value));
        EXPECT_TRUE(config.writeFile(folder + "/config.plist"));
        return folder;
    };
    // A resources folder of its own whose config.plist holds these bytes.
    const auto resourcesHolding = [this](const std::string& name, const std::string& bytes) {
        const std::string folder = dir.path() + "/" + name;
        EXPECT_TRUE(FileIO::makeDirectories(folder));
        EXPECT_TRUE(FileIO::write(folder + "/config.plist", bytes, false));
        return folder;
    };
    const auto configIn = [this](const std::string& folder) {
        return "the configuration file " + dir.path() + "/" + folder + "/config.plist";
    };
    const std::optional<std::string> shipped = FileIO::read(resources() + "/config.plist");
    ASSERT_TRUE(shipped);
    const std::string folderConfig = dir.path() + "/folder";
    ASSERT_TRUE(FileIO::makeDirectories(folderConfig + "/config.plist"));
    PlistValue misspelt;
    misspelt.set("SchedulingPorts", 8000);
    const std::string plistDir = resourcesWith("plist", Config::SchedulingPort, 70000);
    PlistValue config = *PlistValue::readFile(plistDir + "/config.plist");
    config.set(Config::SchedulingServers, PlistValue::Array{"", ""});
    ASSERT_TRUE(config.writeFile(plistDir + "/config.plist"));
    const std::string documents = "--documents=" + dir.path() + "/documents";
    const auto inFile = [this](const std::string& folder, const char* key) {
        return std::string(key) + " in " + dir.path() + "/" + folder + "/config.plist";
    };
    std::string tooManyServers = "a";
    for (int more = 0; more < 24; ++more)
        tooManyServers += ",a";

    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string> environment;
        std::string said;
    };
    const Case cases[] = {
        {{"--scheduling-port", "0"}, {}, "\"0\" (from --scheduling-port)"},
        {{"--scheduling-port", "70000"}, {}, "\"70000\" (from --scheduling-port)"},
        {{"--scheduling-port=abc"}, {}, "\"abc\" (from --scheduling-port)"},
        {{"--scheduling-port", "-1"}, {}, "\"-1\" (from --scheduling-port)"},
        {{"--scheduling-servers", ""}, {}, "\"\" (from --scheduling-servers)"},
        {{"--scheduling-servers", ",,,"}, {}, "\",,,\" (from --scheduling-servers)"},
        {{}, {{"HONGYUE_SCHEDULING_PORT", "abc"}},
            "\"abc\" (from HONGYUE_SCHEDULING_PORT in the environment)"},
        {{}, {{"HONGYUE_SCHEDULING_SERVERS", ",,,"}},
            "\",,,\" (from HONGYUE_SCHEDULING_SERVERS in the environment)"},
        {{"--resources", plistDir, "--scheduling-servers", "10.0.0.1"}, {},
            "\"70000\" (from SchedulingPort in " + plistDir + "/config.plist)"},
        {{"--resources", plistDir, "--scheduling-port", "8000"}, {},
            "\",\" (from SchedulingServers in " + plistDir + "/config.plist)"},
        {{"--scheduling-servers", " "}, {}, "\" \" (from --scheduling-servers)"},
        {{"--scheduling-servers", "a b"}, {}, "\"a b\" (from --scheduling-servers)"},
        {{"--scheduling-servers", tooManyServers}, {}, "(from --scheduling-servers)"},
        {{"--news-host", "host:99999"}, {}, "the news host \"host:99999\" (from --news-host)"},
        {{"--news-host", "host:0"}, {}, "the news host \"host:0\" (from --news-host)"},
        {{}, {{"HONGYUE_COMMUNITY_HOST", "host/path"}},
            "\"host/path\" (from HONGYUE_COMMUNITY_HOST in the environment)"},
        {{"--payment-host="}, {}, "the payment host \"\" (from --payment-host)"},
        {{"--portal-hosts", "ok.example,bad host"}, {},
            "\"ok.example,bad host\" (from --portal-hosts)"},
        {{}, {{"HONGYUE_STORE_HOSTS", ":80"}},
            "\":80\" (from HONGYUE_STORE_HOSTS in the environment)"},
        {{"--page-sign-salt", "short"}, {}, "the page sign salt \"short\" (from --page-sign-salt)"},
        {{"--password-cipher-key", "123"}, {},
            "the password cipher key \"123\" (from --password-cipher-key)"},
        {{"--password-cipher-key", "密钥密钥1"}, {}, "(from --password-cipher-key)"},
        {{"--service-telephone", "call us"}, {}, "\"call us\" (from --service-telephone)"},
        {{"--cooperation-telephone", "1,2"}, {}, "\"1,2\" (from --cooperation-telephone)"},
        {{"--download-page", "ftp://host/app"}, {}, "\"ftp://host/app\" (from --download-page)"},
        {{"--home-page", "http://a b/"}, {}, "\"http://a b/\" (from --home-page)"},
        {{"--postal-address", "oneline"}, {},
            "the postal address \"oneline\" (from --postal-address)"},
        {{"--rights-notice", "a,b,c"}, {}, "the rights notice \"a,b,c\" (from --rights-notice)"},
        {{"--resources", resourcesWith("port-true", Config::SchedulingPort, true)}, {},
            "the scheduling port (" + inFile("port-true", Config::SchedulingPort) +
                ") is a boolean, not an integer"},
        {{"--resources", resourcesWith("port-real", Config::SchedulingPort, 13001.5)}, {},
            "(" + inFile("port-real", Config::SchedulingPort) + ") is a real number"},
        {{"--resources",
             resourcesWith("servers-numbers", Config::SchedulingServers, PlistValue::Array{1, 2})},
            {},
            "(" + inFile("servers-numbers", Config::SchedulingServers) +
                ") is an array holding an integer, not an array of strings"},
        {{"--resources",
             resourcesWith(
                 "servers-dictionary", Config::SchedulingServers, PlistValue::Dict{{"a", "b"}})},
            {},
            "(" + inFile("servers-dictionary", Config::SchedulingServers) + ") is a dictionary"},
        {{"--resources", resourcesWith("key-short", Config::PasswordCipherKey, "123")}, {},
            "\"123\" (from " + inFile("key-short", Config::PasswordCipherKey) + ")"},
        {{"--documents", file}, {}, "--documents \"" + file + "\": a file, not a folder"},
        {{"--documents", "--headless"}, {}, "--documents needs a value"},
        {{"--resources", dir.path() + "/none"}, {},
            "--resources \"" + dir.path() + "/none\": no such folder"},
        {{"--resources", file}, {}, "--resources \"" + file + "\": a file, not a folder"},
        // A configuration file that cannot be used is named with the reason, not passed over.
        {{"--resources", resourcesHolding("garbage", "\x01\x02 no settings here")}, {},
            configIn("garbage") + " is not a property list"},
        {{"--resources", resourcesHolding("empty", "")}, {},
            configIn("empty") + " is not a property list"},
        {{"--resources", resourcesHolding("cut-off", shipped->substr(0, shipped->size() / 2))}, {},
            configIn("cut-off") + " is not a property list"},
        {{"--resources", folderConfig}, {},
            configIn("folder") + " cannot be read: " + std::strerror(EISDIR)},
        {{"--resources", resourcesHolding("array", PlistValue(PlistValue::Array{"a"}).toXml())}, {},
            configIn("array") + " holds an array, not a dictionary of settings"},
        {{"--resources", resourcesHolding("misspelt", misspelt.toXml())}, {},
            configIn("misspelt") + " has the key \"SchedulingPorts\", which is no setting"},
        // A line of blanks is no line.
        {{"--postal-address", " , "}, {}, "the postal address \" , \" (from --postal-address)"},
        {{"--postal-address", "A, "}, {}, "the postal address \"A, \" (from --postal-address)"},
        // An address book named that cannot be read.
        {{"--contacts", dir.path() + "/none.vcf"}, {},
            "--contacts \"" + dir.path() + "/none.vcf\": cannot be read: " + std::strerror(ENOENT)},
        {{"--contacts", dir.path()}, {},
            "--contacts \"" + dir.path() + "\": cannot be read: " + std::strerror(EISDIR)},
        {{"--contacts", file}, {}, "--contacts \"" + file + "\": not a vCard file"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"--headless", "--seconds", "5", documents};
        if (c.arguments.empty() || c.arguments.front() != "--resources")
            arguments.insert(arguments.end(), {"--resources", resources()});
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        SCOPED_TRACE(c.said);
        const Ended ended = runProgram(arguments, c.environment);
        EXPECT_EQ(ended.status, 2);
        EXPECT_NE(ended.errors.find(c.said), std::string::npos) << ended.errors;
        EXPECT_EQ(std::ranges::count(ended.errors, '\n'), 1) << ended.errors;
    }
}

// Without --documents the default folder must be made as a given one is; a relative
// XDG_DATA_HOME is ignored, so the default is below HOME.
TEST_F(LaunchTest, ADefaultDocumentsFolderThatCannotBeMadeEndsTheRun)
{
    const std::string file = dir.file("a-file");
    ASSERT_TRUE(FileIO::write(file, "x", false));
    const Ended ended = runProgram({"--headless", "--seconds", "5", "--resources", resources()},
        {{"HOME", file}, {"XDG_DATA_HOME", "relative"}});
    EXPECT_EQ(ended.status, 2);
    EXPECT_NE(ended.errors.find("the default documents folder \"" + file +
                  "/.local/share/hongyue/Documents\": the folder cannot be made: " +
                  std::strerror(ENOTDIR)),
        std::string::npos)
        << ended.errors;
    EXPECT_EQ(std::ranges::count(ended.errors, '\n'), 1) << ended.errors;
}

// A run that starts: a screenshots folder that is missing is made, an address book that reads
// is taken, every line of the log starts with the time it was written, and the last says that the
// run has ended and which pictures it saved where.
TEST_F(LaunchTest, ARunMakesItsScreenshotsFolderAndTimesEveryLine)
{
    const std::string shots = dir.path() + "/new/shots";
    const std::string contacts = dir.file("friends.vcf");
    ASSERT_TRUE(FileIO::write(contacts, "BEGIN:VCARD\r\nFN:Li Na\r\nEND:VCARD\r\n", false));
    const Ended ended = runProgram({"--headless", "--seconds", "0.3", "--resources", resources(),
                                       "--documents", dir.path() + "/documents", "--screenshots",
                                       shots, "--scheduling-port", "1", "--contacts", contacts},
        {});
    EXPECT_EQ(ended.status, 0) << ended.errors;
    EXPECT_TRUE(std::filesystem::exists(shots + "/startup-progress.png"));
    const std::regex timed("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]\\.[0-9]{3} [^ ]");
    std::istringstream lines(ended.errors);
    std::string last;
    for (std::string line; std::getline(lines, line); last = line)
        EXPECT_TRUE(std::regex_search(line, timed)) << line;
    EXPECT_TRUE(last.ends_with("hongyue: the headless run has ended; pictures saved in " + shots +
        ": startup-progress.png"))
        << ended.errors;
}

// A program that finds no resources folder says, in one line, where it looked: beside it, above
// it, where it would be installed and in the working directory.
TEST_F(LaunchTest, MissingResourcesNameEveryFolderLookedIn)
{
    const std::string bin = dir.path() + "/bin";
    std::filesystem::create_directories(bin);
    std::filesystem::copy_file(HONGYUE_PROGRAM, bin + "/hongyue");
    std::filesystem::permissions(
        bin + "/hongyue", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const std::string above = std::filesystem::path(dir.path()).parent_path().string();
    const Ended ended = runProgram({"--headless", "--seconds", "0.3", "--documents",
                                       dir.path() + "/documents", "--scheduling-port", "1"},
        {}, 20, {.program = bin + "/hongyue", .directory = dir.path()});
    const std::string tried = "no resources folder (looked for one holding config.plist in " + bin +
        "/Resources, " + dir.path() + "/Resources, " + above + "/Resources, " + dir.path() +
        "/share/hongyue, " + dir.path() + "/Resources)";
    EXPECT_NE(ended.errors.find(tried), std::string::npos) << ended.errors;
}

}  // namespace
