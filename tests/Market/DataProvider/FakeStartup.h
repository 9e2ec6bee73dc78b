#pragma once

#include "Market/DataProvider/StartupDelegate.h"

#include <vector>

// Stands in for the application while it starts up: notes each request for the start-up data.
class FakeStartup : public StartupDelegate {
public:
    bool starting = true;
    int32_t step = 3;
    std::vector<int32_t> resent;

    bool bInit() const override { return starting; }
    int32_t progFlag() const override { return step; }
    void setProgFlag(int32_t value) override { step = value; }
    void requestInitInfoAgain(int32_t progFlag) override { resent.push_back(progFlag); }
};
