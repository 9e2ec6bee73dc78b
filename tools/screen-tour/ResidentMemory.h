#pragma once

// The process's resident memory in megabytes (from /proc/self/statm), 0 when it cannot be read:
// the tour compares it after start-up with what is left once every screen was left.
double residentMegabytes();
// The most the process has held resident so far, in megabytes (VmHWM of /proc/self/status), 0
// when it cannot be read.
double residentHighWaterMegabytes();
