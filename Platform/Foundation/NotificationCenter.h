#pragma once

#include "Foundation/PlistValue.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct Notification {
    std::string name;
    const void* object = nullptr;  // the sender, compared by identity only
    PlistValue userInfo;           // a dictionary, or none
};

// Named notifications. A post on the main run loop's thread reaches the observers at once, in
// the order they were added; a post from another thread is handed to the main run loop.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // With a sender, the handler hears only that sender's posts of the name.
    void addObserver(const void* observer, const std::string& name, Handler handler,
        const void* sender = nullptr);
    void removeObserver(const void* observer);
    void removeObserver(const void* observer, const std::string& name);

    void post(const std::string& name, const void* object = nullptr, PlistValue userInfo = {});
    // Drops every observer (tests).
    void reset();

private:
    struct Registration {
        uint64_t id;
        const void* observer;
        std::string name;
        const void* sender;
        Handler handler;
    };
    void removeWhere(const std::function<bool(const Registration&)>& match);
    void deliver(const Notification& notification);

    std::mutex mutex_;
    std::vector<Registration> registrations_;
    uint64_t nextId_ = 0;
};
