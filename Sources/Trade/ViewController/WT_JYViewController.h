#pragma once

#include "Trade/View/RadioBox.h"
#include "Trade/ViewController/WTViewBaseController.h"
#include "UIKit/UITextFieldDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>

class CheckButton;
class CustomSwitchCtrl;
class MiniCtrlerView;
class UIButton;
class UILabel;
class UIScrollView;
class UITextField;

// The order-entry screen ("交易"): contract, buy or sell, hedge, open / close / close today,
// price and volume steppers, and the best ask and bid. The system trades nothing: the contract
// name and the two prices are placeholders and the order, fill and price buttons do nothing.
// The form keeps what was entered for the whole run.
class WT_JYViewController : public WTViewBaseController,
                            public customRadioBoxOperation,
                            public UITextFieldDelegate {
public:
    // The order kinds, which are also the radio items' indexes.
    enum OrderKind : int32_t { kOpen = 0, kClose = 1, kCloseToday = 2 };
    enum FieldTag { kContractTag = 10, kPriceTag = 11, kVolumeTag = 12 };
    enum ButtonTag { kHedgeTag = 1, kFillTag = 2, kOrderTag = 3, kSellOneTag = 4, kBuyOneTag = 5 };

    void setViewType(int32_t kind) override { viewType_ = kind; }
    const std::optional<int32_t>& viewType() const { return viewType_; }

    void loadSelfView() override;
    void viewWillAppear(bool animated) override;
    void removeSelfView() override;
    void showCloseKeyBoard(const Notification&) override;
    void hideCloseKeyBoard(const Notification&) override;

    // The caption of the quantity line follows the order kind.
    void changeStausByViewType(int32_t kind);

    void btnClick(RadioBox& group, UIButton& sender) override;
    bool textFieldShouldChangeCharactersInRange(
        UITextField& field, NSRange range, const std::string& text) override;
    bool textFieldShouldReturn(UITextField& field) override;

    UIScrollView& form() const { return *form_; }
    UITextField& txtHY() const { return *txtHY_; }
    UILabel& labelHYName() const { return *labelHYName_; }
    CustomSwitchCtrl& cswitchBuySell() const { return *cswitchBuySell_; }
    CheckButton& checkBtnBZ() const { return *checkBtnBZ_; }
    RadioBox& radioBoxType() const { return *radioBoxType_; }
    MiniCtrlerView& minCtrlPrice() const { return *minCtrlPrice_; }
    MiniCtrlerView& minCtrlVolume() const { return *minCtrlVolume_; }
    UILabel& labelType() const { return *labelType_; }
    UIButton& btnOrders() const { return *btnOrders_; }

private:
    void btnAction(UIControl& sender);
    std::shared_ptr<MiniCtrlerView> makeStepper(const Rect& frame, int fieldTag);
    std::shared_ptr<UIButton> makeFormButton(const Rect& frame, const std::string& title, int tag);

    std::optional<int32_t> viewType_;
    // Where the form stood before the keyboard came up.
    std::optional<Rect> frameBeforeKeyboard_;
    std::shared_ptr<UIScrollView> form_;
    std::shared_ptr<UITextField> txtHY_;
    std::shared_ptr<UILabel> labelHYName_;
    std::shared_ptr<CustomSwitchCtrl> cswitchBuySell_;
    std::shared_ptr<CheckButton> checkBtnBZ_;
    std::shared_ptr<RadioBox> radioBoxType_;
    std::shared_ptr<MiniCtrlerView> minCtrlPrice_;
    std::shared_ptr<MiniCtrlerView> minCtrlVolume_;
    std::shared_ptr<UILabel> labelType_;
    std::shared_ptr<UIButton> btnFillMiniCtrler_;
    std::shared_ptr<UIButton> btnOrders_;
    std::shared_ptr<UIButton> btnSellOne_;
    std::shared_ptr<UIButton> btnBuyOne_;
};
