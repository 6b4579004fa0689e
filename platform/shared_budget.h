#pragma once
// An amount (pixels, bytes) that threads working at once share: each takes its part before it
// works and gives it back after, and waits while the others hold too much. A part larger than
// the whole is taken alone, once nobody else holds anything.
#include <condition_variable>
#include <cstddef>
#include <mutex>

class SharedBudget {
  public:
    explicit SharedBudget(std::size_t total) : total(total) {}

    // Holds `amount` of the budget for as long as it lives.
    class Share {
      public:
        Share(SharedBudget& budget, std::size_t amount);
        ~Share();
        Share(const Share&) = delete;
        Share& operator=(const Share&) = delete;

      private:
        SharedBudget& budget;
        std::size_t amount;
    };

    std::size_t held() const;

  private:
    const std::size_t total;
    mutable std::mutex mutex;
    std::condition_variable released;
    std::size_t inUse = 0;
};
