/*
 * Reads and writes whole files by POSIX calls and reports failure by return value, with errno set
 * or a log line. An atomic save runs through AtomicFile: the constructor makes the temporary file,
 * write appends to it, and commit syncs, closes and renames it. A failure in any of these sets
 * failed_, after which later writes and the commit do nothing and return false. The plain write
 * truncates the target and fills it in place.
 */
#include "Foundation/FileIO.h"

#include "Foundation/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The characters mkstemp puts in place of the template's six X.
constexpr size_t kTemporaryMarkLength = 6;

bool isTemporaryName(std::string_view name, std::span<const std::string_view> kinds)
{
    // At least one character must stand before the dot and the six mark characters.
    // "a.plist.Ab12Cd" splits into the target "a.plist" and the mark "Ab12Cd".
    if (name.size() <= kTemporaryMarkLength + 1)
        return false;
    const std::string_view mark = name.substr(name.size() - kTemporaryMarkLength);
    const std::string_view target = name.substr(0, name.size() - kTemporaryMarkLength - 1);
    if (name[target.size()] != '.' ||
        !std::all_of(mark.begin(), mark.end(), [](char c) { return std::isalnum(uint8_t(c)); }))
        return false;
    return std::any_of(kinds.begin(), kinds.end(), [&](std::string_view kind) {
        // The target must be longer than the kind, so ".plist.Ab12Cd", whose target is nothing but
        // the kind, does not match.
        return target.size() > kind.size() && target.ends_with(kind);
    });
}

}  // namespace

AtomicFile::AtomicFile(std::string path)
    : path_(std::move(path))
    , tempPath_(path_ + ".XXXXXX")
{
    // mkstemp replaces the X's inside tempPath_ itself, so from here on it names the real file.
    // Being in the target's folder keeps the later rename within one file system.
    fd_ = mkstemp(tempPath_.data());
    if (fd_ < 0) {
        hylog("cannot create a temporary file for %s: %s", path_.c_str(), std::strerror(errno));
        failed_ = true;
    }
}

AtomicFile::~AtomicFile()
{
    // The descriptor is open here only if commit never got as far as closing it. Past that point
    // commit has already renamed or unlinked the file.
    if (fd_ >= 0) {
        close(fd_);
        unlink(tempPath_.c_str());
    }
}

bool AtomicFile::write(std::string_view bytes)
{
    // The kernel may take fewer bytes than offered, so the rest is offered again until none is
    // left. Empty input writes nothing and succeeds unless an earlier step failed.
    while (!failed_ && !bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            hylog("cannot write %s: %s", tempPath_.c_str(), std::strerror(errno));
            failed_ = true;
            break;
        }
        bytes.remove_prefix(size_t(written));
    }
    return !failed_;
}

bool AtomicFile::commit()
{
    if (failed_)
        return false;
    // Readable by the user only: the settings hold account data.
    fchmod(fd_, 0600);
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file. The close runs even when the sync failed.
    const bool synced = fsync(fd_) == 0;
    const bool closed = close(fd_) == 0;
    // Keeps the destructor from closing the descriptor a second time or unlinking after a commit.
    fd_ = -1;
    if (!synced || !closed || rename(tempPath_.c_str(), path_.c_str()) != 0) {
        hylog("cannot replace %s: %s", path_.c_str(), std::strerror(errno));
        unlink(tempPath_.c_str());
        failed_ = true;
        return false;
    }
    return true;
}

void AtomicFile::removeLeftOvers(const std::string& folder, std::span<const std::string_view> kinds)
{
    DIR* entries = opendir(folder.c_str());
    if (entries == nullptr)
        return;
    while (const dirent* entry = readdir(entries)) {
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        // lstat does not follow links, so a symbolic link with a matching name is skipped.
        if (!isTemporaryName(entry->d_name, kinds) || lstat(path.c_str(), &info) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        if (unlink(path.c_str()) == 0)
            hylog("removed %s, left by a save that did not finish", path.c_str());
        else
            hylog("cannot remove %s: %s", path.c_str(), std::strerror(errno));
    }
    closedir(entries);
}

namespace FileIO {

std::optional<std::string> readUnlogged(const std::string& path, size_t limit)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    struct stat info {};
    if (fstat(fileno(file), &info) == 0 && S_ISREG(info.st_mode) &&
        uintmax_t(info.st_size) > limit) {
        std::fclose(file);
        errno = EFBIG;
        return std::nullopt;
    }
    // One byte past the limit tells a file that grew since from one that just fits.
    std::string bytes;
    char buffer[65536];
    size_t count;
    // With a limit of 10 and 4 bytes read, room is 6 and 7 bytes are asked for. The loop checks
    // the size first, so the subtraction cannot wrap, and one is added only to a room smaller than
    // the buffer.
    const auto wanted = [&] {
        const size_t room = limit - bytes.size();
        return room < sizeof buffer ? room + 1 : sizeof buffer;
    };
    while (bytes.size() <= limit && (count = std::fread(buffer, 1, wanted(), file)) > 0)
        bytes.append(buffer, count);
    const bool failed = std::ferror(file);
    // Saved because fclose may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed || bytes.size() > limit) {
        errno = failed ? error : EFBIG;
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> read(const std::string& path)
{
    std::optional<std::string> bytes = readUnlogged(path);
    if (!bytes && errno != ENOENT)
        hylog("cannot read %s: %s", path.c_str(), std::strerror(errno));
    return bytes;
}

bool write(const std::string& path, std::string_view bytes, bool atomically)
{
    if (atomically) {
        AtomicFile file(path);
        return file.write(bytes) && file.commit();
    }
    // The old content is gone as soon as this succeeds, so a later failure leaves a partial file.
    // The mode applies only to a newly created file.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        hylog("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure; otherwise the loop might never end.
        ok = written > 0;
        if (ok)
            bytes.remove_prefix(size_t(written));
    }
    // close comes first in the expression so that it also runs after a failed write.
    ok = close(fd) == 0 && ok;
    if (!ok)
        hylog("cannot write %s: %s", path.c_str(), std::strerror(errno));
    return ok;
}

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool remove(const std::string& path)
{
    return unlink(path.c_str()) == 0;
}

bool makeDirectories(const std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    int firstRefusal = 0;
    const auto make = [&firstRefusal](const std::string& folder) {
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST && firstRefusal == 0)
            firstRefusal = errno;
    };
    // The search starts at 1 to pass over the leading slash: "/a/b" makes "/a" here and "/a/b"
    // after the loop.
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        make(path.substr(0, slash));
    make(path);
    struct stat info;
    // The final state decides, not the mkdir results: a parent may refuse although the whole path
    // already exists.
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return true;
        errno = ENOTDIR;
        return false;
    }
    // With no refusal recorded, errno stays as stat set it, as for a dangling link, which mkdir
    // reports as existing.
    if (firstRefusal != 0)
        errno = firstRefusal;
    return false;
}

}  // namespace FileIO
