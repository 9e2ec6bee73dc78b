#include "Foundation/Paths.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"

#include <pwd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>
#include <vector>

namespace {

std::mutex pathsMutex;
std::string documentsDir;
std::string resourcesDir;
bool documentsReady = false;
// Room for one password-database entry when the system suggests none.
constexpr size_t kPasswordEntrySize = 16384;

// The user's home: $HOME when it is an absolute path, else the user's entry in the password
// database; empty when neither names one. A relative home would put the user's files wherever
// the program happens to be started.
std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return home;
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? size_t(suggested) : kPasswordEntrySize);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

std::string executableDirectory()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    std::string text(path, size_t(length));
    return text.substr(0, text.rfind('/'));
}

// A relative folder would be read against whatever directory the library loading from it
// resolves names from (fontconfig uses its configuration file's own folder).
std::string absolutePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

std::string defaultResourcesDirectory()
{
    const std::vector<std::string> candidates = Paths::defaultResourcesCandidates();
    for (const std::string& candidate : candidates) {
        if (FileIO::exists(candidate + "/config.plist"))
            return candidate;
    }
    return candidates.back();
}

}  // namespace

std::vector<std::string> Paths::defaultResourcesCandidates()
{
    // Beside the program or above it in a build tree; share/hongyue once installed.
    const std::filesystem::path exe = executableDirectory();
    std::vector<std::string> candidates;
    for (const char* relative :
        {"Resources", "../Resources", "../../Resources", "../share/hongyue"})
        candidates.push_back((exe / relative).lexically_normal().string());
    const char* source = std::getenv("HONGYUE_SOURCE_DIR");
    candidates.push_back(
        absolutePath(source && *source ? std::string(source) + "/Resources" : "Resources"));
    return candidates;
}

void Paths::setDocumentsDirectory(const std::string& dir)
{
    std::lock_guard lock(pathsMutex);
    documentsDir = dir;
    documentsReady = false;
}

std::string Paths::defaultDocumentsDirectory()
{
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return std::string(data) + "/hongyue/Documents";
    const std::string home = homeDirectory();
    return home.empty() ? home : home + "/.local/share/hongyue/Documents";
}

std::string Paths::documentsDirectory()
{
    std::lock_guard lock(pathsMutex);
    if (documentsDir.empty())
        documentsDir = defaultDocumentsDirectory();
    if (documentsDir.empty()) {
        hylog("no documents folder: no home folder is known; nothing is stored");
        return documentsDir;
    }
    if (!documentsReady) {
        documentsReady = FileIO::makeDirectories(documentsDir);
        if (!documentsReady)
            hylog("cannot create the documents folder %s", documentsDir.c_str());
    }
    return documentsDir;
}

std::string Paths::documentPath(const std::string& name)
{
    const std::string folder = documentsDirectory();
    return folder.empty() ? folder : folder + "/" + name;
}

void Paths::setResourcesDirectory(const std::string& dir)
{
    std::lock_guard lock(pathsMutex);
    resourcesDir = dir.empty() ? dir : absolutePath(dir);
}

std::string Paths::resourcesDirectory()
{
    std::lock_guard lock(pathsMutex);
    if (resourcesDir.empty())
        resourcesDir = defaultResourcesDirectory();
    return resourcesDir;
}

std::string Paths::resourcePath(const std::string& name)
{
    return resourcesDirectory() + "/" + name;
}
