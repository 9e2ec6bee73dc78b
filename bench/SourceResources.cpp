// Every benchmark reads the source tree's resources (fonts.conf and the pictures), wherever it
// is started from: without fonts.conf the system's fonts would draw the texts, and the figures
// would not be those of the program. The resources folder is looked for beside the executable,
// then in the source tree that HONGYUE_SOURCE_DIR names (as under ctest), which is set here
// unless the caller set it; it is read at first use, after every static initializer.
#include <cstdlib>

namespace {

const bool sourceTreeNamed = setenv("HONGYUE_SOURCE_DIR", HONGYUE_SOURCE_DIR, 0) == 0;

}  // namespace
