#include "ResidentMemory.h"

#include <unistd.h>

#include <fstream>

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    return double(residentPages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
