#pragma once

#include <functional>

#include "engine/core/subscription.h"
#include "infra/bool_event.h"

namespace tessaro {

// A static, switchable event. T is a tag type that gives every instantiation
// its own storage; TEvent is an event carrying one TEventArg that can be made
// with no arguments. Performing a disabled action calls nobody.
template <class T, class TEvent, class TEventArg>
class Action {
public:
    virtual ~Action() = 0;

    static bool IsEnabled() { return isEnabled; }
    static void SetEnabled(bool value) {
        if (value) {
            Enable();
        } else {
            Disable();
        }
    }
    static void Enable() {
        if (isEnabled) return;
        isEnabled = true;
        onIsEnabledChange.Raise(true);
    }
    static void Disable() {
        if (!isEnabled) return;
        isEnabled = false;
        onIsEnabledChange.Raise(false);
    }

    static void Perform() { Perform(TEventArg{}); }
    static void Perform(TEventArg arg) {
        if (isEnabled) onPerform.Raise(arg);
    }

    // Each listener stays until its handle ends or is handed back.
    [[nodiscard]] static engine::Subscription AddIsEnabledListener(
        std::function<void(bool)> listener) {
        return onIsEnabledChange.Subscribe(std::move(listener));
    }
    static void RemoveListener(engine::Subscription listener) { listener.End(); }
    [[nodiscard]] static engine::Subscription AddPerformListener(
        std::function<void(TEventArg)> listener) {
        return onPerform.Subscribe(std::move(listener));
    }
    static void RemovePerformListener(engine::Subscription listener) { listener.End(); }

private:
    static inline BoolEvent onIsEnabledChange;
    static inline TEvent onPerform;
    static inline bool isEnabled = false;
};

template <class T, class TEvent, class TEventArg>
Action<T, TEvent, TEventArg>::~Action() = default;

}  // namespace tessaro
