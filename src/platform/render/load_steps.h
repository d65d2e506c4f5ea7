#pragma once
// Work of a load cut into pieces that run in order, either all at once or a few at a time, so a
// program with one thread can hand control back between them (the browser paints and answers
// input between two calls to RunWhile).
#include <cstddef>
#include <deque>
#include <functional>

namespace ember::render {

class LoadSteps {
public:
    void Add(std::function<void()> step);

    /// Runs the steps in the order added until none is left or hasTimeLeft says no; it runs at
    /// least one step per call, so a load always moves on. True once every step has run.
    bool RunWhile(const std::function<bool()>& hasTimeLeft);
    void RunAll();

    bool IsDone() const;
    std::size_t StepsLeft() const;

private:
    std::deque<std::function<void()>> steps_;
};

}  // namespace ember::render
