// Waiting for what a started program does on its own time: poll until it holds or the time is up.
#pragma once

#include <chrono>
#include <thread>

namespace pw::test {

// Asks `holds` at once and then every `interval` until it answers true; false when it still had not
// once `limit` was over.
template <typename Condition>
bool Eventually(Condition holds, std::chrono::milliseconds limit,
                std::chrono::milliseconds interval = std::chrono::milliseconds(200)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(interval);
    }
    return true;
}

}  // namespace pw::test
