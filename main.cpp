#include "App/LaunchOptions.h"
#include "Foundation/Config.h"
#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Foundation/RunLoop.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const LaunchOptions options = LaunchOptions::parse({argv + 1, argv + argc});
    if (options.help) {
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "hongyue: %s\n%s", options.error.c_str(), LaunchOptions::usage().c_str());
        return 2;
    }
    if (!options.documentsDir.empty())
        Paths::setDocumentsDirectory(options.documentsDir);
    if (!options.resourcesDir.empty())
        Paths::setResourcesDirectory(options.resourcesDir);
    Config::Instance().load(Paths::resourcePath("config.plist"), options.config);

    RunLoop::main().reset(RunLoop::ClockKind::Real);
    hylog("hongyue: documents in %s, resources in %s", Paths::documentsDirectory().c_str(),
          Paths::resourcesDirectory().c_str());
    RunLoop::main().runFor(options.seconds);
    return 0;
}
