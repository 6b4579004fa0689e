#pragma once
// Files read ahead, in the order they will be asked for, on threads of their own: the main thread
// uses one result while the next files are being read. Several readers may work at once, each on
// the next file nobody has started; results are handed over in request order all the same. A file
// asked for out of turn is read on the spot.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

template <typename Request, typename Result> class OrderedReadAhead {
  public:
    using Reader = std::function<Result(const Request&)>;

    // Starts reading `requests` in order on `workers` threads (at least one), with at most
    // `readAhead` results being read or waiting to be taken at any time.
    OrderedReadAhead(std::vector<Request> requests, Reader read, std::size_t readAhead,
                     std::size_t workers = 1)
        : requests(std::move(requests)), read(std::move(read)), readAhead(readAhead == 0 ? 1 : readAhead) {
        for (std::size_t i = 0; i < (workers == 0 ? 1 : workers); ++i)
            readers.emplace_back([this] { readInOrder(); });
    }

    // Stops after the files in hand and drops whatever was not taken.
    ~OrderedReadAhead() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
        }
        changed.notify_all();
        for (std::thread& reader : readers)
            reader.join();
    }
    OrderedReadAhead(const OrderedReadAhead&) = delete;
    OrderedReadAhead& operator=(const OrderedReadAhead&) = delete;

    // The result for `request`: the one read ahead when `request` is next in order, else read here
    // and now (the order ahead stays as it was). What the reader threw for it is thrown here.
    Result take(const Request& request) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            if (nextToTake < requests.size() && requests[nextToTake] == request) {
                changed.wait(lock, [this] { return !slots.empty() && slots.front().done; });
                Slot slot = std::move(slots.front());
                slots.pop_front();
                ++nextToTake;
                lock.unlock();
                changed.notify_all();
                if (slot.error)
                    std::rethrow_exception(slot.error);
                return std::move(*slot.result);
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
    struct Slot {
        bool done = false;
        std::optional<Result> result;
        std::exception_ptr error;
    };

    void readInOrder() {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                changed.wait(lock, [this] {
                    return stopping || nextToStart == requests.size() || slots.size() < readAhead;
                });
                if (stopping || nextToStart == requests.size())
                    return;
                index = nextToStart++;
                slots.emplace_back();
            }
            Slot slot;
            try {
                slot.result.emplace(read(requests[index]));
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.done = true;
            {
                std::lock_guard<std::mutex> lock(mutex);
                slots[index - nextToTake] = std::move(slot);
            }
            changed.notify_all();
        }
    }

    const std::vector<Request> requests;
    const Reader read;
    const std::size_t readAhead;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Slot> slots;      // from the next to take to the last started, in order
    std::size_t nextToTake = 0;  // index of slots.front()
    std::size_t nextToStart = 0; // the next request no reader has started
    bool stopping = false;
    std::vector<std::thread> readers; // last: they start once everything above exists
};
