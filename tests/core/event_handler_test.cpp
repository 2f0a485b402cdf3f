// Event handlers: small and large callables through copies, moves and assignments (each copy
// called and destroyed once), empty handlers, and callables that keep state between calls.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/event.h"
#include "core/event_handler.h"

namespace {

// Counts its live copies and adds its step to a total when called.
struct CountedAdder {
    int* live;
    int* total;
    int step;

    CountedAdder(int* liveCount, int* sum, int by) : live(liveCount), total(sum), step(by) {
        ++*live;
    }
    CountedAdder(const CountedAdder& other)
        : live(other.live), total(other.total), step(other.step) {
        ++*live;
    }
    CountedAdder(CountedAdder&& other) noexcept : CountedAdder(other) {}
    CountedAdder& operator=(const CountedAdder&) = delete;
    ~CountedAdder() { --*live; }
    void operator()(int times) const { *total += step * times; }
};

// The same with a payload too large to live inside a handler.
struct LargeCountedAdder : CountedAdder {
    using CountedAdder::CountedAdder;
    std::array<char, 64> payload{};
};

template <class Adder>
class EventHandlerCopyTest : public ::testing::Test {};
using AdderKinds = ::testing::Types<CountedAdder, LargeCountedAdder>;
TYPED_TEST_SUITE(EventHandlerCopyTest, AdderKinds);

TYPED_TEST(EventHandlerCopyTest, CopiesMovesAndAssignmentsCallAndFreeEachCallableOnce) {
    int live = 0;
    int total = 0;
    {
        platform::EventHandler<int> handler{TypeParam(&live, &total, 1)};
        EXPECT_EQ(live, 1);
        handler(2);
        EXPECT_EQ(total, 2);

        platform::EventHandler<int> copy = handler;
        EXPECT_EQ(live, 2);
        copy(3);
        EXPECT_EQ(total, 5);

        platform::EventHandler<int> moved = std::move(copy);
        EXPECT_FALSE(copy);  // NOLINT: a moved-from handler is empty
        EXPECT_EQ(live, 2);
        moved(1);
        EXPECT_EQ(total, 6);

        platform::EventHandler<int> other{TypeParam(&live, &total, 100)};
        EXPECT_EQ(live, 3);
        other = handler;  // the old callable goes
        EXPECT_EQ(live, 3);
        other(1);
        EXPECT_EQ(total, 7);
        other = std::move(moved);
        EXPECT_EQ(live, 2);
        other = other;  // NOLINT: assignment to itself keeps the callable
        other(1);
        EXPECT_EQ(total, 8);
        other = nullptr;
        EXPECT_FALSE(other);
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
}

TEST(EventHandlerTest, EmptyCallablesMakeEmptyHandlersThatARaiseSkips) {
    void (*noFunction)(int) = nullptr;
    const std::vector<platform::EventHandler<int>> empties{platform::EventHandler<int>{}, nullptr,
                                                           std::function<void(int)>{}, noFunction};
    for (const auto& handler : empties) {
        EXPECT_FALSE(handler);
    }

    platform::Event<int> event;
    int seen = 0;
    event.Subscribe(std::function<void(int)>{});
    event.Subscribe([&seen](int v) { seen += v; });
    event.Raise(4);
    EXPECT_EQ(seen, 4);
}

TEST(EventHandlerTest, ACallableKeepsItsStateBetweenCallsAndArgumentsReachIt) {
    std::vector<std::string> heard;
    platform::EventHandler<std::string&> handler{[&heard, count = 0](std::string& text) mutable {
        heard.push_back(text + std::to_string(++count));
        text = "answered";
    }};
    std::string text = "call";
    handler(text);
    EXPECT_EQ(text, "answered");
    handler(text);
    EXPECT_EQ(heard, (std::vector<std::string>{"call1", "answered2"}));
}

TEST(EventHandlerTest, ALongListOfSubscriptionsKeepsItsOrderThroughGrowth) {
    platform::Event<> event;
    std::vector<int> seen;
    std::vector<platform::EventToken> tokens;
    constexpr int kHandlers = 3000;  // past the doubling into growth by a quarter
    for (int i = 0; i < kHandlers; ++i) {
        tokens.push_back(event.Subscribe([&seen, i] { seen.push_back(i); }));
    }
    for (int i = 0; i < kHandlers; i += 2) {
        event.Unsubscribe(tokens[i]);
    }
    event.Raise();
    ASSERT_EQ(seen.size(), static_cast<std::size_t>(kHandlers / 2));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        ASSERT_EQ(seen[i], static_cast<int>(2 * i + 1));
    }
}

}  // namespace
