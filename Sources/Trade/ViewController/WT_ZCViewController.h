#pragma once

#include "Trade/ViewController/WTViewBaseController.h"

#include <memory>

class UIButton;
class UILabel;
class WTListViewBase;

// The assets screen ("资产"): margin, available funds and current equity, a "详细查询" button
// and the assets list. The figures stay empty and the button does nothing: the system trades
// nothing.
class WT_ZCViewController : public WTViewBaseController {
public:
    void loadSelfView() override;
    void viewWillAppear(bool animated) override;

    const std::shared_ptr<WTListViewBase>& listView() const { return listView_; }
    const std::shared_ptr<UIButton>& btnQueryDetail() const { return btnQueryDetail_; }
    const std::shared_ptr<UILabel>& labelBZJ() const { return labelBZJ_; }
    const std::shared_ptr<UILabel>& labelKY() const { return labelKY_; }
    const std::shared_ptr<UILabel>& labelDQQQ() const { return labelDQQQ_; }

private:
    void detailQueryAction(UIControl&) {}

    std::shared_ptr<WTListViewBase> listView_;
    std::shared_ptr<UIButton> btnQueryDetail_;
    std::shared_ptr<UILabel> labelDQQQ_;
    std::shared_ptr<UILabel> labelKY_;
    std::shared_ptr<UILabel> labelBZJ_;
};
