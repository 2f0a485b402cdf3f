// Events: subscription order, unsubscribe, changes during a raise, scoped connections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/event.h"

namespace {

// Exercises events through what their handlers append to a vector or count, so that both the live
// subscriptions and their order show. Some tests end subscriptions by token, others through
// Connection objects that own them. Two of them change the subscriptions while a raise is running,
// where the order of calls and the lifetime of captured values matter most.
TEST(EventTest, HandlersRunInSubscriptionOrderUntilUnsubscribed) {
    platform::Event<int> event;
    std::vector<int> seen;
    event.Subscribe([&](int v) { seen.push_back(v); });
    const auto second = event.Subscribe([&](int v) { seen.push_back(v * 10); });
    event.Raise(1);
    event.Unsubscribe(second);
    event.Raise(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
    platform::Event<> event;
    std::vector<char> seen;
    platform::EventToken late;
    platform::EventToken second;
    // The first raise still calls b, though a has just ended it, and does not reach c, which was
    // added during that raise. The token in late lets the test end c before the second raise.
    event.Subscribe([&] {
        seen.push_back('a');
        event.Unsubscribe(second);
        late = event.Subscribe([&] { seen.push_back('c'); });
    });
    second = event.Subscribe([&] { seen.push_back('b'); });
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a', 'b'}));
    seen.clear();
    event.Unsubscribe(late);
    event.Raise();
    EXPECT_EQ(seen, (std::vector<char>{'a'}));
}

TEST(EventTest, EndingManySubscriptionsInAnyOrderKeepsTheRestInOrder) {
    platform::Event<> event;
    std::vector<int> seen;
    std::vector<platform::EventToken> tokens;
    for (int i = 0; i < 40; ++i) {
        tokens.push_back(event.Subscribe([&seen, i] { seen.push_back(i); }));
    }
    std::vector<int> expected;
    for (int i = 0; i < 40; ++i) {
        // Ends 0, 3, 6 and so on up to 30, and everything from 31 on. That leaves 20 of the 40,
        // with gaps inside the list as well as a cut tail.
        if (i % 3 == 0 || i > 30) {
            event.Unsubscribe(tokens[i]);
        } else {
            expected.push_back(i);
        }
    }
    event.Unsubscribe(tokens[0]);  // twice: nothing more happens
    EXPECT_EQ(event.SubscriberCount(), expected.size());
    event.Raise();
    EXPECT_EQ(seen, expected);
    for (const auto token : tokens) {
        event.Unsubscribe(token);
    }
    EXPECT_FALSE(event.HasSubscribers());
    event.Subscribe([&seen] { seen.push_back(100); });
    seen.clear();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<int>{100}));
}

TEST(EventTest, ConnectionEndsItsSubscriptionAndOutlivesTheEvent) {
    auto event = std::make_unique<platform::Event<>>();
    int calls = 0;
    {
        platform::Connection connection = event->Connect([&] { ++calls; });
        event->Raise();
    }
    event->Raise();
    EXPECT_EQ(calls, 1);
    platform::Connection dangling = event->Connect([&] { ++calls; });
    event.reset();
    dangling.Disconnect();  // the event is gone: nothing to do, nothing breaks
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, ConnectionsMoveTheirSubscriptionAndAHandlerMayEndItsOwn) {
    platform::Event<> event;
    std::vector<std::string> seen;
    platform::Connection first = event.Connect([&] { seen.push_back("first"); });
    platform::Connection moved = std::move(first);
    first.Disconnect();  // moved from: ends nothing
    platform::Connection replaced = event.Connect([&] { seen.push_back("replaced"); });
    replaced = event.Connect([&] { seen.push_back("second"); });  // ends the one it held
    // Declared before its handler exists, because the handler captures it by reference and
    // disconnects through it.
    platform::Connection self;
    auto name = std::make_shared<std::string>("self");
    self = event.Connect([&self, &seen, name] {
        self.Disconnect();  // while its handler runs: what it captured stays until it returns
        seen.push_back(*name);
    });
    // Leaves the handler's captured copy as the only owner of the string. If Disconnect destroyed
    // the handler at once, the push_back after it would read a freed string.
    name.reset();
    event.Raise();
    event.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "self", "first", "second"}));
    EXPECT_EQ(event.SubscriberCount(), 2u);
}

// The error leaves Raise at once instead of waiting for the remaining handlers, so the second
// handler's counter stays at 0.
TEST(EventTest, HandlerErrorEndsTheRaise) {
    platform::Event<> event;
    int later = 0;
    event.Subscribe([] { throw std::runtime_error("stop"); });
    event.Subscribe([&] { ++later; });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    EXPECT_EQ(later, 0);
}

}  // namespace
