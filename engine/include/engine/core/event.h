#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/subscription.h"

namespace engine {

// A list of subscribers called synchronously, in order of subscription.
//
// Subscribe hands back a Subscription that ends the subscriber when it goes,
// so no subscriber outlives whoever holds its handle: a behaviour keeps one
// per event it listens to. A subscriber given an owner is skipped once that
// owner has been destroyed, even while its handle waits to be freed with it.
//
// Subscribing while the event is being raised takes effect from the next
// raise; ending a subscription takes effect at once, so a subscriber ended by
// an earlier one in the same raise is not called. A subscriber may raise the
// event again.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // Subscriptions follow the subscribers to the new event.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;
    ~Event() = default;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = state().Add(std::move(handler), nullptr);
        return Subscription(state_, id);
    }
    [[nodiscard]] Subscription Subscribe(const Object& owner, Handler handler) {
        const std::uint64_t id = state().Add(std::move(handler), owner.LifetimeToken());
        return Subscription(state_, id);
    }
    // A plain function holds nothing that can die first, so it needs no
    // handle: it stays until Clear.
    void SubscribeForever(void (*handler)(Args...)) { state().Add(handler, nullptr); }

    // Ends every subscriber; their handles are left with nothing to end.
    void Clear() {
        if (state_) state_->Clear();
    }

    void Raise(Args... args) {
        if (!state_) return;
        // Kept for the raise, should a subscriber drop the event itself.
        const std::shared_ptr<State> state = state_;
        state->Raise(args...);
    }

    // Subscribers a raise would call now.
    std::size_t Count() const { return state_ ? state_->Count() : 0; }

private:
    struct Entry {
        std::uint64_t id = 0;
        Handler handler;
        // None for a subscriber without an owner.
        std::shared_ptr<const Lifetime> owner;
        bool live = false;
        // The next entry kept for reuse, while this one is kept.
        std::unique_ptr<Entry> nextSpare;

        bool Callable() const { return live && (!owner || owner->alive); }
    };

    class State final : public detail::SubscriberList {
    public:
        std::uint64_t Add(Handler handler, const std::shared_ptr<const Lifetime>& owner) {
            // A behaviour subscribes at every enable: the entry of one that
            // left is used again rather than allocated.
            std::unique_ptr<Entry> entry = std::move(spare_);
            if (entry) {
                spare_ = std::move(entry->nextSpare);
                --spareCount_;
            } else {
                entry = std::make_unique<Entry>();
            }
            const std::uint64_t id = nextId_++;
            entry->id = id;
            entry->handler = std::move(handler);
            entry->owner = owner;
            entry->live = true;
            entries_.push_back(std::move(entry));
            return id;
        }

        void End(std::uint64_t id) override {
            for (auto& e : entries_) {
                if (e->id == id) e->live = false;
            }
            Compact();
        }

        bool Contains(std::uint64_t id) const override {
            for (const auto& e : entries_) {
                if (e->id == id && e->live) return true;
            }
            return false;
        }

        void Clear() {
            for (auto& e : entries_) e->live = false;
            Compact();
        }

        void Raise(const Args&... args) {
            RaiseScope scope(*this);
            // Entries are boxed so that one added during the raise cannot
            // move the handler being called.
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i) {
                if (entries_[i]->Callable()) entries_[i]->handler(args...);
            }
        }

        std::size_t Count() const {
            std::size_t n = 0;
            for (const auto& e : entries_) n += e->Callable() ? 1 : 0;
            return n;
        }

    private:
        static constexpr std::size_t MaxSpare = 8;

        // Ends the raise also when a subscriber throws, so the list is
        // compacted again afterwards.
        struct RaiseScope {
            explicit RaiseScope(State& s) : state(s) { ++state.raising_; }
            ~RaiseScope() {
                --state.raising_;
                state.Compact();
            }
            RaiseScope(const RaiseScope&) = delete;
            RaiseScope& operator=(const RaiseScope&) = delete;
            State& state;
        };

        void Compact() {
            if (raising_ != 0) return;
            // The ended go to the back, the others keeping their order...
            auto kept = entries_.begin();
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (!(*it)->live) continue;
                if (kept != it) std::swap(*kept, *it);
                ++kept;
            }
            // ...and leave one at a time: the captures freed with one may end
            // other subscriptions of this event, which then finds itself whole.
            while (!entries_.empty() && !entries_.back()->live) {
                std::unique_ptr<Entry> entry = std::move(entries_.back());
                entries_.pop_back();
                Retire(std::move(entry));
            }
        }

        void Retire(std::unique_ptr<Entry> entry) {
            // What it captured goes now.
            entry->handler = nullptr;
            entry->owner.reset();
            if (spareCount_ == MaxSpare) return;
            entry->nextSpare = std::move(spare_);
            spare_ = std::move(entry);
            ++spareCount_;
        }

        std::vector<std::unique_ptr<Entry>> entries_;
        std::unique_ptr<Entry> spare_;
        std::size_t spareCount_ = 0;
        std::uint64_t nextId_ = 1;
        int raising_ = 0;
    };

    // Made at the first subscriber: an event nobody listens to costs nothing.
    State& state() {
        if (!state_) state_ = std::make_shared<State>();
        return *state_;
    }

    std::shared_ptr<State> state_;
};

}  // namespace engine
