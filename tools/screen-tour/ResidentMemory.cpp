/*
 * Reads the process's memory figures from the proc file system of Linux.
 */
#include "ResidentMemory.h"

#include <unistd.h>

#include <fstream>
#include <string>

double residentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long totalPages = 0, residentPages = 0;
    if (!(statm >> totalPages >> residentPages))
        return 0;
    // Counted in pages: 25600 pages of 4096 bytes give 100 megabytes.
    return double(residentPages) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double residentHighWaterMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string field;
    while (status >> field) {
        if (field == "VmHWM:") {
            double kilobytes = 0;
            return status >> kilobytes ? kilobytes / 1024.0 : 0;
        }
        // Skips the rest of the line, so the next word read is a field name.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}
