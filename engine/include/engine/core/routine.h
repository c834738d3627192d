#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/coroutine.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;
class Routine;

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, Until, EndOfFrame, PhysicsStep };

// What a running routine waits for, kept by the scheduler for the innermost
// suspended frame of its chain of nested routines.
struct RoutineState;

void SuspendOn(RoutineState* state, coro::coroutine_handle<> frame, WaitKind kind, Ticks due,
               std::function<bool()> predicate);

}  // namespace detail

// A routine: a C++20 coroutine the engine advances once per frame.
//
//     Routine Blink() {
//         while (true) {
//             co_await WaitForSeconds(0.5f);
//             ...
//         }
//     }
//     StartRoutine(Blink());
//
// Its first step runs inside StartRoutine. It belongs to the behaviour that
// started it and is destroyed, wherever it waits, when that behaviour is
// disabled or destroyed, when its object goes inactive, or on StopRoutine /
// StopAllRoutines. `co_await Child()` runs a nested routine to its end: the
// child starts at once, and stopping the parent stops it.
//
// Coroutine lambdas must not capture anything by reference that can die
// before the routine ends: pass values as parameters instead.
//
// g++ 12 destroys the temporaries of a `co_await` expression twice when the
// routine is stopped while it waits there. So whatever owns something (a
// lambda that captures, a std::function, a string) is bound to a named local
// before it is awaited or handed to a child:
//     auto unpaused = WaitUntil([] { return !paused; });
//     co_await unpaused;
// Awaiting a child routine whose arguments are plain values is fine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        coro::coroutine_handle<> continuation;  // the parent waiting for this child
        bool failed = false;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // From RoutineFrames: recycled, not a heap allocation each.
        static void* operator new(std::size_t bytes);
        static void operator delete(void* frame, std::size_t bytes) noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    Handle GetHandle() const { return handle_; }

    // Awaiting a routine from another runs it as a nested routine.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() const& noexcept { return {handle_}; }
    ChildAwaiter operator co_await() const&& noexcept { return {handle_}; }

private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine, for StopRoutine. Empty when nothing started.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {

struct WaitAwaiter {
    WaitKind kind;
    Ticks due = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle frame) const {
        SuspendOn(frame.promise().state, frame, kind, due, {});
    }
    void await_resume() const noexcept {}
};

}  // namespace detail

// Waits this many seconds of game time; always at least until the next frame.
detail::WaitAwaiter WaitForSeconds(float seconds);
// Waits for the routine pass of the next frame.
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame}; }
// Waits for the end of this frame, after drawing.
inline detail::WaitAwaiter EndOfFrame() { return {detail::WaitKind::EndOfFrame}; }
// Waits until the next fixed physics step has run.
inline detail::WaitAwaiter NextPhysicsStep() { return {detail::WaitKind::PhysicsStep}; }

// Waits until the predicate holds. Tested at once, so a condition that holds
// already does not wait; then once per frame in the routine pass.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    bool await_ready() const { return predicate_(); }
    void await_suspend(Routine::Handle frame) {
        detail::SuspendOn(frame.promise().state, frame, detail::WaitKind::Until, 0,
                          std::move(predicate_));
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> predicate_;
};

}  // namespace engine
