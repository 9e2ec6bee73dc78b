#include "Foundation/NotificationCenter.h"

#include "Foundation/RunLoop.h"

#include <algorithm>
#include <iterator>

NotificationCenter& NotificationCenter::defaultCenter()
{
    // Never destroyed: objects that unregister in their destructors may outlive static teardown.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(
    const void* observer, const std::string& name, Handler handler, const void* sender)
{
    std::lock_guard lock(mutex_);
    registrations_.push_back({nextId_++, observer, name, sender, std::move(handler)});
}

void NotificationCenter::removeObserver(const void* observer)
{
    removeWhere([&](const Registration& r) { return r.observer == observer; });
}

void NotificationCenter::removeObserver(const void* observer, const std::string& name)
{
    removeWhere([&](const Registration& r) { return r.observer == observer && r.name == name; });
}

void NotificationCenter::reset()
{
    removeWhere([](const Registration&) { return true; });
}

void NotificationCenter::removeWhere(const std::function<bool(const Registration&)>& match)
{
    // The removed handlers are released after the lock: what they hold may remove observers
    // as it goes.
    std::vector<Registration> removed;
    std::lock_guard lock(mutex_);
    const auto kept = std::stable_partition(registrations_.begin(), registrations_.end(),
        [&](const Registration& r) { return !match(r); });
    removed.assign(std::make_move_iterator(kept), std::make_move_iterator(registrations_.end()));
    registrations_.erase(kept, registrations_.end());
}

void NotificationCenter::post(const std::string& name, const void* object, PlistValue userInfo)
{
    Notification notification{name, object, std::move(userInfo)};
    if (RunLoop::main().isLoopThread()) {
        deliver(notification);
        return;
    }
    RunLoop::main().post([this, notification = std::move(notification)] { deliver(notification); });
}

void NotificationCenter::deliver(const Notification& notification)
{
    std::vector<uint64_t> ids;
    {
        std::lock_guard lock(mutex_);
        for (const Registration& r : registrations_) {
            if (r.name == notification.name && (!r.sender || r.sender == notification.object))
                ids.push_back(r.id);
        }
    }
    // A handler may add or remove observers: each one is looked up again before it runs, so a
    // removed observer is not called.
    for (uint64_t id : ids) {
        Handler handler;
        {
            std::lock_guard lock(mutex_);
            const auto it = std::find_if(registrations_.begin(), registrations_.end(),
                [&](const Registration& r) { return r.id == id; });
            if (it == registrations_.end())
                continue;
            handler = it->handler;
        }
        handler(notification);
    }
}
