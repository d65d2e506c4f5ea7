#include "platform/render/load_steps.h"

#include <utility>

namespace ember::render {

void LoadSteps::Add(std::function<void()> step) { steps_.push_back(std::move(step)); }

bool LoadSteps::RunWhile(const std::function<bool()>& hasTimeLeft) {
    do {
        if (steps_.empty()) break;
        // Taken off first: a step may add the steps that follow from it.
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        step();
    } while (hasTimeLeft());
    return steps_.empty();
}

void LoadSteps::RunAll() {
    while (!RunWhile([] { return true; })) {
    }
}

bool LoadSteps::IsDone() const { return steps_.empty(); }

std::size_t LoadSteps::StepsLeft() const { return steps_.size(); }

}  // namespace ember::render
