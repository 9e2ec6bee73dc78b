/*
 * Keeps one process-wide services pointer and passes the engine's idle-lock setting through it.
 */
#include "Market/DataProvider/EngineDeviceServices.h"

#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/StoredLists/SettingsState.h"

namespace {

// Returns a reference so that install can assign the slot, which starts null.
EngineDeviceServices*& installedServices()
{
    static EngineDeviceServices* services = nullptr;
    return services;
}

}  // namespace

void EngineDeviceServices::install(EngineDeviceServices* services)
{
    installedServices() = services;
    if (DataEngine::hasInstance())
        applyIdleLock(DataEngine::Instance());
}

EngineDeviceServices* EngineDeviceServices::installed()
{
    return installedServices();
}

void EngineDeviceServices::applyIdleLock(const DataEngine& engine)
{
    // After install(nullptr) nothing is called, so an earlier idle-timer state is not undone here.
    if (EngineDeviceServices* services = installed())
        services->setIdleTimerDisabled(engine.settings().isDisAutoLockScreen);
}
