#include "Foundation/Paths.h"

#include "Foundation/FileIO.h"
#include "Foundation/Log.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <unistd.h>

namespace {

std::mutex pathsMutex;
std::string documentsDir;
std::string resourcesDir;
bool documentsReady = false;

std::string defaultDocumentsDirectory()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/hongyue/Documents";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/hongyue/Documents";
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
    const std::string exe = executableDirectory();
    // Beside the program or above it in a build tree; share/hongyue once installed.
    for (const std::string& candidate : {exe + "/Resources", exe + "/../Resources",
             exe + "/../../Resources", exe + "/../share/hongyue"}) {
        if (FileIO::exists(candidate + "/config.plist"))
            return candidate;
    }
    if (const char* source = std::getenv("HONGYUE_SOURCE_DIR"); source && *source)
        return absolutePath(std::string(source) + "/Resources");
    return absolutePath("Resources");
}

}  // namespace

void Paths::setDocumentsDirectory(const std::string& dir)
{
    std::lock_guard lock(pathsMutex);
    documentsDir = dir;
    documentsReady = false;
}

std::string Paths::documentsDirectory()
{
    std::lock_guard lock(pathsMutex);
    if (documentsDir.empty())
        documentsDir = defaultDocumentsDirectory();
    if (!documentsReady) {
        documentsReady = FileIO::makeDirectories(documentsDir);
        if (!documentsReady)
            hylog("cannot create the documents folder %s", documentsDir.c_str());
    }
    return documentsDir;
}

std::string Paths::documentPath(const std::string& name)
{
    return documentsDirectory() + "/" + name;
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
