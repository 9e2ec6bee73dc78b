#pragma once

// What the tests of the Level-2 panels share: a stock held with its static and dynamic records,
// and the texts a panel drew with the middles of their boxes.

#include "Market/CustomClasses/DrawnViewTest.h"
#include "Market/DataProvider/DataEngine.h"
#include "Market/DataProvider/SecurityStatic.h"
#include "Market/DataProvider/Stkdynamic.h"
#include "support/HeldSecurity.h"

#include <memory>
#include <string>
#include <vector>

class Level2PanelTest : public DrawnViewTest {
protected:
    static DataEngine& engine() { return DataEngine::Instance(); }

    // A stock of two decimals closing yesterday at 10.00.
    static void holdStock(int16_t unit = 100)
    {
        auto security = std::make_shared<SecurityStatic>();
        security->code = "SH600000";
        security->type = 1;
        security->median = 2;
        security->unit = unit;
        security->lastclose = 1000;
        HeldSecurity::holdStatic(engine(), security);
        auto quote = std::make_shared<Stkdynamic>();
        quote->lastclose = 1000;
        quote->newprice = 1010;
        HeldSecurity::holdQuote(engine(), quote);
    }

    struct Drawn {
        std::string text;
        double x, middle;
        Color colour;
        TextAlignment alignment;
        bool bold;
    };
    static std::vector<Drawn> drawnTexts(const RecordingContext& context)
    {
        std::vector<Drawn> drawn;
        for (const auto& text : context.operations(RecordingContext::Kind::Text)) {
            drawn.push_back({text.text, text.rect.x, text.rect.y + text.rect.height / 2, text.color,
                text.alignment, text.font.isBold()});
        }
        return drawn;
    }
    static const Drawn* find(const std::vector<Drawn>& drawn, const std::string& text)
    {
        for (const Drawn& d : drawn)
            if (d.text == text)
                return &d;
        return nullptr;
    }
};
