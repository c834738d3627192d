/*
 * Runs coroutines as routines owned by behaviours. Start runs a routine to its first wait;
 * SuspendOn passes each wait to Suspend, which records the innermost frame and what it waits for,
 * and the phase passes later resume those whose wait is over. Awaited children share their root's
 * state, so a whole chain is one entry. Ending is split in two: Finish marks an entry, and Compact
 * removes it once no pass is walking the list.
 */
#include "routine_scheduler.h"

#include <cassert>
#include <exception>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/routine_frames.h"
#include "engine/core/runtime.h"

namespace engine {
namespace detail {

void SuspendOn(RoutineState* state, coro::coroutine_handle<> frame, WaitKind kind, Ticks due,
               std::function<bool()> predicate) {
    assert(state && "a routine awaited outside the scheduler");
    Runtime::Current().Routines().Suspend(*state, frame, kind, due, std::move(predicate));
}

}  // namespace detail

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
    // Returning the parent's handle resumes it directly in place of the child. With no parent to
    // go to, the no-op handle lets resume() return to the scheduler, which then sees the finished
    // flag.
    promise_type& p = h.promise();
    // A failed child does not hand control back: the whole chain ends.
    if (p.continuation && !p.failed) return p.continuation;
    if (p.state) p.state->finished = true;
    return coro::noop_coroutine();
}

void* Routine::promise_type::operator new(std::size_t bytes) {
    return RoutineFrames::Allocate(bytes);
}

void Routine::promise_type::operator delete(void* frame, std::size_t bytes) noexcept {
    RoutineFrames::Free(frame, bytes);
}

void Routine::promise_type::unhandled_exception() {
    // FinalAwaiter reads this flag to end the chain instead of resuming the parent.
    failed = true;
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::Error("engine", "a routine stopped on an exception: " + what);
}

coro::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
    promise_type& c = child.promise();
    // The child takes over the parent's state, so a wait at any depth is recorded on the one entry
    // the scheduler knows.
    c.state = parent.promise().state;
    c.continuation = parent;
    return child;
}

detail::WaitAwaiter WaitForSeconds(float seconds) {
    return {detail::WaitKind::Seconds, SecondsToTicks(seconds)};
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& state : routines_) state->root = Routine();
}

// Returns an empty handle for a routine that is invalid or already done. Otherwise the first step
// runs inside this call, so the routine may have ended by the time the handle is returned.
RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::int64_t frame) {
    if (!routine.Valid() || routine.Done()) return {};
    std::unique_ptr<detail::RoutineState> owned;
    if (spare_.empty()) {
        owned = std::make_unique<detail::RoutineState>();
    } else {
        owned = std::move(spare_.back());
        spare_.pop_back();
    }
    detail::RoutineState& state = *owned;
    state.id = nextId_++;
    state.owner = &owner;
    state.waiting = routine.GetHandle();
    // Must be set before Resume, since the first wait finds its entry through the promise.
    routine.GetHandle().promise().state = &state;
    state.root = std::move(routine);
    state.suspendFrame = frame;
    routines_.push_back(std::move(owned));
    // Taken before Compact, which may clear the entry if the routine ended in its first step.
    const RoutineHandle handle{state.id};
    Resume(state);
    Compact();
    return handle;
}

void RoutineScheduler::Suspend(detail::RoutineState& state, coro::coroutine_handle<> frame,
                               detail::WaitKind kind, Ticks due, std::function<bool()> predicate) {
    state.waiting = frame;
    state.kind = kind;
    state.predicate = std::move(predicate);
    state.suspendFrame = frame_;
    state.suspendSerial = nextSerial_++;
    // The delay becomes an absolute time here; other kinds of wait do not use it.
    state.due = kind == detail::WaitKind::Seconds ? Runtime::Current().Now() + due : 0;
}

void RoutineScheduler::Resume(detail::RoutineState& state) {
    state.kind = detail::WaitKind::None;
    state.predicate = nullptr;
    // While this is set, Finish leaves the frames alone, as they are on the call stack. A routine
    // that stops itself is torn down by the Finish below, after its step returns.
    state.running = true;
    state.waiting.resume();
    state.running = false;
    if (state.finished) Finish(state);
}

void RoutineScheduler::Finish(detail::RoutineState& state) {
    state.finished = true;
    ++finished_;
    state.kind = detail::WaitKind::None;
    state.predicate = nullptr;
    state.waiting = {};
    // Destroying the root frame tears down every nested child with it.
    if (!state.running) state.root = Routine();
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!handle) return;
    for (auto& state : routines_) {
        if (state->id == handle.id && !state->finished) Finish(*state);
    }
    Compact();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& state : routines_) {
        if (state->owner == &owner && !state->finished) Finish(*state);
    }
    Compact();
}

template <class ShouldWake>
void RoutineScheduler::Pass(ShouldWake&& shouldWake) {
    // Holds Compact off, so indices stay valid even when a resumed routine stops others.
    ++passDepth_;
    const std::uint64_t passSerial = nextSerial_;
    // Routines started during the pass are appended; they wait for the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::RoutineState& state = *routines_[i];
        if (state.finished || state.running || state.kind == detail::WaitKind::None) continue;
        // A wait begun since the pass started is left for a later one: if the pass began at serial
        // 40, waits numbered 40 and up are skipped.
        if (state.suspendSerial >= passSerial) continue;
        if (shouldWake(state)) Resume(state);
    }
    --passDepth_;
    Compact();
}

void RoutineScheduler::ResumeFrameWaits(std::int64_t frame, Ticks now) {
    Pass([frame, now](detail::RoutineState& s) {
        // A wait begun in this frame lasts at least until the next, even one of zero seconds.
        if (s.suspendFrame >= frame) return false;
        switch (s.kind) {
            case detail::WaitKind::NextFrame: return true;
            case detail::WaitKind::Seconds: return now + DueTolerance >= s.due;
            case detail::WaitKind::Until: return s.predicate && s.predicate();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumeEndOfFrame() {
    Pass([](detail::RoutineState& s) { return s.kind == detail::WaitKind::EndOfFrame; });
}

void RoutineScheduler::ResumePhysicsStep() {
    Pass([](detail::RoutineState& s) { return s.kind == detail::WaitKind::PhysicsStep; });
}

std::size_t RoutineScheduler::CountRunning() const {
    std::size_t n = 0;
    for (const auto& s : routines_) n += s->finished ? 0 : 1;
    return n;
}

void RoutineScheduler::Compact() {
    // Every pass ends here: with nothing ended since the last, nothing to do.
    if (passDepth_ > 0 || finished_ == 0) return;
    if (spare_.capacity() == 0) spare_.reserve(MaxSpare);
    std::size_t stillRunning = 0;  // ended, but their step has not returned yet
    // Entries that stay are moved down in place, which keeps the start order.
    auto kept = routines_.begin();
    for (auto& state : routines_) {
        if (!state->finished || state->running) {
            if (state->finished) ++stillRunning;
            *kept++ = std::move(state);
            continue;
        }
        // Cleared as erasing it would: its frames and its wait go now.
        *state = detail::RoutineState{};
        if (spare_.size() < MaxSpare)
            spare_.push_back(std::move(state));
        else
            state.reset();
    }
    routines_.erase(kept, routines_.end());
    finished_ = stillRunning;
}

}  // namespace engine
