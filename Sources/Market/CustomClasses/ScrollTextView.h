#pragma once

#include "Foundation/RunLoop.h"
#include "Market/CustomClasses/ScrollMessageList.h"
#include "Market/CustomClasses/ViewBase.h"
#include "UIKit/UIColor.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class UIImageView;
class UILabel;

// How each message enters and leaves the ticker's window.
enum class ScrollKind { FromRight = 0, Up = 1, Down = 2, Fade = 3 };

// The one-line message ticker: the server's scrolling messages, one at a time, each sliding or
// fading in and out of a clipping window, the next following every 9, 11 or 13 seconds without
// end. The list arrives as a document the engine keeps (scrolldata) and announces.
//
// A switch timer (repeating) shows the next message; each entering animation schedules its
// leaving one on a one-shot delay. Both are bound to the view's lifetime, so none reaches a
// destroyed ticker.
class ScrollTextView : public ViewBase {
public:
    ScrollTextView(const Rect& frame, ViewBaseController* controller);
    ~ScrollTextView() override;

    // Places the label in its window; draws nothing itself.
    void drawRect(const Rect& rect) override;
    // Its drawing puts the label back in its window at the start.
    bool drawingChangesState() const override { return true; }

    // The engine announces the scrolling messages: read the document it holds and show the
    // messages from the first (a list without messages stops the ticker).
    void responseScrollWML(const void*) override;
    // Reads a document into the lists (a malformed one logs and keeps what was read).
    void parseXMLData(std::span<const uint8_t> document);
    // Shows the lists read: from the first message, with a fresh switch timer.
    void setDataInfo();
    // "0".."3" and "0".."2"; any other text keeps the kind or pace there was.
    void setScrollType(const std::string& type);
    void setScrollSpeed(const std::string& pace);
    // One switch: the next message enters.
    void showDataInfo();
    // A hexadecimal RGB text ("FF0000", "0xff0000"); black (logged) when it is none.
    static UIColor getColorByColorVal(const std::string& text);

    // Restarts the switch timer when there are messages.
    void reset() override;
    // A slide in from the left, which no scroll kind selects; the label leaves to the right
    // when the kind's slides leave.
    void scrollToRightIn();
    void setViewUpdate(bool running) { bViewUpdate = running; }
    void setScrollTextViewColor(const UIColor& color);

    bool isRunning() const { return bViewUpdate; }
    ScrollKind scrollKind() const { return nType; }
    int switchSeconds() const { return nSwitchSpeed; }
    // Slide length in eighths (from the right) or tenths (up, down) of a second.
    int scrollSpeed() const { return nScrollSpeed; }
    const ScrollMessageList& messages() const { return list_; }
    const UILabel& label() const { return *scrollLabel; }

protected:
    // Each message in its "c" colour, or all black.
    bool bShowColorText = true;
    std::shared_ptr<UILabel> scrollLabel;
    std::shared_ptr<UIImageView> imgView;

private:
    struct Slide;
    static const Slide& slideFor(ScrollKind kind);

    void restartSwitchTimer();
    void enter();
    void slideIn(const Slide& slide);
    void slideOut(const Slide& slide);
    void fadeIn();
    void fadeLabel(double alpha);
    // Seconds after an entrance at which the leaving animation starts.
    double leaveAfter(const int (&leadBySwitch)[3]) const;
    void setLabelPosition(const Slide& slide, double position);
    double labelExtent(const Slide& slide) const;
    void moveLabel(const Slide& slide, double from, double to);

    int sel = 0;
    TimerRef timer;
    ScrollKind nType = ScrollKind::FromRight;
    int nSwitchSpeed = 0;
    int nScrollSpeed = 0;
    bool bViewUpdate = true;
    std::shared_ptr<UIView> boundsView;
    ScrollMessageList list_;
};
