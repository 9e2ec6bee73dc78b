#include "Host/ExternalOpener.h"

#include "Foundation/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

extern char** environ;

bool openExternally(const std::string& url)
{
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
    if (error != 0) {
        hylog("openURL: cannot start xdg-open: %s", std::strerror(error));
        return false;
    }
    // Reaped on the side, so the caller does not wait and no zombie lingers.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}
