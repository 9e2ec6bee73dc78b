#pragma once

// Shared by the parser fuzz targets: one quiet engine over a documents folder of its own.

#include "Foundation/Log.h"
#include "Foundation/Paths.h"
#include "Market/DataProvider/DataEngine.h"

#include <cstdlib>
#include <filesystem>

inline DataEngine& fuzzEngine(const char* documentsFolder)
{
    static DataEngine& e = [documentsFolder]() -> DataEngine& {
        Log::setSinkForTesting([](std::string_view) {});
        const std::filesystem::path documents =
            std::filesystem::temp_directory_path() / documentsFolder;
        std::filesystem::create_directories(documents);
        Paths::setDocumentsDirectory(documents.string());
        DataEngine& made = DataEngine::Instance();
        // Torn down before the notification centre it registered with, which was made after
        // the engine's own holder.
        std::atexit([] { DataEngine::destroyInstance(); });
        return made;
    }();
    return e;
}
