// A host event that several wrappers may subscribe to; dropping the subscription unhooks it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace pw {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unhook) : unhook_(std::move(unhook)) {}
    Subscription(Subscription&& other) noexcept : unhook_(std::exchange(other.unhook_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            unhook_ = std::exchange(other.unhook_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }

    void reset() {
        if (auto unhook = std::exchange(unhook_, nullptr)) unhook();
    }
    explicit operator bool() const { return static_cast<bool>(unhook_); }

private:
    std::function<void()> unhook_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<Handlers>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription subscribe(Handler handler) {
        auto id = next_++;
        handlers_->emplace(id, std::move(handler));
        std::weak_ptr<Handlers> weak = handlers_;
        return Subscription([weak, id] {
            if (auto handlers = weak.lock()) handlers->erase(id);
        });
    }

    // Handlers run in subscription order; one may unsubscribe itself or others while running. A handler
    // subscribed while the event is being raised hears the next raise, not this one.
    void raise(Args... args) {
        auto keepAlive = handlers_;
        const unsigned long end = next_;
        for (auto it = keepAlive->begin(); it != keepAlive->end() && it->first < end;) {
            auto id = it->first;
            auto handler = it->second;
            handler(args...);
            it = keepAlive->upper_bound(id);
        }
    }

    // The same, newest subscriber first: a source that chooses its own order may deliver so.
    void raiseNewestFirst(Args... args) {
        auto keepAlive = handlers_;
        for (unsigned long below = next_;;) {
            auto it = keepAlive->lower_bound(below);
            if (it == keepAlive->begin()) return;
            --it;
            below = it->first;
            auto handler = it->second;
            handler(args...);
        }
    }

    std::size_t subscribers() const { return handlers_->size(); }

private:
    using Handlers = std::map<unsigned long, Handler>;
    std::shared_ptr<Handlers> handlers_;
    unsigned long next_ = 0;
};

}  // namespace pw
