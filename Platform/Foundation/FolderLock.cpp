/*
 * Takes an exclusive flock on a file in the folder without waiting, and keeps the descriptor open
 * for as long as the lock is held.
 */
#include "Foundation/FolderLock.h"

#include "Foundation/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

FolderLock::FolderLock(const std::string& folder)
{
    const std::string path = folder + "/" + kFileName;
    // Close-on-exec: a program the client starts (the desktop's opener) must not keep it.
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        hylog("cannot open the lock file %s: %s", path.c_str(), std::strerror(errno));
        return;
    }
    int result;
    do
        result = flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) {
        state_ = State::TakenElsewhere;
    } else {
        hylog("cannot lock %s: %s", path.c_str(), std::strerror(errno));
    }
    // Only the Held state keeps a descriptor, so the destructor has nothing to close after a
    // failure.
    close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock()
{
    // Closing releases the lock; the file itself stays in the folder.
    if (fd_ >= 0)
        close(fd_);
}
