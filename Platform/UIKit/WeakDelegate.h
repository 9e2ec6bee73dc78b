#pragma once

#include <memory>

// A non-owning reference to a delegate (a UIDelegate protocol) that reads as null once the
// delegate has been destroyed, so a control never calls a delegate that has gone away.
template <typename Protocol> class WeakDelegate {
public:
    WeakDelegate() = default;
    WeakDelegate(Protocol* delegate) { set(delegate); }

    void set(Protocol* delegate)
    {
        delegate_ = delegate;
        alive_ = delegate != nullptr ? delegate->delegateLifetime() : std::weak_ptr<const void>();
    }
    Protocol* get() const { return alive_.expired() ? nullptr : delegate_; }
    Protocol* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Protocol* delegate_ = nullptr;
    std::weak_ptr<const void> alive_;
};
