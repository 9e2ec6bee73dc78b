/*
 * Tests the ordered list of receivers through which the engine hands out its answers. Recorder
 * gets its hooks by including the list of answer kinds and logs into a vector shared by the
 * receivers of a test, so the order of calls across them can be compared. The same list is
 * included again in kindCases to build a table of fire calls. An action set in onCall runs inside
 * a hook and lets a test change or destroy the list or its receivers in the middle of a fire.
 */
#include "Market/DataProvider/DataEngineObserver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// A hook that carries no pointer or no value is logged with null or 0, so whole calls can be
// compared with one equality.
struct Call {
    std::string receiver;
    std::string kind;
    const void* pointer = nullptr;
    int32_t value = 0;
    bool operator==(const Call&) const = default;
};

// Records every hook call in one shared log; an optional action runs inside every hook.
class Recorder : public DataEngineOberverInterface {
public:
    // The log is held by reference and has to outlive the recorder, so the tests declare it first.
    Recorder(std::string name, std::vector<Call>& log, bool view = false)
        : name_(std::move(name))
        , log_(log)
        , view_(view)
    {
    }

    bool isViewReceiver() const override { return view_; }
    bool hearsAnswers() const override { return hears; }
    std::function<void()> onCall;
    // Handed out through hearsAnswers at each question, so a test can switch it even while a fire
    // is going on.
    bool hears = true;

// There is one macro for each kind of hook, and DATA_ENGINE_ANSWER picks it by joining the kind to
// RECORD_. An entry for Minute of kind Int becomes RECORD_Int(Minute), which overrides
// responseMinute(int32_t) and logs "Minute" with the value.
#define RECORD_Int(name)                                                                           \
    void response##name(int32_t value) override                                                    \
    {                                                                                              \
        record(#name, nullptr, value);                                                             \
    }
#define RECORD_Ptr(name)                                                                           \
    void response##name(const void* pointer) override                                              \
    {                                                                                              \
        record(#name, pointer, 0);                                                                 \
    }
// A Nil hook takes a pointer just as a Ptr hook does. The difference lies in what must arrive, and
// the fire table below states it.
#define RECORD_Nil(name) RECORD_Ptr(name)
#define RECORD_None(name)                                                                          \
    void response##name() override                                                                 \
    {                                                                                              \
        record(#name, nullptr, 0);                                                                 \
    }
#define DATA_ENGINE_ANSWER(name, kind) RECORD_##kind(name)
#include "Market/DataProvider/DataEngineAnswerKinds.def"

private:
    void record(const char* kind, const void* pointer, int32_t value)
    {
        // The entry is written before the action runs, because the action may destroy this
        // receiver and its members with it.
        log_.push_back({name_, kind, pointer, value});
        // A copy, so that an action may destroy this receiver.
        if (const std::function<void()> action = onCall)
            action();
    }

    std::string name_;
    std::vector<Call>& log_;
    bool view_;
};

std::vector<std::string> receiverNames(const std::vector<Call>& log)
{
    std::vector<std::string> names;
    for (const Call& call : log)
        names.push_back(call.receiver);
    return names;
}

// A view goes in at the front and a screen at the end, and registering again moves the entry. So
// vA, vB, sC gives B, A, C, and a second vA after vA, vB gives A, B.
TEST(DataEngineObserver, OrdersViewsFirstNewestFirstAndListsEachReceiverOnce)
{
    struct Case {
        const char* what;
        std::vector<std::string> registrations;  // "vX" a view, "sX" a screen
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"views then a screen", {"vA", "vB", "sC"}, {"B", "A", "C"}},
        {"screens keep their order", {"sC", "sD", "vA"}, {"A", "C", "D"}},
        {"a view registering again moves to the front", {"vA", "vB", "vA"}, {"A", "B"}},
        {"a screen registering again moves to the end", {"sC", "sD", "sC"}, {"D", "C"}},
        {"the same view twice leaves one entry", {"vA", "vA"}, {"A"}},
    };
    for (const Case& c : cases) {
        // The receivers are declared after the log and the list, so they are destroyed first,
        // while both still exist.
        std::vector<Call> log;
        DataEngineObserver observer;
        std::map<std::string, std::unique_ptr<Recorder>> receivers;
        for (const std::string& registration : c.registrations) {
            // There is one recorder for each registration text, so a repeated "vA" attaches the
            // same object again and not a second one of the same name.
            auto& receiver = receivers[registration];
            if (!receiver)
                receiver =
                    std::make_unique<Recorder>(registration.substr(1), log, registration[0] == 'v');
            observer.attachObserver(receiver.get(), false);
        }
        observer.fireNoData();
        EXPECT_EQ(receiverNames(log), c.order) << c.what;
    }
}

TEST(DataEngineObserver, RemovingAndMovingToTheEnd)
{
    std::vector<Call> log;
    DataEngineObserver observer;
    Recorder a("A", log, true), b("B", log, true), c("C", log);
    // Attaching gives C, then A C, then B A C. Moving B to the end makes it A C B, and removing A
    // leaves C B.
    observer.attachObserver(&c);
    observer.attachObserver(&a);
    observer.attachObserver(&b);
    observer.movelost(&b);
    observer.deatchObserver(&a);
    observer.deatchObserver(&a);  // not listed: nothing happens
    observer.fireNoData();
    EXPECT_EQ(receiverNames(log), (std::vector<std::string>{"C", "B"}));
}

// One row per answer kind: the fire call with its argument, and what every receiver must hear.
struct KindCase {
    const char* kind;
    std::function<void(DataEngineObserver&, const void*)> fire;
    // The two flags state what must arrive, not what is handed in. With both false the receiver
    // must hear null and 0.
    bool passesPointer;
    bool passesValue;
};

const std::vector<KindCase>& kindCases()
{
#define FIRE_Int(name)                                                                             \
    {#name, [](DataEngineObserver& o, const void*) { o.fire##name(-7); }, false, true},
#define FIRE_Ptr(name)                                                                             \
    {#name, [](DataEngineObserver& o, const void* p) { o.fire##name(p); }, true, false},
// The pointer is handed in, yet the row expects null: for this kind the list must not pass it on.
#define FIRE_Nil(name)                                                                             \
    {#name, [](DataEngineObserver& o, const void* p) { o.fire##name(p); }, false, false},
#define FIRE_None(name)                                                                            \
    {#name, [](DataEngineObserver& o, const void*) { o.fire##name(); }, false, false},
#define DATA_ENGINE_ANSWER(name, kind) FIRE_##kind(name)
    static const std::vector<KindCase> cases = {
#include "Market/DataProvider/DataEngineAnswerKinds.def"
    };
    return cases;
}

// Each kind is fired once at a view and a screen. The screen is attached first, yet the view must
// be logged first.
TEST(DataEngineObserver, EveryFireReachesItsHookOnEveryReceiver)
{
    // Pins the number of answer kinds, so one lost from the list or added to it is noticed. Adding
    // a kind means changing this number too.
    ASSERT_EQ(kindCases().size(), 92u);
    std::vector<Call> log;
    DataEngineObserver observer;
    Recorder view("view", log, true), screen("screen", log);
    observer.attachObserver(&screen);
    observer.attachObserver(&view);
    // Only the address of this local is used, as a pointer that is not null and can be recognised
    // on arrival.
    const int record = 0;
    for (const KindCase& c : kindCases()) {
        log.clear();
        c.fire(observer, &record);
        const Call expected{
            "", c.kind, c.passesPointer ? &record : nullptr, c.passesValue ? -7 : 0};
        ASSERT_EQ(log.size(), 2u) << c.kind;
        EXPECT_EQ(log[0], (Call{"view", expected.kind, expected.pointer, expected.value}))
            << c.kind;
        EXPECT_EQ(log[1], (Call{"screen", expected.kind, expected.pointer, expected.value}))
            << c.kind;
    }
}

// Whether a receiver hears is asked at its turn: one made ready by an earlier receiver's hook
// hears that same answer.
TEST(DataEngineObserver, AReceiverThatDoesNotHearIsPassedOverUntilItDoes)
{
    std::vector<Call> log;
    DataEngineObserver observer;
    Recorder first("first", log), unready("unready", log);
    // Both are screens, so they hear in the order attached. The last part depends on this: the
    // hook of first must run before the turn of unready comes.
    observer.attachObserver(&first);
    observer.attachObserver(&unready);
    unready.hears = false;
    for (const KindCase& c : kindCases())
        c.fire(observer, nullptr);
    EXPECT_EQ(receiverNames(log), std::vector<std::string>(kindCases().size(), "first"));

    log.clear();
    first.onCall = [&] { unready.hears = true; };
    observer.fireOpenFundTrend(nullptr);
    EXPECT_EQ(receiverNames(log), (std::vector<std::string>{"first", "unready"}));
}

// Goes through the whole table, so each fire function is run once without a receiver.
TEST(DataEngineObserver, FiringAnEmptyListDoesNothing)
{
    DataEngineObserver observer;
    for (const KindCase& c : kindCases())
        c.fire(observer, nullptr);
    EXPECT_TRUE(observer.receivers().empty());
}

// The receivers registered when a fire begins hear it once each unless removed or destroyed
// before their turn; receivers added during the fire wait for the next one. Under
// AddressSanitizer a call to a destroyed receiver fails the run.
TEST(DataEngineObserver, ChangesDuringAFireNeitherRepeatNorSkipAReceiver)
{
    std::vector<Call> log;
    DataEngineObserver observer;
    auto first = std::make_unique<Recorder>("first", log, true);
    auto doomed = std::make_unique<Recorder>("doomed", log);
    auto removed = std::make_unique<Recorder>("removed", log);
    auto mover = std::make_unique<Recorder>("mover", log);
    auto last = std::make_unique<Recorder>("last", log);
    auto added = std::make_unique<Recorder>("added", log, true);
    auto self = std::make_unique<Recorder>("self", log);
    Recorder* selfRaw = self.get();

    // The list starts as first, doomed, self, removed, mover, last: the one view leads and the
    // screens follow as attached.
    for (Recorder* r : {first.get(), doomed.get(), selfRaw, removed.get(), mover.get(), last.get()})
        observer.attachObserver(r);

    // After this hook the list reads first, added, self, removed, last, mover, while the fire in
    // progress still follows the order it began with.
    first->onCall = [&] {
        observer.attachObserver(added.get());  // a new view at the front
        observer.attachObserver(first.get());  // moves itself again: not called twice
        doomed.reset();                        // destroyed before its turn
        mover->onCall = nullptr;
        observer.movelost(mover.get());  // moved behind "last": still called once
    };
    // Set through the raw pointer, while the hook destroys the object through self. selfRaw is
    // left dangling after the fire and must not be used again.
    selfRaw->onCall = [&] {
        observer.deatchObserver(removed.get());
        self.reset();  // destroys itself inside its own hook
    };

    // mover is heard before last although it now stands behind it, because turns follow the order
    // at the start. doomed and removed were gone before their turns, and added came too late.
    observer.fireMinute(1);
    EXPECT_EQ(receiverNames(log), (std::vector<std::string>{"first", "self", "mover", "last"}));

    // With the action cleared, the second fire shows the list just as the first one left it, now
    // with added in its place and mover at the end.
    first->onCall = nullptr;
    log.clear();
    observer.fireMinute(2);
    EXPECT_EQ(receiverNames(log), (std::vector<std::string>{"first", "added", "last", "mover"}));
}

// Takes both orders of destruction in one run: a receiver that goes before its list, and a list
// that goes before its receiver.
TEST(DataEngineObserver, ReceiversAndListMayEndInEitherOrder)
{
    std::vector<Call> log;
    auto observer = std::make_unique<DataEngineObserver>();
    auto early = std::make_unique<Recorder>("early", log);
    Recorder late("late", log);
    observer->attachObserver(early.get());
    observer->attachObserver(&late);

    early.reset();  // leaves the list by itself
    EXPECT_EQ(observer->receivers(), (std::vector<DataEngineOberverInterface*>{&late}));
    observer.reset();  // "late" outlives the list and must not touch it when it goes
}

TEST(DataEngineObserver, EndingTheListInsideAHookStopsTheFire)
{
    std::vector<Call> log;
    auto observer = std::make_unique<DataEngineObserver>();
    Recorder a("a", log), b("b", log);
    observer->attachObserver(&a);
    observer->attachObserver(&b);
    // The list is destroyed while its own fireNoData is still running. Once the hook returns, the
    // fire may not touch the list again or go on to b.
    a.onCall = [&] { observer.reset(); };
    observer->fireNoData();
    EXPECT_EQ(receiverNames(log), (std::vector<std::string>{"a"}));
}

TEST(DataEngineObserver, AReceiverBelongsToOneListAtATime)
{
    std::vector<Call> log;
    DataEngineObserver one, two;
    Recorder r("r", log);
    one.attachObserver(&r);
    // Attaching to a second list takes the receiver out of the first, with no call to
    // deatchObserver.
    two.attachObserver(&r);
    EXPECT_TRUE(one.receivers().empty());
    EXPECT_EQ(two.receivers().size(), 1u);
}

}  // namespace
