#pragma once

#include <string>

// An advisory lock on a folder, held while the object lives (and so for the process's life when
// it lives in main): an exclusive flock on a file in it, released by the kernel however the
// process ends. Two programs saving into one folder would each write its own lists over the
// other's; the second to come finds the lock taken and can refuse to run.
class FolderLock {
public:
    enum class State { Held, TakenElsewhere, Unavailable };
    static constexpr const char* kFileName = ".lock";

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Unavailable (logged) when the lock file cannot be opened or locked for another reason.
    State state() const { return state_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};
