#pragma once

#include "UIKit/UIAlertViewDelegate.h"

#include <memory>

class UIAlertView;
class ViewBase;

// The real-time commentary pop-up that the chart views and the quote grid carry. While the
// view's screen is shown and the user takes commentary, each tick of the sixth refresh timer
// asks for the newest item of the Shanghai index; an item no view has shown yet pops up once,
// over the one shown before, and its "更多" opens the commentary list. The view owns it: when
// the view goes, an alert still shown closes without reaching anyone.
class CommentaryPopUp : public UIAlertViewDelegate {
public:
    explicit CommentaryPopUp(const ViewBase& view)
        : view_(view)
    {
    }
    ~CommentaryPopUp() override;
    CommentaryPopUp(const CommentaryPopUp&) = delete;
    CommentaryPopUp& operator=(const CommentaryPopUp&) = delete;

    // The view's timer answer: asks for the newest item on a tick of the sixth timer.
    void requestOnTick(const void* tick);
    // The view's answer to a commentary item.
    void showNewest();
    void alertViewClickedButtonAtIndex(UIAlertView& alertView, int buttonIndex) override;

    // The alert now or last shown, null until the first.
    const std::shared_ptr<UIAlertView>& alert() const { return alert_; }

private:
    bool isShown() const;
    void closeQuietly();
    void openCommentaryList();

    const ViewBase& view_;
    std::shared_ptr<UIAlertView> alert_;
};
