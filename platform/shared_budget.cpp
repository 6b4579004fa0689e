#include "platform/shared_budget.h"

#include <algorithm>

SharedBudget::Share::Share(SharedBudget& budget, std::size_t amount)
    : budget(budget), amount(std::min(amount, budget.total)) {
    std::unique_lock<std::mutex> lock(budget.mutex);
    budget.released.wait(lock, [&] { return budget.inUse + this->amount <= budget.total; });
    budget.inUse += this->amount;
}

SharedBudget::Share::~Share() {
    {
        std::lock_guard<std::mutex> lock(budget.mutex);
        budget.inUse -= amount;
    }
    budget.released.notify_all();
}

std::size_t SharedBudget::held() const {
    std::lock_guard<std::mutex> lock(mutex);
    return inUse;
}
