#pragma once

#include <cstdint>

// What the screen manager may tell a screen before it opens it: at most one configuration
// number, through the setter the screen id calls for. A screen overrides the setters it knows;
// the others do nothing.
class ScreenConfiguration {
public:
    virtual ~ScreenConfiguration() = default;

    virtual void setListType(int32_t) {}
    virtual void setMenuType(int32_t) {}
    virtual void setResetStatusType(int32_t) {}
    virtual void setNType(int32_t) {}
    virtual void setViewType(int32_t) {}
    virtual void setSettingType(int32_t) {}
    // A list screen already on the stack shows its list again from the state it was reset to.
    virtual void loadViewDataStatus() {}
};
