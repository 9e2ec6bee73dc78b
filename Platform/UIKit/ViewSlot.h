#pragma once

#include "UIKit/UIView.h"

#include <memory>

// Puts a view into a slot a parent keeps for one of its parts (a background, an accessory):
// the old view leaves the parent, the new one (if any) goes in at the index, or on top when
// the index is negative.
inline void replaceSlotView(
    UIView& parent, std::shared_ptr<UIView>& slot, std::shared_ptr<UIView> view, int index)
{
    if (slot != nullptr) {
        slot->removeFromSuperview();
    }
    slot = std::move(view);
    if (slot == nullptr) {
        return;
    }
    if (index < 0) {
        parent.addSubview(slot);
    } else {
        parent.insertSubview(slot, index);
    }
}
