#pragma once

class DataEngine;

// What the engine needs of the device beyond drawing: the idle lock and the network activity
// indicator. The engine shows nothing itself; the application installs the implementation.
class EngineDeviceServices {
public:
    virtual ~EngineDeviceServices() = default;
    virtual void setIdleTimerDisabled(bool disabled) = 0;
    virtual bool isNetworkActivityShown() const = 0;
    virtual void setNetworkActivityShown(bool shown) = 0;

    // One for the whole process, not owned: the engine applies its idle-lock setting while it is
    // built, before anyone could hand it services. Installing applies that setting of a running
    // engine. Without services the device is left alone.
    static void install(EngineDeviceServices* services);
    static EngineDeviceServices* installed();
    // The device's idle lock follows the engine's auto-lock setting.
    static void applyIdleLock(const DataEngine& engine);
};
