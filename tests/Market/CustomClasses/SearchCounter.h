#pragma once

#include "Market/CustomClasses/ScreenId.h"
#include "Market/CustomClasses/DetachedNavigator.h"

#include <cstdint>
#include <optional>

// Counts the search screens opened; every other move of the screens is ignored.
class SearchCounter : public DetachedNavigator {
public:
    void switchCurView(int viewId, const std::optional<int32_t>&) override
    {
        searchesOpened += viewId == int(ScreenId::Keypad) ? 1 : 0;
    }
    int searchesOpened = 0;
};
