#include "App/LaunchSettings.h"

#include "Foundation/Config.h"
#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Socket/ServerInfoList.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder given on the command line, made when missing; the reason when it cannot be.
std::string makeFolder(const std::string& flag, const std::string& path)
{
    if (path.empty() || FileIO::makeDirectories(path))
        return {};
    const int error = errno;
    const std::string named = "--" + flag + " \"" + path + "\": ";
    if (FileIO::exists(path))
        return named + "a file, not a folder";
    return named + "the folder cannot be made: " + std::strerror(error);
}

std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (size_t i = 0; i < items.size(); ++i)
        text += (i == 0 ? "" : ",") + items[i];
    return text;
}

// "the scheduling port \"abc\" (from --scheduling-port) " and then what is wrong with it.
std::string describe(const std::string& what, const std::string& key)
{
    const Config& config = Config::Instance();
    return what + " \"" + joined(config.list(key)) + "\" (from " + config.origin(key) + ") ";
}

std::string checkSchedulingPort()
{
    const std::string text = Config::Instance().string(Config::SchedulingPort);
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 0xFFFF)
        return {};
    return describe("the scheduling port", Config::SchedulingPort) +
        "is not a port: give a whole number from 1 to 65535";
}

std::string checkSchedulingServers()
{
    const std::vector<std::string> servers = Config::Instance().list(Config::SchedulingServers);
    const bool named =
        !servers.empty() && std::ranges::all_of(servers, [](const std::string& server) {
            return !server.empty() && server.size() <= kMaxServerAddressLength;
        });
    if (named && servers.size() <= std::size_t(kMaxServerInfo))
        return {};
    return describe("the scheduling servers", Config::SchedulingServers) +
        "are not a list of servers: give 1 to " + std::to_string(kMaxServerInfo) +
        " host names or addresses, separated by commas";
}

// Without its resources the program still runs, with no pictures: said once, here, rather than
// once a picture.
void reportMissingResources()
{
    const std::string folder = Paths::resourcesDirectory();
    if (isFolder(folder))
        return;
    hylog("hongyue: the resources folder %s does not exist: the screens are drawn without their "
          "pictures; give the folder with --resources DIR (Resources/ in the source tree)",
        folder.c_str());
}

}  // namespace

namespace LaunchSettings {

std::string apply(const LaunchOptions& options)
{
    if (!options.resourcesDir.empty() && !isFolder(options.resourcesDir))
        return "--resources \"" + options.resourcesDir + "\": no such folder";
    for (const std::string& problem : {makeFolder("documents", options.documentsDir),
             makeFolder("screenshots", options.screenshotDir)}) {
        if (!problem.empty())
            return problem;
    }
    if (!options.documentsDir.empty())
        Paths::setDocumentsDirectory(options.documentsDir);
    if (!options.resourcesDir.empty())
        Paths::setResourcesDirectory(options.resourcesDir);
    reportMissingResources();
    Config::Instance().load(Paths::resourcePath("config.plist"), options.config);
    for (const std::string& problem : {checkSchedulingPort(), checkSchedulingServers()}) {
        if (!problem.empty())
            return problem;
    }
    return {};
}

}  // namespace LaunchSettings
