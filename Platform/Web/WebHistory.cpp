/*
 * Keeps the back-forward list as a vector and a current index, which is -1 while the list is
 * empty.
 */
#include "Web/WebHistory.h"

void WebHistory::push(WebHistoryItem item)
{
    // With five pages and current_ at 2, this keeps three and the new page becomes index 3. On an
    // empty list it resizes to 0.
    items_.resize(size_t(current_ + 1));
    items_.push_back(std::move(item));
    if (items_.size() > kCapacity)
        items_.erase(items_.begin());
    current_ = int(items_.size()) - 1;
}

void WebHistory::moveTo(int index)
{
    if (index >= 0 && index < int(items_.size()))
        current_ = index;
}

const WebHistoryItem* WebHistory::itemAtOffset(int offset) const
{
    const int index = current_ + offset;
    return current_ >= 0 && index >= 0 && index < int(items_.size()) ? &items_[size_t(index)]
                                                                     : nullptr;
}
