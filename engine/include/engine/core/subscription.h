#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

namespace detail {

// What a subscription needs of its event, whatever the event's arguments.
class SubscriberList {
public:
    virtual void End(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;

protected:
    ~SubscriberList() = default;
};

}  // namespace detail

// A subscriber's hold on an event (see Event). The subscription ends when the
// handle is destroyed, on End(), or when another handle is assigned to it, so
// no subscriber outlives whoever holds it. The event may die first: the handle
// then has nothing left to end.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriberList> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}
    ~Subscription() { End(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            End();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }

    // Takes effect at once, also in the middle of a raise. Ending twice is harmless.
    void End() {
        if (const auto list = list_.lock()) list->End(id_);
        list_.reset();
        id_ = 0;
    }

    // False once ended, once the event was cleared, or once the event is gone.
    bool Active() const {
        const auto list = list_.lock();
        return list && list->Contains(id_);
    }

private:
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

}  // namespace engine
