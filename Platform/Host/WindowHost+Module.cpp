#include "Host/WindowHost.h"
#include "Host/WindowModule.h"

// The module's one entry (WindowModule.h): the program reaches the window host through it.
extern "C" __attribute__((visibility("default"))) bool hongyue_window_run(
    double seconds, double scale)
{
    WindowHost host;
    if (!host.open(scale))
        return false;
    host.run(seconds);
    return true;
}
