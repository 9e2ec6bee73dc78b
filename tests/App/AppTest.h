#pragma once

#include "App/ApplicationUnderTest.h"
#include "Market/DataProvider/OfflineEngineTest.h"

#include <memory>
#include <vector>

// The application over an offline engine on the manual clock: what the start-up sends stays in
// the engine's queue.
class AppTest : public OfflineEngineTest {
protected:
    void SetUp() override
    {
        OfflineEngineTest::SetUp();
        app = std::make_unique<ApplicationUnderTest>();
        delegate = &app->delegate();
    }
    void TearDown() override
    {
        app.reset();
        OfflineEngineTest::TearDown();
    }

    static void launch() { UIApplication::sharedApplication().finishLaunching(); }
    static void becomeActive() { UIApplication::sharedApplication().becomeActive(); }

    // The message types of the packets in each queued block, in order.
    std::vector<std::vector<int>> queuedTypes() const
    {
        std::vector<std::vector<int>> blocks;
        for (const Bytes& block : queued()) {
            std::vector<int> types;
            for (size_t at = 0; at + 7 <= block.size(); at += 7 + size_t(block[at + 5] | block[at + 6] << 8))
                types.push_back(block[at + 1] | block[at + 2] << 8);
            blocks.push_back(types);
        }
        return blocks;
    }

    std::unique_ptr<ApplicationUnderTest> app;
    Orv_IphoneAppDelegate* delegate = nullptr;
};
