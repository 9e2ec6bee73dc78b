#pragma once

#include "Web/URLRequest.h"

#include <memory>
#include <string>
#include <vector>

// A page given to the view as bytes rather than fetched.
struct PageData {
    std::string bytes;
    std::string mimeType;
    std::string textEncodingName;
};

// One entry of the back-forward list: the request (its address is the base of a page given
// as bytes), and the bytes themselves for such a page.
struct WebHistoryItem {
    URLRequest request;
    std::shared_ptr<const PageData> data;
};

// The pages shown, in order, and which one is current. Showing a new page drops the pages
// ahead of the current one; going back or forward only moves the current mark.
class WebHistory {
public:
    // Entries kept; the oldest go first.
    static constexpr size_t kCapacity = 100;

    void push(WebHistoryItem item);
    void moveTo(int index);
    // The entry at an offset from the current one (-1 back, +1 forward), or null.
    const WebHistoryItem* itemAtOffset(int offset) const;
    const WebHistoryItem* currentItem() const { return itemAtOffset(0); }
    int currentIndex() const { return current_; }
    bool canGoBack() const { return itemAtOffset(-1) != nullptr; }
    bool canGoForward() const { return itemAtOffset(1) != nullptr; }
    size_t size() const { return items_.size(); }

private:
    std::vector<WebHistoryItem> items_;
    int current_ = -1;
};
