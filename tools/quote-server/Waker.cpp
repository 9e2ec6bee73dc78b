/*
 * Wraps an eventfd counter that notify() raises and this class never reads back, so the descriptor
 * stays readable for each later poll.
 */
#include "quote-server/Waker.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

Waker::Waker()
    : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

Waker::~Waker()
{
    if (fd_ >= 0)
        close(fd_);
}

void Waker::notify()
{
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

bool Waker::isNotified() const
{
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, 0) > 0;
}
