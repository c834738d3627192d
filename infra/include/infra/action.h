#pragma once

#include <functional>

#include "infra/bool_event.h"

namespace tessaro {

// A static, switchable event. T is a tag type that gives every instantiation
// its own storage; TEvent is an event carrying one TEventArg that can be made
// with no arguments. Performing a disabled action calls nobody.
template <class T, class TEvent, class TEventArg>
class Action {
public:
    using Token = typename BoolEvent::Token;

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
        onIsEnabledChange.Invoke(true);
    }
    static void Disable() {
        if (!isEnabled) return;
        isEnabled = false;
        onIsEnabledChange.Invoke(false);
    }

    static void Perform() { Perform(TEventArg{}); }
    static void Perform(TEventArg arg) {
        if (isEnabled) onPerform.Invoke(arg);
    }

    static Token AddIsEnabledListener(std::function<void(bool)> listener) {
        return onIsEnabledChange.AddListener(std::move(listener));
    }
    static void RemoveListener(Token token) { onIsEnabledChange.RemoveListener(token); }
    static auto AddPerformListener(std::function<void(TEventArg)> listener) {
        return onPerform.AddListener(std::move(listener));
    }
    template <class PerformToken>
    static void RemovePerformListener(PerformToken token) {
        onPerform.RemoveListener(token);
    }

private:
    static inline BoolEvent onIsEnabledChange;
    static inline TEvent onPerform;
    static inline bool isEnabled = false;
};

template <class T, class TEvent, class TEventArg>
Action<T, TEvent, TEventArg>::~Action() = default;

}  // namespace tessaro
