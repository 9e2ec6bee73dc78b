#pragma once

// Descriptors that interrupt the network thread's waits: `stopFd` stays readable once the thread
// is told to end; `workFd` becomes readable when a packet is queued. -1 watches nothing.
struct NetSignals {
    int stopFd = -1;
    int workFd = -1;
};
