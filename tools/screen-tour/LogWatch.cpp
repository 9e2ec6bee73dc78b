/*
 * Takes over the log's sink, copies each line to standard error and keeps those that contain an
 * error marker until takeErrors collects them. The mutex guards the kept lines, which the sink
 * adds and takeErrors removes.
 */
#include "LogWatch.h"

#include "Foundation/Log.h"
#include "Foundation/LogLines.h"

#include <cstdio>
#include <utility>

namespace {

// The words the program's log lines use when something went wrong.
constexpr std::string_view kErrorMarkers[] = {
    "失败",
    "error",
    "Err",
    "failed",
    "dropped",
    "refused",
    "cannot",
    "damaged",
    "unreadable",
    "not readable",
    "does not decode",
};

}  // namespace

LogWatch::LogWatch(std::string picturelessResources)
    : picturelessResources_(std::move(picturelessResources))
{
    Log::setSinkForTesting([this](std::string_view line) {
        const std::string stamped = LogLines::stamped(line, LogLines::Clock::now());
        std::fwrite(stamped.data(), 1, stamped.size(), stderr);
        if (!isError(line) || namesMissingPicture(line))
            return;
        std::lock_guard lock(mutex_);
        errors_.emplace_back(line);
    });
}

LogWatch::~LogWatch()
{
    // The sink captures this object, so it must be gone before the members are.
    Log::setSinkForTesting(nullptr);
}

std::vector<std::string> LogWatch::takeErrors()
{
    std::lock_guard lock(mutex_);
    return std::exchange(errors_, {});
}

bool LogWatch::namesMissingPicture(std::string_view line) const
{
    // Without the check for an empty folder, the search would be for "/" alone, and an error
    // naming any .png path would be dropped.
    return !picturelessResources_.empty() &&
        line.find(picturelessResources_ + "/") != std::string_view::npos &&
        line.find(".png") != std::string_view::npos;
}

bool LogWatch::isError(std::string_view line)
{
    for (std::string_view marker : kErrorMarkers) {
        if (line.find(marker) != std::string_view::npos)
            return true;
    }
    return false;
}
