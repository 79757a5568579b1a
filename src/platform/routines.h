#pragma once
// Routines: longer sequences written as C++20 coroutines.
//
// Asynchronous routines (return type Routine) start eagerly when called and are not awaited by
// the caller (fire and forget). Inside one:
//   co_await Delay(ms);          // milliseconds of scaled game time (stands still at time scale 0)
//   co_await NextFrame();        // the next frame
//   co_await WaitUntil(pred);    // pred() is tested once per frame
// Name a predicate that captures anything with a destructor (a Ref, a string) before awaiting it:
// g++ 12 destroys a lambda written inside the co_await expression twice.
// Every await lasts at least until the next frame's routine phase. Ready routines resume in the
// routine phase of the frame, in the order they became ready (delays by their due time, then
// the others in the order they started waiting).
//
// A routine belongs to the component whose member function it is (or to the Scene or scheduler
// passed as its first argument). When the owning component is destroyed, its pending routines
// are dropped at their next resumption: their frames are freed without running further, so they
// never touch the freed component.
//
// Stepped routines (return type SteppedRoutine) are started and stopped by name through
// Component::StartStepped / StopStepped; their first step runs at once, and each later step
// follows `co_await WaitForSeconds(s)` (scaled) or `co_await NextFrame()`. They stop when their
// object is deactivated or destroyed.
//
// Main thread only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/lifetime.h"

namespace soiree {

class Component;
class Scene;
class RoutineScheduler;

// What a routine waits for.
struct RoutineWait {
    enum class Kind { NextFrame, Delay, Until };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;
    std::function<bool()> predicate;
};

namespace routine_detail {
// Finds the scheduler and the owner of a routine from its first argument.
struct Binding {
    RoutineScheduler* scheduler = nullptr;
    const Component* owner = nullptr;
    LifeWatch ownerWatch;
};
Binding BindToComponent(const Component& component);
Binding BindToScene(Scene& scene);

template <class Self>
Binding Bind(Self& self) {
    using Plain = std::remove_cv_t<Self>;
    if constexpr (std::is_base_of_v<Component, Plain>) {
        return BindToComponent(self);
    } else if constexpr (std::is_same_v<Plain, Scene>) {
        return BindToScene(self);
    } else if constexpr (std::is_same_v<Plain, RoutineScheduler>) {
        return Binding{&self, nullptr, {}};
    } else {
        static_assert(std::is_base_of_v<Component, Plain>,
                      "a routine is a member function of a component, or takes a Scene& or "
                      "RoutineScheduler& as its first argument");
        return {};
    }
}
}  // namespace routine_detail

class Routine {
public:
    struct promise_type {
        template <class Self, class... Args>
        explicit promise_type(Self& self, Args&...) : binding(routine_detail::Bind(self)) {}

        Routine get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        void Await(RoutineWait wait, std::coroutine_handle<> handle);

        routine_detail::Binding binding;
    };
};

class SteppedRoutine {
public:
    struct promise_type {
        promise_type() = default;
        SteppedRoutine get_return_object() noexcept {
            return SteppedRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        void Await(RoutineWait wait, std::coroutine_handle<> handle);

        RoutineScheduler* scheduler = nullptr;
        uint64_t id = 0;
    };

    SteppedRoutine(SteppedRoutine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    SteppedRoutine& operator=(SteppedRoutine&&) = delete;
    ~SteppedRoutine();

private:
    friend class RoutineScheduler;
    explicit SteppedRoutine(std::coroutine_handle<promise_type> handle) : _handle(handle) {}
    std::coroutine_handle<promise_type> _handle;
};

// The awaitables.
struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        handle.promise().Await(std::move(wait), handle);
    }
    void await_resume() const noexcept {}
};

RoutineAwaiter Delay(int milliseconds);
RoutineAwaiter NextFrame();
RoutineAwaiter WaitUntil(std::function<bool()> predicate);
RoutineAwaiter WaitForSeconds(float seconds);

// Holds every waiting routine of a scene and resumes them in the routine phases.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // The clock the waits are measured against; the scene sets it before each phase.
    void SetClock(double scaledTime, int64_t frame) {
        _now = scaledTime;
        _frame = frame;
    }
    void ResumeAsync();
    void ResumeStepped();

    // Stepped routines of one component. The first step runs inside Start.
    void StartStepped(const Component& owner, std::string name, SteppedRoutine routine);
    void StopStepped(const Component& owner, std::string_view name);
    void StopAllStepped(const Component& owner);

    size_t WaitingAsyncCount() const { return _async.size(); }
    size_t RunningSteppedCount() const;

    // Called by the promises.
    void AwaitAsync(const routine_detail::Binding& binding, RoutineWait wait, std::coroutine_handle<> handle);
    void AwaitStepped(uint64_t id, RoutineWait wait, std::coroutine_handle<> handle);
    void SteppedFinished(uint64_t id);

private:
    struct AsyncWaiter {
        std::coroutine_handle<> handle;
        LifeWatch owner;
        bool hasOwner = false;
        RoutineWait wait;
        double due = 0.0;
        int64_t frame = 0;
        uint64_t sequence = 0;
    };
    struct SteppedEntry {
        uint64_t id = 0;
        std::coroutine_handle<> handle;
        const Component* owner = nullptr;
        LifeWatch ownerWatch;
        std::string name;
        RoutineWait wait;
        double due = 0.0;
        int64_t frame = 0;
        bool waiting = false;
        bool stopRequested = false;
        bool finished = false;
    };
    bool IsReady(const RoutineWait& wait, double due, int64_t frame) const;
    SteppedEntry* FindStepped(uint64_t id);
    void Stop(SteppedEntry& entry);
    void RemoveFinishedStepped();

    std::vector<AsyncWaiter> _async;
    std::vector<AsyncWaiter> _ready;
    std::vector<SteppedEntry> _stepped;
    double _now = 0.0;
    int64_t _frame = 0;
    uint64_t _nextSequence = 1;
    uint64_t _nextSteppedId = 1;
    int _steppedDepth = 0;
};

}  // namespace soiree
