/*
 * Parks suspended coroutines and resumes them when their wait is over. A co_await hands its
 * RoutineWait to the promise's Await, which registers it with the scheduler; ResumeAsync and
 * ResumeStepped later test the waits against the clock from SetClock, so the clock must be set
 * first. An asynchronous waiter is listed just while it is suspended, whereas a stepped entry
 * stays in _stepped from start to finish and is tracked by its flags.
 */
#include "platform/routines.h"

#include <algorithm>

#include "platform/scene.h"

namespace soiree {

namespace {
// Scaled time is summed from frame deltas; a due time within this margin counts as reached.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

namespace routine_detail {
Binding BindToComponent(const Component& component) {
    return Binding{&component.scene().routines(), &component, component.Watch()};
}
Binding BindToScene(Scene& scene) {
    return Binding{&scene.routines(), nullptr, {}};
}
}  // namespace routine_detail

RoutineAwaiter Delay(int milliseconds) {
    return {RoutineWait{RoutineWait::Kind::Delay, milliseconds / 1000.0, {}}};
}
RoutineAwaiter NextFrame() {
    return {RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}}};
}
RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
    return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)}};
}
RoutineAwaiter WaitForSeconds(float seconds) {
    return {RoutineWait{RoutineWait::Kind::Delay, static_cast<double>(seconds), {}}};
}

void Routine::promise_type::Await(RoutineWait wait, std::coroutine_handle<> handle) {
    binding.scheduler->AwaitAsync(binding, std::move(wait), handle);
}

void SteppedRoutine::promise_type::Await(RoutineWait wait, std::coroutine_handle<> handle) {
    scheduler->AwaitStepped(id, std::move(wait), handle);
}

// The frame frees itself right after this returns, so the entry must be marked finished first;
// otherwise a later Stop or the scheduler's destructor would destroy the handle a second time.
std::suspend_never SteppedRoutine::promise_type::final_suspend() noexcept {
    if (scheduler != nullptr)
        scheduler->SteppedFinished(id);
    return {};
}

// The handle is still set just when the routine was not handed to StartStepped, which empties it
// on taking over the frame.
SteppedRoutine::~SteppedRoutine() {
    if (_handle)
        _handle.destroy();
}

RoutineScheduler::~RoutineScheduler() {
    for (AsyncWaiter& waiter : _async) waiter.handle.destroy();
    for (AsyncWaiter& waiter : _ready) waiter.handle.destroy();
    for (SteppedEntry& entry : _stepped) {
        if (entry.waiting && !entry.finished)
            entry.handle.destroy();
    }
}

bool RoutineScheduler::IsReady(const RoutineWait& wait, double due, int64_t frame) const {
    // A wait registered in frame 10 is not ready before frame 11, so even Delay(0) gives up the
    // rest of its frame.
    if (_frame <= frame)
        return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::Delay:
            // Ten additions of 0.1 in double give 0.9999999999999999, which must still reach a due
            // time of 1.0.
            return _now + kTimeEpsilon >= due;
        case RoutineWait::Kind::Until:
            return wait.predicate();
    }
    return false;
}

void RoutineScheduler::AwaitAsync(const routine_detail::Binding& binding, RoutineWait wait,
                                  std::coroutine_handle<> handle) {
    AsyncWaiter waiter;
    waiter.handle = handle;
    waiter.owner = binding.ownerWatch;
    waiter.hasOwner = binding.owner != nullptr;
    waiter.due = _now + wait.seconds;
    waiter.wait = std::move(wait);
    waiter.frame = _frame;
    waiter.sequence = _nextSequence++;
    _async.push_back(std::move(waiter));
}

void RoutineScheduler::ResumeAsync() {
    // Take out what is ready now; routines that wait again during this phase join _async and are
    // looked at from the next frame on.
    _ready.clear();
    size_t kept = 0;
    for (size_t i = 0; i < _async.size(); ++i) {
        AsyncWaiter& waiter = _async[i];
        const bool ownerGone = waiter.hasOwner && waiter.owner.expired();
        // Destroying the suspended frame runs the destructors of its locals but no further
        // statement of its body.
        if (ownerGone) {
            waiter.handle.destroy();
            continue;
        }
        if (IsReady(waiter.wait, waiter.due, waiter.frame)) {
            _ready.push_back(std::move(waiter));
        } else {
            // Waiters that stay are moved down over the gaps, keeping their order; the test avoids
            // moving an element onto itself.
            if (kept != i)
                _async[kept] = std::move(waiter);
            ++kept;
        }
    }
    _async.resize(kept);
    // Waits other than delays count as ready at the current time. At time 2.0 a delay due at 1.98
    // therefore resumes before a NextFrame waiter, whichever was registered first.
    auto readyAt = [this](const AsyncWaiter& waiter) {
        return waiter.wait.kind == RoutineWait::Kind::Delay ? waiter.due : _now;
    };
    std::stable_sort(_ready.begin(), _ready.end(), [&](const AsyncWaiter& a, const AsyncWaiter& b) {
        const double ta = readyAt(a);
        const double tb = readyAt(b);
        if (ta != tb)
            return ta < tb;
        return a.sequence < b.sequence;
    });
    // Resumed routines that wait again join _async, never _ready, so this walk is stable.
    // Destruction is deferred to the end of the frame, so owners are valid for the whole phase.
    for (AsyncWaiter& waiter : _ready) waiter.handle.resume();
    _ready.clear();
}

