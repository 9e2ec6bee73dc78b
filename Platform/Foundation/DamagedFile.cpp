#include "Foundation/DamagedFile.h"

#include "Foundation/Log.h"
#include "Foundation/WallClock.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* kMark = ".damaged-";
constexpr size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
constexpr int kMaxNamesTried = 1000;

std::string stampNow()
{
    const LocalTime now = WallClock::localNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.year, now.month, now.day,
        now.hour, now.minute, now.second);
    return stamp;
}

// A copy kept earlier, placed in time by its stamp and then its counter (1 for the first copy of
// that second).
struct KeptCopy {
    std::string stamp;
    int counter = 1;
    fs::path path;

    bool isNewerThan(const KeptCopy& other) const
    {
        return stamp != other.stamp ? stamp > other.stamp : counter > other.counter;
    }
};

// Only names this program gives are taken as its copies; anything else is left alone.
std::optional<KeptCopy> keptCopy(const fs::path& path, std::string_view prefix)
{
    const std::string name = path.filename().string();
    if (!name.starts_with(prefix) || name.size() < prefix.size() + kStampLength)
        return std::nullopt;
    KeptCopy copy{name.substr(prefix.size(), kStampLength), 1, path};
    std::string_view counter = std::string_view(name).substr(prefix.size() + kStampLength);
    if (counter.empty())
        return copy;
    if (counter.front() != '-')
        return std::nullopt;
    counter.remove_prefix(1);
    const char* end = counter.data() + counter.size();
    const auto [parsedTo, error] = std::from_chars(counter.data(), end, copy.counter);
    if (error != std::errc() || parsedTo != end)
        return std::nullopt;
    return copy;
}

// Removes the oldest copies beyond the limit; the copy just made always stays.
void removeOldCopies(const fs::path& original, const fs::path& newest)
{
    const std::string prefix = original.filename().string() + kMark;
    std::vector<KeptCopy> earlier;
    std::error_code error;
    for (fs::directory_iterator entry(original.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path() == newest)
            continue;
        if (std::optional<KeptCopy> copy = keptCopy(entry->path(), prefix))
            earlier.push_back(std::move(*copy));
    }
    if (earlier.size() < DamagedFile::kKeptCopies)
        return;
    std::ranges::sort(
        earlier, [](const KeptCopy& a, const KeptCopy& b) { return a.isNewerThan(b); });
    for (size_t i = DamagedFile::kKeptCopies - 1; i < earlier.size(); ++i) {
        if (!fs::remove(earlier[i].path, error))
            hylog("cannot remove the old copy %s: %s", earlier[i].path.c_str(),
                error.message().c_str());
    }
}

}  // namespace

std::optional<std::string> DamagedFile::keepAside(const std::string& path)
{
    // A folder or anything else that is not a file was not written by this program: it is left
    // where it stands, and a save over it fails and is reported.
    std::error_code error;
    if (!fs::is_regular_file(path, error)) {
        hylog("%s is not a file; it is left as it is", path.c_str());
        return std::nullopt;
    }
    const std::string stamped = path + kMark + stampNow();
    for (int counter = 1; counter <= kMaxNamesTried; ++counter) {
        const std::string kept = counter == 1 ? stamped : stamped + "-" + std::to_string(counter);
        if (renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, kept.c_str(), RENAME_NOREPLACE) == 0) {
            removeOldCopies(path, kept);
            return kept;
        }
        if (errno != EEXIST)
            break;
    }
    hylog("cannot move the damaged %s aside: %s", path.c_str(), std::strerror(errno));
    return std::nullopt;
}
