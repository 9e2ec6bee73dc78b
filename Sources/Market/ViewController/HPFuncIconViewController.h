#pragma once

#include "Market/CustomClasses/ViewBaseController.h"

#include <memory>
#include <string>
#include <vector>

class PolygonView;
class UIButton;

// The home function-button editor: a fixed grid of 14 function icons over a drawn bar holding
// the home buttons being edited. Dropping an icon on a slot puts its function there, or swaps
// two slots when the function is already in the bar; the edits become the engine's list only on
// "保存", and leaving the screen drops them.
class HPFuncIconViewController : public ViewBaseController {
public:
    HPFuncIconViewController();

    void loadSelfView() override;
    void removeSelfView() override;
    void saveAction(UIControl& sender) override;

    // Puts grid icon gridIndex into slot: its function, or a swap with the slot already holding
    // it. Out-of-range indexes change nothing.
    void showDragBtn(int slot, int gridIndex);
    // The slot a point of the editor's view falls on while dragging; -1 outside the bar's
    // extended rectangle.
    int calcCurPosIndex(Point point) const;

    const std::vector<int32_t>& slotTags() const { return bottomTagArray; }
    const std::vector<std::shared_ptr<UIButton>>& gridIcons() const { return gridIcons_; }
    const std::vector<std::shared_ptr<UIButton>>& slotButtons() const { return btnArray; }
    const PolygonView& bar() const { return *polygonV; }

private:
    void setDragItemsIconBtn();
    Rect getButtonFrameByIndex(int index) const;
    int getIndexByButtonTag(int tag) const;
    int checkBtnTagIsExist(int tag) const;
    void clearBottomRegion();
    void showBtnIconInBottomRegion();
    void resetSlots();
    void sendTouchDown(UIControl& sender);
    void sendAction(UIControl& sender);
    void sendTouchUp(UIControl& sender);
    void setBarHighlight(bool highlight);

    std::shared_ptr<PolygonView> polygonV;
    std::vector<std::string> bottomImgArray;
    std::vector<int32_t> bottomTagArray;
    std::vector<std::shared_ptr<UIButton>> btnArray;
    std::vector<std::shared_ptr<UIButton>> gridIcons_;
    int mCurSelIndex = -1;
    int mCurReplaceIdx = -1;
    bool barHighlighted_ = false;
};
