#include "App/LaunchSettings.h"

#include "App/ConfigRules.h"
#include "Foundation/Config.h"
#include "Foundation/Contacts.h"
#include "Foundation/FileIO.h"
#include "Foundation/Log.h"
#include "Foundation/Paths.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace {

bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

constexpr const char* kNotAFolder = "a file, not a folder";

// A folder made when missing; empty when it is there, else why it cannot be.
std::string makeFolder(const std::string& path)
{
    if (path.empty() || FileIO::makeDirectories(path))
        return {};
    const int error = errno;
    if (FileIO::exists(path))
        return kNotAFolder;
    return std::string("the folder cannot be made: ") + std::strerror(error);
}

// A folder to read from; empty when it is there, else why it cannot be used.
std::string findFolder(const std::string& path)
{
    if (isFolder(path))
        return {};
    return FileIO::exists(path) ? kNotAFolder : "no such folder";
}

// The folder given, else the default, made when missing; empty when it is there, else why not.
std::string makeDocumentsFolder(const std::string& given)
{
    if (!given.empty()) {
        const std::string problem = makeFolder(given);
        return problem.empty() ? problem : "--documents \"" + given + "\": " + problem;
    }
    const std::string folder = Paths::defaultDocumentsDirectory();
    if (folder.empty())
        return "no documents folder: HOME is not an absolute path and the password database "
               "names no home folder; give one with --documents DIR";
    const std::string problem = makeFolder(folder);
    return problem.empty() ? problem
                           : "the default documents folder \"" + folder + "\": " + problem +
            "; give another with --documents DIR";
}

// Without its resources the program still runs, with no pictures: said once, here, rather than
// once a picture, naming every folder the default was looked for in.
void reportMissingResources()
{
    if (isFolder(Paths::resourcesDirectory()))
        return;
    std::string tried;
    for (const std::string& folder : Paths::defaultResourcesCandidates())
        tried += (tried.empty() ? "" : ", ") + folder;
    hylog("hongyue: no resources folder (looked for one holding config.plist in %s): the screens "
          "are drawn without their pictures; give the folder with --resources DIR, or the source "
          "tree with HONGYUE_SOURCE_DIR",
        tried.c_str());
}

}  // namespace

namespace LaunchSettings {

std::string apply(const LaunchOptions& options)
{
    if (!options.resourcesDir.empty()) {
        if (const std::string problem = findFolder(options.resourcesDir); !problem.empty())
            return "--resources \"" + options.resourcesDir + "\": " + problem;
    }
    if (const std::string problem = makeDocumentsFolder(options.documentsDir); !problem.empty())
        return problem;
    if (const std::string problem = makeFolder(options.screenshotDir); !problem.empty())
        return "--screenshots \"" + options.screenshotDir + "\": " + problem;
    if (!options.documentsDir.empty())
        Paths::setDocumentsDirectory(options.documentsDir);
    if (!options.resourcesDir.empty())
        Paths::setResourcesDirectory(options.resourcesDir);
    reportMissingResources();
    if (const std::string problem =
            Config::Instance().load(Paths::resourcePath("config.plist"), options.config);
        !problem.empty())
        return problem;
    if (const std::string problem = ConfigRules::firstProblem(Config::Instance()); !problem.empty())
        return problem;
    if (options.contactsFile.empty())
        return {};
    const std::string problem = Contacts::shared().load(options.contactsFile);
    return problem.empty() ? problem : "--contacts \"" + options.contactsFile + "\": " + problem;
}

}  // namespace LaunchSettings