void RoutineScheduler::StartStepped(const Component& owner, std::string name, SteppedRoutine routine) {
    auto handle = routine._handle;
    if (!handle)
        return;
    // Ownership of the frame passes to the entry; without this the parameter's destructor would
    // destroy it too.
    routine._handle = {};
    SteppedEntry entry;
    entry.id = _nextSteppedId++;
    entry.handle = handle;
    entry.owner = &owner;
    entry.ownerWatch = owner.Watch();
    entry.name = std::move(name);
    handle.promise().scheduler = this;
    handle.promise().id = entry.id;
    // The entry must be listed before the first step runs, because AwaitStepped and
    // SteppedFinished look it up by id.
    _stepped.push_back(std::move(entry));
    // While the depth is above zero no entry is erased, so a step may start or stop routines
    // without shifting the entries under a ResumeStepped loop further up the stack.
    ++_steppedDepth;
    handle.resume();
    --_steppedDepth;
    RemoveFinishedStepped();
}

void RoutineScheduler::AwaitStepped(uint64_t id, RoutineWait wait, std::coroutine_handle<> handle) {
    SteppedEntry* entry = FindStepped(id);
    if (entry == nullptr) {
        handle.destroy();
        return;
    }
    // A stop asked for while the step was running takes effect here, at the first point where the
    // frame is suspended and can be destroyed.
    if (entry->stopRequested) {
        entry->finished = true;
        handle.destroy();
        return;
    }
    entry->due = _now + wait.seconds;
    entry->wait = std::move(wait);
    entry->frame = _frame;
    entry->waiting = true;
}

void RoutineScheduler::SteppedFinished(uint64_t id) {
    if (SteppedEntry* entry = FindStepped(id)) {
        entry->finished = true;
        entry->waiting = false;
    }
}

RoutineScheduler::SteppedEntry* RoutineScheduler::FindStepped(uint64_t id) {
    for (SteppedEntry& entry : _stepped) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

void RoutineScheduler::Stop(SteppedEntry& entry) {
    if (entry.finished)
        return;
    if (entry.waiting) {
        entry.waiting = false;
        entry.finished = true;
        entry.handle.destroy();
    } else {
        // It is running right now (it stopped itself or was stopped by what it called):
        // it is freed when it next waits.
        entry.stopRequested = true;
    }
}

void RoutineScheduler::StopStepped(const Component& owner, std::string_view name) {
    // Names need not be unique: all entries of this owner with the name are stopped.
    for (SteppedEntry& entry : _stepped) {
        if (entry.owner == &owner && entry.name == name)
            Stop(entry);
    }
    RemoveFinishedStepped();
}

void RoutineScheduler::StopAllStepped(const Component& owner) {
    for (SteppedEntry& entry : _stepped) {
        if (entry.owner == &owner)
            Stop(entry);
    }
    RemoveFinishedStepped();
}

void RoutineScheduler::ResumeStepped() {
    // Entries appended by a resumed step lie beyond this count and wait for the next pass.
    const size_t count = _stepped.size();
    ++_steppedDepth;
    for (size_t i = 0; i < count && i < _stepped.size(); ++i) {
        SteppedEntry& entry = _stepped[i];
        if (!entry.waiting || entry.finished)
            continue;
        if (entry.ownerWatch.expired()) {
            Stop(entry);
            continue;
        }
        if (!IsReady(entry.wait, entry.due, entry.frame))
            continue;
        // Cleared before resuming, so that a step that stops itself takes the stopRequested branch
        // of Stop instead of destroying its own running frame.
        entry.waiting = false;
        auto handle = entry.handle;
        handle.resume();  // may add entries: `entry` is not used after this
    }
    --_steppedDepth;
    RemoveFinishedStepped();
}

void RoutineScheduler::RemoveFinishedStepped() {
    if (_steppedDepth > 0)
        return;
    std::erase_if(_stepped, [](const SteppedEntry& entry) { return entry.finished; });
}

size_t RoutineScheduler::RunningSteppedCount() const {
    return static_cast<size_t>(
        std::count_if(_stepped.begin(), _stepped.end(), [](const SteppedEntry& e) { return !e.finished; }));
}

}  // namespace soiree
