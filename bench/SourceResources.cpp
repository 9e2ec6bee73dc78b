// Every benchmark reads the source tree's resources (fonts.conf and the pictures), wherever it
// is started from: without fonts.conf the system's fonts would draw the texts, and the figures
// would not be those of the program.
#include "Foundation/Paths.h"

namespace {

const bool resourcesSet = (Paths::setResourcesDirectory(HONGYUE_SOURCE_RESOURCES), true);

}  // namespace
