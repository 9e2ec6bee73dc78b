/*
 * Resolves names to documents paths and merges values into a stored dictionary by reading it
 * whole, changing it in memory and writing it back.
 */
#include "Util/Util.h"

#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Foundation/PlistValue.h"

#include <algorithm>

std::string Util::getFilePath(const std::string& name)
{
    return Paths::documentPath(name);
}

// Only updates an existing dictionary file: a missing or foreign file is left alone.
bool Util::saveFile(const std::string& path, const std::vector<PlistValue>& objectArray,
    const std::vector<std::string>& keysArray)
{
    if (path.empty())
        return false;
    std::optional<PlistValue> stored = PlistValue::readFile(path);
    if (!stored || !stored->isDict())
        return false;
    // Keys and objects pair by index and the longer list's surplus is ignored: 3 objects with 2
    // keys set 2 entries.
    const size_t count = std::min(objectArray.size(), keysArray.size());
    for (size_t i = 0; i < count; ++i)
        stored->set(keysArray[i], objectArray[i]);
    if (stored->writeFile(path))
        return true;
    hylog("--保存数据到%s失败--", path.c_str());
    return false;
}
