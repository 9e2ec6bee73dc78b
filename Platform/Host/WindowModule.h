#pragma once

// The window host is built as a module beside the program (hongyue-window.so) and loaded when a
// window is first asked for, so a headless run never loads SDL and the desktop's display and
// sound libraries beneath it.
namespace WindowModule {
// Loads the module, opens the window, launches the application in it and runs the main loop until
// the window closes (or the seconds are up, when above 0), at `scale` window pixels a point (0:
// from the display). False (logged) when the module cannot be loaded or no window could be
// opened; the caller then runs headless.
bool run(double seconds, double scale);
}  // namespace WindowModule

// What the module exports: the window host's run as above, once the module is loaded.
extern "C" bool hongyue_window_run(double seconds, double scale);
