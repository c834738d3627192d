#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace engine {

class Behaviour;

namespace detail {

struct RoutineState {
    std::uint64_t id = 0;
    Behaviour* owner = nullptr;
    Routine root;
    coro::coroutine_handle<> waiting;  // innermost suspended frame
    WaitKind kind = WaitKind::None;
    Ticks due = 0;
    std::function<bool()> predicate;
    std::int64_t suspendFrame = 0;    // frame in which it last suspended
    std::uint64_t suspendSerial = 0;  // order of suspensions, for the per-phase passes
    bool running = false;             // its frames are on the call stack
    bool finished = false;            // ended, failed or stopped
};

}  // namespace detail

// Owns every running routine, in start order, and resumes them at the
// frame's phases. A routine stopped while on the call stack is torn down
// when control comes back to the scheduler; entries leave the list only
// between passes.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine, std::int64_t frame);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);

    // Step 4: next-frame, seconds and condition waits.
    void ResumeFrameWaits(std::int64_t frame, Ticks now);
    void ResumeEndOfFrame();
    void ResumePhysicsStep();

    void Suspend(detail::RoutineState& state, coro::coroutine_handle<> frame, detail::WaitKind kind,
                 Ticks due, std::function<bool()> predicate);

    std::size_t CountRunning() const;
    void SetCurrentFrame(std::int64_t frame) { frame_ = frame; }

private:
    template <class ShouldWake>
    void Pass(ShouldWake&& shouldWake);
    void Resume(detail::RoutineState& state);
    void Finish(detail::RoutineState& state);
    void Compact();

    std::vector<std::unique_ptr<detail::RoutineState>> routines_;
    // Entries of ended routines, cleared, for the next ones to start.
    std::vector<std::unique_ptr<detail::RoutineState>> spare_;
    static constexpr std::size_t MaxSpare = 64;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextSerial_ = 1;
    std::int64_t frame_ = 0;
    int passDepth_ = 0;
    // Routines ended and not yet compacted away.
    std::size_t finished_ = 0;
};

}  // namespace engine
