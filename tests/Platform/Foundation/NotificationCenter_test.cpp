/*
 * Checks who hears a posted notification, in what order and on which thread. The tests work on the
 * process-wide default center, where an observer is known only by its address and a handler may be
 * limited to one sender. Most handlers append a label to a shared list, so one comparison shows
 * both who was called and the order. The later tests change the registrations while a post or a
 * removal is under way, and the last one posts from a second thread.
 */
#include "Foundation/NotificationCenter.h"

#include "support/MainLoopTest.h"

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

class NotificationCenterTest : public MainLoopTest {
protected:
    NotificationCenter& center = NotificationCenter::defaultCenter();
    std::vector<std::string> heard;

    // Makes a handler that adds the label to heard. It captures the fixture by pointer, so it may
    // only be called while the test is alive.
    NotificationCenter::Handler record(const std::string& who)
    {
        return [this, who](const Notification&) { heard.push_back(who); };
    }
};

TEST_F(NotificationCenterTest, ObserversHearInTheOrderTheyWereAdded)
{
    // The integers serve only as distinct addresses. b is registered before a, so an order taken
    // from names or addresses is unlikely to pass.
    int a = 0, b = 0, c = 0;
    center.addObserver(&b, "Changed", record("b"));
    center.addObserver(&a, "Changed", record("a"));
    center.addObserver(&c, "Other", record("c"));
    center.addObserver(&c, "Changed", record("c"));
    center.post("Changed");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "c"}));
}

TEST_F(NotificationCenterTest, DeliversNameSenderAndUserInfo)
{
    int observer = 0, sender = 0;
    Notification received;
    center.addObserver(&observer, "Quote", [&](const Notification& n) { received = n; });
    PlistValue info;
    info.set("code", "600000");
    center.post("Quote", &sender, info);
    EXPECT_EQ(received.name, "Quote");
    EXPECT_EQ(received.object, &sender);
    EXPECT_EQ(received.userInfo["code"].stringValue(), "600000");
}

TEST_F(NotificationCenterTest, SenderFilterHearsOnlyThatSender)
{
    int observer = 0, one = 0, two = 0;
    // One observer holds two registrations for the same name. Posts from two and from no sender
    // reach only the unfiltered one; the post from one reaches both, in the order they were added.
    center.addObserver(&observer, "Changed", record("from one"), &one);
    center.addObserver(&observer, "Changed", record("from anyone"));
    center.post("Changed", &two);
    center.post("Changed");
    center.post("Changed", &one);
    EXPECT_EQ(
        heard, (std::vector<std::string>{"from anyone", "from anyone", "from one", "from anyone"}));
}

TEST_F(NotificationCenterTest, RemovedObserversHearNothing)
{
    int a = 0, b = 0;
    center.addObserver(&a, "One", record("a one"));
    center.addObserver(&a, "Two", record("a two"));
    center.addObserver(&b, "One", record("b one"));
    // Removing by name leaves the observer's "Two" in place, so the next post of it is still
    // heard. Removal without a name then takes what is left.
    center.removeObserver(&a, "One");
    center.post("One");
    center.post("Two");
    center.removeObserver(&a);
    center.post("Two");
    EXPECT_EQ(heard, (std::vector<std::string>{"b one", "a two"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringDeliveryIsNotCalled)
{
    int first = 0, second = 0, third = 0;
    center.addObserver(&first, "Changed", [&](const Notification&) {
        heard.push_back("first");
        // The post is still running here: second must be skipped although it was registered when
        // the post began, and first is removed while its own handler executes. The first post
        // gives first and third, the second only third.
        center.removeObserver(&second);
        center.removeObserver(&first);
    });
    center.addObserver(&second, "Changed", record("second"));
    center.addObserver(&third, "Changed", record("third"));
    center.post("Changed");
    center.post("Changed");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringDeliveryHearsTheNextPost)
{
    int first = 0, late = 0;
    center.addObserver(&first, "Changed", [&](const Notification&) {
        heard.push_back("first");
        center.removeObserver(&first);
        // Registered in the middle of the first post, late must wait for the second one, by which
        // time first is gone.
        center.addObserver(&late, "Changed", record("late"));
    });
    center.post("Changed");
    center.post("Changed");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "late"}));
}

// An observer that unregisters itself when it goes may be kept alive by its own handler:
// removing the handler then releases the observer, which removes again.
TEST_F(NotificationCenterTest, ReleasingAHandlerMayRemoveObservers)
{
    struct Subscriber {
        ~Subscriber() { NotificationCenter::defaultCenter().removeObserver(this); }
    };
    for (const bool byReset : {false, true}) {
        auto subscriber = std::make_shared<Subscriber>();
        const void* key = subscriber.get();
        center.addObserver(key, "Changed", [subscriber](const Notification&) {});
        // The handler's captured copy is now the only owner, so dropping the handler runs the
        // destructor, which calls removeObserver from inside the removal or reset below. The key
        // is used only as an address.
        subscriber.reset();
        if (byReset)
            center.reset();
        else
            center.removeObserver(key, "Changed");
    }
    int observer = 0;
    center.addObserver(&observer, "Changed", record("still works"));
    center.post("Changed");
    EXPECT_EQ(heard, std::vector<std::string>{"still works"});
}

TEST_F(NotificationCenterTest, PostFromAnotherThreadArrivesThroughTheRunLoop)
{
    int observer = 0;
    std::thread::id deliveredOn;
    center.addObserver(&observer, "Connected", [&](const Notification& n) {
        deliveredOn = std::this_thread::get_id();
        heard.push_back(n.userInfo["host"].stringValue());
    });
    std::thread network([&] {
        PlistValue info;
        info.set("host", "127.0.0.1");
        center.post("Connected", nullptr, info);
    });
    // Joining first means the post has returned, so an empty list proves that delivery was put off
    // and not merely that the thread was slow.
    network.join();
    EXPECT_TRUE(heard.empty());
    // Delivery happens here, on the test's own thread, so the handler can write to heard without a
    // lock.
    loop().runPending();
    EXPECT_EQ(heard, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
}

}  // namespace
