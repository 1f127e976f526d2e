#pragma once

#include <functional>
#include <utility>

namespace korvix {

// Every block announces its results through std::function members (its events)
// and pulls its inputs through std::function members (its data inputs). The
// receiver runs to its end before the sender goes on, so the order of calls is
// the order in which the rest of the program sees the values. An event that
// nobody connected goes nowhere; an unconnected data input reads as empty.
template <typename Event, typename... Args>
void fire(const Event& event, Args&&... args) {
    if (event) {
        event(std::forward<Args>(args)...);
    }
}

template <typename Result, typename Input, typename... Args>
Result pull(const Input& input, Args&&... args) {
    return input ? input(std::forward<Args>(args)...) : Result{};
}

}  // namespace korvix
