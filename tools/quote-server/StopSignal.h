#pragma once

// The stand-alone test servers run until interrupted: they block SIGINT and SIGTERM before their
// threads start (so only the wait takes them), then wait for one.
void blockStopSignals();
void waitForStopSignal();
