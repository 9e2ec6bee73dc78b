#pragma once

#include "Market/CustomClasses/CustomToolBar.h"

#include <memory>
#include <string>

// The portrait form of the grouped tool bar: one group at a time. A switch button at the left
// end names the open group ("周期▲"); a tap on it only tells the delegate (as a group-button
// tap), whose group chooser then opens a group with expandToolBar.
class CustomToolBarPopMenu : public CustomToolBar {
public:
    CustomToolBarPopMenu(const Rect& frame, ViewBaseController* owner);

    void expandToolBar(int group, bool animated) override;
    // Shows the group's strip and hides the others.
    void expandShow(int group, bool animated);
    void setSwitchBtnTitle(const std::string& title);
    UIButton& switchButton() const { return *switchBtn; }

protected:
    GroupFrames groupFrames(
        int group, int count, double width, double height, bool pages) const override;
    void decorateContainer(LaidOutGroup& laid, double height) override;
    Rect itemFrame(int item, double height) const override;
    double itemCornerRadius(double height) const override;
    int itemsPerPage(double stripWidth) const override;
    void finishGroup(LaidOutGroup& laid) override;

private:
    void switchBtnAction();

    std::shared_ptr<UIButton> switchBtn;
};
