#pragma once

#include <utility>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {

// The engine's event object: listeners can be added, removed and removed all
// at once. A listener added with an owner is skipped once that owner has been
// destroyed, so owners that never remove themselves are safe after a scene
// change. Same raise rules as Event.
template <class... Args>
class EngineEvent {
public:
    using Listener = typename Event<Args...>::Handler;
    using Token = typename Event<Args...>::Token;

    Token AddListener(Listener listener) { return event_.Subscribe(std::move(listener)); }
    Token AddListener(const Object& owner, Listener listener) {
        return event_.Subscribe(
            [owner = owner.LifetimeToken(), listener = std::move(listener)](Args... args) {
                if (owner->alive) listener(args...);
            });
    }
    void RemoveListener(Token token) { event_.Unsubscribe(token); }
    void RemoveAllListeners() { event_.Clear(); }
    void Invoke(Args... args) { event_.Raise(args...); }
    std::size_t ListenerCount() const { return event_.Count(); }
    bool HasListener(Token token) const { return event_.Contains(token); }

private:
    Event<Args...> event_;
};

}  // namespace engine
