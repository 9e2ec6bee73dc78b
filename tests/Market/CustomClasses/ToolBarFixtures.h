#pragma once

// The groups the chart screens give their tool bars, and a delegate that writes down the taps.

#include "Market/CustomClasses/CustomToolBar.h"
#include "UIKit/UIButton.h"

#include <string>
#include <vector>

inline std::vector<CustomToolBarGroup> chartToolBarGroups()
{
    return {
        {"周期", 0, 10, {"1分", "5分", "15分", "30分", "60分", "日线", "周线", "月线"}, 5},
        {"指标", 50, 50, {"VOL", "MACD", "KDJ", "RSI", "BIAS", "CCI", "W&R", "BOLL", "DMA"}, 0},
        {"决策", 100, 100, {"DDX", "DDY", "DDZ"}, -1},
    };
}

// Clears the bar and gives it the groups in the owners' calling order.
inline void describeGroups(CustomToolBar& bar, const std::vector<CustomToolBarGroup>& groups)
{
    bar.clearData();
    bar.clearViews();
    std::vector<int> beginTags;
    for (size_t g = 0; g < groups.size(); ++g) {
        bar.addDicObject(groups[g], int(g));
        beginTags.push_back(groups[g].itemBeginTag);
    }
    bar.addBeginTagObjectsFromArray(beginTags);
    bar.setNeedsDisplay();
}

class ToolBarTaps : public CustomToolBarOperation {
public:
    struct ItemTap {
        int tag;
        int beginTag;
        bool operator==(const ItemTap&) const = default;
    };
    void customToolBarItemClick(CustomToolBar*, UIButton* sender, int beginTag) override
    {
        items.push_back({sender->tag(), beginTag});
    }
    void groupBtnClick(CustomToolBar*, UIButton* sender) override
    {
        groupButtons.push_back(sender->tag());
    }

    std::vector<ItemTap> items;
    std::vector<int> groupButtons;
};
