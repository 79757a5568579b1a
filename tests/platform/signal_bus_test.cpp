/*
 * Checks the order, reach and lifetime of signal delivery by letting handlers write short strings
 * into one shared journal, which the tests compare with the exact sequence they expect. The
 * fixture empties the journal and declares two signal types before each test, because the bus
 * reports any use of an undeclared type. Handlers are either methods of a component living in a
 * scene, whose subscriptions end with the component, or free lambdas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/debug_assert.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/signal_bus.h"

namespace soiree {
namespace {

struct Ping {
    int value = 0;
};
struct Pong {};
// Left out of SetUp on purpose, so that subscribing to it or firing it triggers the bus's report.
struct NeverDeclared {};

// Lives outside the fixture and so carries over from test to test unless SetUp clears it.
std::vector<std::string> journal;

class Listener : public Component {
public:
    explicit Listener(std::string name) : _name(std::move(name)) {}
    void OnPing(const Ping& ping) { journal.push_back(_name + ":" + std::to_string(ping.value)); }
    // Takes no argument, which covers the form of handler that ignores the signal's value.
    void OnPong() { journal.push_back(_name + ":pong"); }

private:
    std::string _name;
};

class SignalBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        bus.Declare<Ping>();
        bus.Declare<Pong>();
    }
    Listener& AddListener(const std::string& name) {
        return scene.CreateObject(name).AddComponent<Listener>(name);
    }

    Scene scene{"Bus"};
    // Declared after the scene, so it is destroyed first, while the listeners still exist.
    SignalBus bus;
};

TEST_F(SignalBusTest, DeliversSynchronouslyInSubscriptionOrderWithAndWithoutTheValue) {
    Listener& a = AddListener("a");
    Listener& b = AddListener("b");
    // Listener b subscribes first although a was created first, so the expected "b:7", "a:7" can
    // only come from subscription order.
    bus.Subscribe<Ping>(b, &Listener::OnPing);
    bus.Subscribe<Ping>(a, &Listener::OnPing);
    bus.Subscribe<Pong>(a, &Listener::OnPong);
    bus.Subscribe<Ping>([](const Ping& ping) { journal.push_back("free:" + std::to_string(ping.value)); });

    bus.Fire(Ping{7});
    EXPECT_EQ(journal, (std::vector<std::string>{"b:7", "a:7", "free:7"}));
    bus.Fire(Pong{});
    EXPECT_EQ(journal.back(), "a:pong");

    bus.Unsubscribe<Ping>(b, &Listener::OnPing);
    journal.clear();
    bus.Fire(Ping{8});
    EXPECT_EQ(journal, (std::vector<std::string>{"a:8", "free:8"}));
}

TEST_F(SignalBusTest, HandlersMayFireSubscribeAndUnsubscribeDuringDelivery) {
    Listener& late = AddListener("late");
    Listener& victim = AddListener("victim");
    bool subscribed = false;
    bus.Subscribe<Ping>([&](const Ping& ping) {
        journal.push_back("first:" + std::to_string(ping.value));
        // Only the value 1 enters this block. Without the check the nested Ping{2} would fire
        // again from inside itself without end.
        if (ping.value == 1) {
            bus.Fire(Ping{2});  // nested: delivered at once, inside this fire
            bus.Unsubscribe<Ping>(victim, &Listener::OnPing);
            if (!subscribed)
                bus.Subscribe<Ping>(late, &Listener::OnPing);
            subscribed = true;
        }
    });
    bus.Subscribe<Ping>(victim, &Listener::OnPing);

    bus.Fire(Ping{1});
    // The nested fire reached the victim before it left; the outer one no longer does, and the
    // handler added during delivery waits for the next fire.
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "first:2", "victim:2"}));

    journal.clear();
    // The value 3 skips the block above, so this shows just who is still subscribed: the victim is
    // gone and the late listener has joined.
    bus.Fire(Ping{3});
    EXPECT_EQ(journal, (std::vector<std::string>{"first:3", "late:3"}));
}

TEST_F(SignalBusTest, ADestroyedComponentsHandlersGoAway) {
    Listener& kept = AddListener("kept");
    Listener& gone = AddListener("gone");
    ASSERT_TRUE(scene.Load(nullptr).empty());
    bus.Subscribe<Ping>(gone, &Listener::OnPing);
    bus.Subscribe<Ping>(kept, &Listener::OnPing);
    scene.Destroy(gone.gameObject());
    // The journal is checked only after a frame has run on the destroyed object.
    scene.RunFrame(1.0f / 60.0f);

    bus.Fire(Ping{5});
    EXPECT_EQ(journal, (std::vector<std::string>{"kept:5"}));
}

TEST_F(SignalBusTest, UndeclaredTypesAndDoubleSubscriptionsAreReportedAtOnce) {
    Listener& listener = AddListener("l");
    std::vector<std::string> failures;
    // Collects the assert messages as text, so the test runs on past each failure and can count
    // them.
    ScopedAssertHandler handler([&](std::string_view message) { failures.emplace_back(message); });
    LogCapture log;

    bus.Subscribe<NeverDeclared>([](const NeverDeclared&) { journal.push_back("never"); });
    bus.Fire(NeverDeclared{});
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("subscribe of undeclared signal type"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find("NeverDeclared"), std::string::npos) << failures[0];
    EXPECT_NE(failures[1].find("fire of undeclared"), std::string::npos) << failures[1];
    // One error comes from the subscribe and one from the fire.
    EXPECT_EQ(log.Count(LogLevel::Error, "NeverDeclared"), 2);
    EXPECT_TRUE(journal.empty());

    bus.Subscribe<Ping>(listener, &Listener::OnPing);
    // The repeat adds a third failure to the two above, and the first subscription stays in force,
    // so one fire still writes one entry.
    bus.Subscribe<Ping>(listener, &Listener::OnPing);
    EXPECT_EQ(failures.size(), 3u);
    bus.Fire(Ping{1});
    EXPECT_EQ(journal, (std::vector<std::string>{"l:1"})) << "a handler is subscribed at most once";
}

}  // namespace
}  // namespace soiree
