#pragma once

#include "UIKit/UIDelegate.h"
#include "UIKit/UIScrollView.h"

#include <memory>

// Told by a content view when its frame has grown after loading.
class ScrollViewSizeInterface : public UIDelegate {
public:
    virtual void onReSize(const Rect& frame) = 0;
};

// A content view that reports its size to the container it was put in.
class ScrollViewSizeReporter {
public:
    virtual ~ScrollViewSizeReporter() = default;
    virtual void attachSizeOperation(ScrollViewSizeInterface* container) = 0;
};

// A scroll container for one tall content view whose height is known only once it has loaded:
// the content size follows what the view reports. A tap on the status bar scrolls it to the top.
class ScrollView : public UIScrollView, public ScrollViewSizeInterface {
public:
    explicit ScrollView(const Rect& frame);

    // The view becomes the content: the content size is its frame's, and a view that reports
    // its size is told to report it here.
    void addView(const std::shared_ptr<UIView>& view);
    void onReSize(const Rect& frame) override;
};
