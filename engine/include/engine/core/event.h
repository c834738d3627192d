#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A list of subscribers called synchronously, in order of subscription.
//
// Subscribing while the event is being raised takes effect from the next
// raise; unsubscribing takes effect at once, so a subscriber removed by an
// earlier one in the same raise is not called.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        const Token token = nextToken_++;
        // A behaviour subscribes at every enable: the entry of one that left
        // is used again rather than allocated.
        std::unique_ptr<Entry> entry;
        if (spare_.empty()) {
            entry = std::make_unique<Entry>();
        } else {
            entry = std::move(spare_.back());
            spare_.pop_back();
        }
        *entry = Entry{token, std::move(handler), true};
        entries_.push_back(std::move(entry));
        return token;
    }

    void Unsubscribe(Token token) {
        for (auto& e : entries_) {
            if (e->token == token) e->live = false;
        }
        Compact();
    }

    // Removes every subscriber.
    void Clear() {
        for (auto& e : entries_) e->live = false;
        Compact();
    }

    void Raise(Args... args) {
        ++raising_;
        // Entries are boxed so that one added during the raise cannot move
        // the handler being called.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries_[i]->live) entries_[i]->handler(args...);
        }
        --raising_;
        Compact();
    }

    // Whether the subscriber is still there.
    bool Contains(Token token) const {
        for (const auto& e : entries_) {
            if (e->token == token && e->live) return true;
        }
        return false;
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e->live ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool live;
    };
    static constexpr std::size_t MaxSpare = 8;

    void Compact() {
        if (raising_ != 0) return;
        std::erase_if(entries_, [this](std::unique_ptr<Entry>& e) {
            if (e->live) return false;
            e->handler = nullptr;  // what it captured goes now
            if (spare_.size() < MaxSpare) spare_.push_back(std::move(e));
            return true;
        });
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> spare_;
    Token nextToken_ = 1;
    int raising_ = 0;
};

}  // namespace engine
