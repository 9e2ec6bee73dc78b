#pragma once

#include <string>
#include <vector>

// Where the program's files live: the documents folder (the user's settings and lists, created on
// first use) and the read-only resources folder (images, bundle property lists, configuration).
class Paths {
public:
    // Default: defaultDocumentsDirectory(). Empty, and so every document's path, when there is
    // no default.
    static void setDocumentsDirectory(const std::string& dir);
    static std::string documentsDirectory();
    static std::string documentPath(const std::string& name);
    // $XDG_DATA_HOME/hongyue/Documents when that is an absolute path, else
    // ~/.local/share/hongyue/Documents, the home being $HOME when that is an absolute path, else
    // the user's in the password database; empty when no home is known.
    static std::string defaultDocumentsDirectory();

    // Default: the first of defaultResourcesCandidates() holding config.plist, else the last;
    // always an absolute path, a relative folder given here being read against the working
    // directory.
    static void setResourcesDirectory(const std::string& dir);
    // Where the default resources folder is looked for, in order: the Resources folder beside
    // the executable or one or two levels above it, share/hongyue beside the executable's bin
    // folder (where it is installed), then the source tree's Resources when HONGYUE_SOURCE_DIR
    // names one, else ./Resources.
    static std::vector<std::string> defaultResourcesCandidates();
    static std::string resourcesDirectory();
    static std::string resourcePath(const std::string& name);
};
