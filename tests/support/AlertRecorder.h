#pragma once

#include "Market/DataProvider/EngineAlert.h"

#include <algorithm>
#include <vector>

// Stands in for the application's alert views in tests of the engine: keeps each alert the
// engine raised and each kind it withdrew, in order. `answer` taps an alert's button.
struct AlertRecorder : EngineAlertPresenter {
    void present(EngineAlert alert) override { raised.push_back(std::move(alert)); }
    void withdraw(EngineAlert::Kind kind) override { withdrawn.push_back(kind); }

    size_t count(EngineAlert::Kind kind) const
    {
        return size_t(std::ranges::count(raised, kind, &EngineAlert::kind));
    }
    static void answer(const EngineAlert& alert)
    {
        if (alert.closed)
            alert.closed();
    }

    std::vector<EngineAlert> raised;
    std::vector<EngineAlert::Kind> withdrawn;
};
