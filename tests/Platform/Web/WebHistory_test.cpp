#include "Web/WebHistory.h"

#include <gtest/gtest.h>

namespace {

WebHistoryItem page(const std::string& name)
{
    return {URLRequest{"http://h/" + name}, nullptr};
}

std::string currentName(const WebHistory& history)
{
    return history.currentItem() ? history.currentItem()->request.url.substr(9) : "(none)";
}

TEST(WebHistory, BackAndForwardMoveTheMarkAndANewPageDropsWhatWasAhead)
{
    WebHistory history;
    EXPECT_FALSE(history.canGoBack());
    EXPECT_EQ(currentName(history), "(none)");
    for (const char* name : {"a", "b", "c"})
        history.push(page(name));
    EXPECT_TRUE(history.canGoBack());
    EXPECT_FALSE(history.canGoForward());

    history.moveTo(history.currentIndex() - 2);
    EXPECT_EQ(currentName(history), "a");
    EXPECT_FALSE(history.canGoBack());
    EXPECT_EQ(history.itemAtOffset(1)->request.url, "http://h/b");

    history.push(page("d"));
    EXPECT_EQ(history.size(), 2u);
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(history.itemAtOffset(-1)->request.url, "http://h/a");

    history.moveTo(7);
    EXPECT_EQ(currentName(history), "d") << "an index outside the list changes nothing";
}

TEST(WebHistory, KeepsTheNewestEntriesOnly)
{
    WebHistory history;
    for (size_t i = 0; i < WebHistory::kCapacity + 5; ++i)
        history.push(page(std::to_string(i)));
    EXPECT_EQ(history.size(), WebHistory::kCapacity);
    EXPECT_EQ(currentName(history), std::to_string(WebHistory::kCapacity + 4));
    history.moveTo(0);
    EXPECT_EQ(currentName(history), "5");
}

}  // namespace
