#pragma once

#include <system_error>
#include <thread>
#include <utility>

namespace korvix {

// Work for the toolkit started beside the main thread. Without a second
// thread (none can be made) the toolkit does the work itself, when it needs it.
template <typename Work>
std::thread startBeside(Work&& work) {
    try {
        return std::thread(std::forward<Work>(work));
    } catch (const std::system_error&) {
        return {};
    }
}

inline void joinIfStarted(std::thread& thread) {
    if (thread.joinable()) {
        thread.join();
    }
}

}  // namespace korvix
