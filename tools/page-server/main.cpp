// The page server on its own, for local runs of the client: the pages below the folder on
// 127.0.0.1 until interrupted. Usage: page-server [--port N] [--root DIR]
#include "Foundation/Log.h"
#include "page-server/PageServer.h"
#include "quote-server/StopSignal.h"

#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    long port = PageServer::kDefaultPort;
    std::string root = HONGYUE_PAGES_DIR;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--port") == 0) {
            char* end = nullptr;
            port = std::strtol(argv[i + 1], &end, 10);
            if (*end != '\0' || port < 0 || port > 65535)
                port = -1;
        } else if (std::strcmp(argv[i], "--root") == 0) {
            root = argv[i + 1];
        } else {
            port = -1;
        }
    }
    if (port < 0 || argc % 2 == 0) {
        hylog("usage: page-server [--port N] [--root DIR]");
        return 2;
    }
    blockStopSignals();

    PageServer server(root);
    if (!server.start(uint16_t(port)))
        return 1;
    hylog("page-server: serving %s on 127.0.0.1:%u", root.c_str(), unsigned(server.port()));
    waitForStopSignal();
    server.stop();
    return 0;
}
