// Threads sharing a budget never hold more than it between them; a part larger than the whole
// waits until it can be held alone.
#include "platform/shared_budget.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(SharedBudget, ThreadsTogetherHoldAtMostTheWholeAndALargePartHoldsItAlone) {
    struct Case {
        std::vector<std::size_t> parts; // one thread each
        std::size_t mostHeldTogether;   // the budget's total is 100
    };
    const Case cases[] = {
        {{30, 30, 30}, 90},         // all fit at once
        {{60, 60, 60, 60}, 60},     // one at a time
        {{40, 40, 40, 40, 40}, 80}, // two at a time
        {{500, 10, 500, 10}, 100},  // the large ones alone, at the whole budget
    };
    for (const Case& c : cases) {
        SharedBudget budget(100);
        std::atomic<std::size_t> mostSeen{0};
        std::vector<std::thread> threads;
        for (std::size_t part : c.parts)
            threads.emplace_back([&, part] {
                for (int round = 0; round < 20; ++round) {
                    SharedBudget::Share share(budget, part);
                    std::size_t now = budget.held();
                    std::size_t before = mostSeen.load();
                    while (now > before && !mostSeen.compare_exchange_weak(before, now)) {
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_LE(mostSeen.load(), 100u);
        EXPECT_LE(mostSeen.load(), c.mostHeldTogether);
        EXPECT_EQ(budget.held(), 0u) << "every share is given back";
    }
}

} // namespace
