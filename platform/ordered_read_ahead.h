#pragma once
// Files read ahead, in the order they will be asked for, on a thread of its own: the main thread
// uses one result while the next file is being read. Results are handed over in that order; a
// file asked for out of turn is read on the spot.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

template <typename Request, typename Result> class OrderedReadAhead {
  public:
    using Reader = std::function<Result(const Request&)>;

    // Starts reading `requests` in order, keeping at most `readAhead` results waiting to be taken.
    OrderedReadAhead(std::vector<Request> requests, Reader read, std::size_t readAhead)
        : requests(std::move(requests)), read(std::move(read)), readAhead(readAhead == 0 ? 1 : readAhead),
          reader([this] { readInOrder(); }) {}

    // Stops after the file in hand and drops whatever was not taken.
    ~OrderedReadAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        reader.join();
    }
    OrderedReadAhead(const OrderedReadAhead&) = delete;
    OrderedReadAhead& operator=(const OrderedReadAhead&) = delete;

    // The result for `request`: the one read ahead when `request` is next in order, else read here
    // and now (the order ahead stays as it was).
    Result take(const Request& request) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (nextToTake < requests.size() && requests[nextToTake] == request) {
                changed.wait(lock, [this] { return !ready.empty(); });
                Result result = std::move(ready.front());
                ready.pop_front();
                ++nextToTake;
                lock.unlock();
                changed.notify_all();
                return result;
            }
        }
        return read(request);
    }

    // How many results were taken from those read ahead.
    std::size_t taken() const {
        std::lock_guard<std::mutex> lock(mutex);
        return nextToTake;
    }

  private:
    void readInOrder() {
        for (const Request& request : requests) {
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] { return stopping || ready.size() < readAhead; });
                if (stopping)
                    return;
            }
            Result result = read(request);
            {
                std::lock_guard<std::mutex> lock(mutex);
                ready.push_back(std::move(result));
            }
            changed.notify_all();
        }
    }

    const std::vector<Request> requests;
    const Reader read;
    const std::size_t readAhead;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Result> ready; // read, not yet taken, in order
    std::size_t nextToTake = 0;
    bool stopping = false;
    std::thread reader; // last: starts once everything above exists
};
