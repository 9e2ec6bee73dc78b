#pragma once

#include "Foundation/RunLoop.h"

#include <memory>

// The base of the delegate protocols of controls and views. A control keeps its delegate
// without owning it (WeakDelegate) and calls it only while the delegate still lives.
class UIDelegate {
public:
    virtual ~UIDelegate() = default;

    std::weak_ptr<const void> delegateLifetime() const { return lifetime_.weak(); }

private:
    LifetimeToken lifetime_;
};
