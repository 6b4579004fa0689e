// The ordered read-ahead with several reader threads: results in request order whichever reader
// finishes first, never more in hand than allowed, out-of-turn requests read by the caller, a
// reader's exception handed to whoever takes that result, and a clean end while readers are busy.
#include "platform/ordered_read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Counts what the readers do, so that a test can see how many read at once and how far ahead.
struct ReadLog {
    std::atomic<int> started{0};
    std::atomic<int> busy{0};
    std::atomic<int> mostBusy{0};
    std::atomic<int> taken{0};
    std::atomic<int> mostAhead{0}; // started and not yet taken, at its highest

    void begin() {
        int now = ++busy;
        int ahead = ++started - taken;
        raise(mostBusy, now);
        raise(mostAhead, ahead);
    }
    static void raise(std::atomic<int>& most, int value) {
        int seen = most.load();
        while (value > seen && !most.compare_exchange_weak(seen, value)) {
        }
    }
};

std::string resultOf(int request) {
    return "file " + std::to_string(request);
}

// Earlier requests take longer, so that with several readers later ones are done first.
OrderedReadAhead<int, std::string>::Reader slowFirst(ReadLog& log, int count) {
    return [&log, count](const int& request) {
        log.begin();
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * (count - request % count)));
        --log.busy;
        return resultOf(request);
    };
}

TEST(OrderedReadAhead, HandsResultsOverInRequestOrderWhicheverReaderFinishesFirst) {
    const int count = 12;
    std::vector<int> requests;
    for (int i = 0; i < count; ++i)
        requests.push_back(i);
    struct Case {
        std::size_t workers, depth;
    };
    for (Case c : {Case{1, 1}, Case{1, 4}, Case{2, 1}, Case{2, 3}, Case{4, 4}, Case{4, 16}}) {
        std::string what = std::to_string(c.workers) + " readers, " + std::to_string(c.depth) + " ahead";
        ReadLog log;
        {
            OrderedReadAhead<int, std::string> ahead(requests, slowFirst(log, count), c.depth, c.workers);
            for (int i = 0; i < count; ++i) {
                if (i == 0) // let the readers run as far ahead as they may
                    std::this_thread::sleep_for(60ms);
                ++log.taken; // before, so that a reader starting on its freed place counts it
                EXPECT_EQ(ahead.take(i), resultOf(i)) << what;
                EXPECT_EQ(ahead.taken(), std::size_t(i + 1)) << what;
            }
        }
        EXPECT_EQ(log.started, count) << what << ": each request read once";
        EXPECT_LE(log.mostAhead, int(c.depth)) << what << ": more in hand than allowed";
        int canRunTogether = int(std::min(c.workers, c.depth));
        EXPECT_EQ(log.mostBusy, canRunTogether) << what << ": readers did not work side by side";
    }
}

// Out of turn, or not in the order at all, a request is read on the caller's thread; the order
// ahead carries on from where it was, and past its end everything is read on the spot.
TEST(OrderedReadAhead, ReadsOutOfTurnRequestsOnTheCallersThread) {
    std::mutex mutex;
    std::vector<std::pair<int, std::thread::id>> reads;
    auto reader = [&](const int& request) {
        std::lock_guard<std::mutex> lock(mutex);
        reads.emplace_back(request, std::this_thread::get_id());
        return resultOf(request);
    };
    OrderedReadAhead<int, std::string> ahead({0, 1, 2, 3}, reader, 2, 3);
    auto readHere = [&](int request) {
        std::lock_guard<std::mutex> lock(mutex);
        return std::count(reads.begin(), reads.end(), std::pair{request, std::this_thread::get_id()});
    };
    EXPECT_EQ(ahead.take(2), resultOf(2));
    EXPECT_EQ(readHere(2), 1) << "2 out of turn";
    EXPECT_EQ(ahead.take(9), resultOf(9));
    EXPECT_EQ(readHere(9), 1) << "9 is not in the order";
    EXPECT_EQ(ahead.taken(), 0u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ahead.take(i), resultOf(i));
        EXPECT_EQ(readHere(i), i == 2 ? 1 : 0) << i << " in turn comes from a reader thread";
    }
    EXPECT_EQ(ahead.taken(), 4u);
    EXPECT_EQ(ahead.take(0), resultOf(0));
    EXPECT_EQ(readHere(0), 1) << "0 again, after the order ran out";
}

// A reader that throws hands its exception to the taker of that result, in turn; the other
// readers go on, and a file that merely fails to read is a result like any other.
TEST(OrderedReadAhead, AReadersExceptionReachesWhoeverTakesThatResult) {
    auto reader = [](const int& request) -> std::string {
        if (request % 3 == 1)
            throw std::runtime_error("cannot read " + std::to_string(request));
        return request % 3 == 2 ? std::string() : resultOf(request); // 2, 5, ...: read, but empty
    };
    for (std::size_t workers : {1u, 2u, 4u}) {
        OrderedReadAhead<int, std::string> ahead({0, 1, 2, 3, 4, 5, 6}, reader, 3, workers);
        for (int i = 0; i < 7; ++i) {
            std::string what = std::to_string(workers) + " readers, request " + std::to_string(i);
            if (i % 3 == 1) {
                try {
                    ahead.take(i);
                    ADD_FAILURE() << what << ": nothing thrown";
                } catch (const std::runtime_error& error) {
                    EXPECT_EQ(std::string(error.what()), "cannot read " + std::to_string(i)) << what;
                }
            } else {
                EXPECT_EQ(ahead.take(i), i % 3 == 2 ? std::string() : resultOf(i)) << what;
            }
            EXPECT_EQ(ahead.taken(), std::size_t(i + 1)) << what;
        }
    }
}

// Dropped while every reader is in the middle of a file: each finishes the file in hand, none
// starts another, and whatever was read and not taken is freed.
TEST(OrderedReadAhead, DroppedWhileReadersAreBusyItEndsCleanly) {
    for (std::size_t workers : {1u, 2u, 4u}) {
        std::atomic<int> started{0};
        std::atomic<bool> gateOpen{false};
        std::vector<std::weak_ptr<int>> made(64);
        std::mutex mutex;
        auto reader = [&](const int& request) {
            ++started;
            while (!gateOpen)
                std::this_thread::sleep_for(1ms);
            auto result = std::make_shared<int>(request);
            std::lock_guard<std::mutex> lock(mutex);
            made[std::size_t(request)] = result;
            return result;
        };
        std::vector<int> requests(40);
        for (int i = 0; i < 40; ++i)
            requests[std::size_t(i)] = i;
        auto ahead =
            std::make_unique<OrderedReadAhead<int, std::shared_ptr<int>>>(requests, reader, 8, workers);
        auto giveUp = std::chrono::steady_clock::now() + 5s;
        while (started < int(workers) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(1ms);
        if (started < int(workers)) {
            gateOpen = true; // lets the reader that did start finish, so that the drop can end
            FAIL() << workers << " readers: not every reader started";
        }
        std::thread opener([&] {
            std::this_thread::sleep_for(200ms);
            gateOpen = true;
        });
        ahead.reset(); // waits for the readers in hand
        opener.join();
        std::string what = std::to_string(workers) + " readers";
        EXPECT_EQ(started, int(workers)) << what << ": a file was started after the drop";
        for (const std::weak_ptr<int>& result : made)
            EXPECT_TRUE(result.expired()) << what << ": a result outlived the read-ahead";
    }
}

} // namespace
