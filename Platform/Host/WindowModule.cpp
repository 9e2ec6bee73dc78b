#include "Host/WindowModule.h"

#include "Foundation/Log.h"

#include <dlfcn.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char* kModuleName = "hongyue-window.so";

// Beside the running program, wherever it was started from, or in lib/hongyue/ beside its bin/
// folder once installed.
std::string modulePath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return kModuleName;
    const std::filesystem::path beside = program.parent_path() / kModuleName;
    const std::filesystem::path installed =
        program.parent_path().parent_path() / "lib" / "hongyue" / kModuleName;
    return (std::filesystem::exists(beside, error) || !std::filesystem::exists(installed, error)
            ? beside
            : installed)
        .string();
}

}  // namespace

namespace WindowModule {

bool run(double seconds, double scale)
{
    const std::string path = modulePath();
    // Bound now: a module that does not fit the program fails here, not in the middle of a run.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        hylog("window: cannot load %s: %s", path.c_str(), dlerror());
        return false;
    }
    auto* const runWindow =
        reinterpret_cast<decltype(&hongyue_window_run)>(dlsym(module, "hongyue_window_run"));
    if (runWindow == nullptr) {
        hylog("window: %s has no window host: %s", path.c_str(), dlerror());
        dlclose(module);
        return false;
    }
    // The module stays loaded: SDL's own exit handlers may still run at exit.
    return runWindow(seconds, scale);
}

}  // namespace WindowModule
