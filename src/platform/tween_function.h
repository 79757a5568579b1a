#pragma once
// A move-only callable stored inline, for tween callbacks, getters and setters: a tween keeps its
// callbacks in its pooled slot, so starting one never allocates. A callable larger than the
// inline storage does not compile; capture less (a pointer, a Ref) or pass a std::function,
// which fits and carries its own storage.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace soiree {

template <class Signature>
class TweenFunction;

template <class R, class... Args>
class TweenFunction<R(Args...)> {
public:
    // Bytes of captured state a callable may hold: six pointers, or a std::function.
    static constexpr size_t kInlineBytes = 48;

    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}

    template <class F, class Stored = std::decay_t<F>>
    requires(!std::is_same_v<Stored, TweenFunction> && std::is_invocable_r_v<R, Stored&, Args...>)
        TweenFunction(F&& callable) {
        static_assert(sizeof(Stored) <= kInlineBytes,
                      "tween callable too large: capture less or pass a std::function");
        static_assert(alignof(Stored) <= alignof(std::max_align_t), "tween callable over-aligned");
        static_assert(std::is_nothrow_move_constructible_v<Stored>,
                      "tween callable must move without throwing");
        new (_storage) Stored(std::forward<F>(callable));
        _ops = &kOps<Stored>;
    }

    TweenFunction(TweenFunction&& other) noexcept { TakeFrom(other); }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenFunction(const TweenFunction&) = delete;
    TweenFunction& operator=(const TweenFunction&) = delete;
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    R operator()(Args... args) { return _ops->invoke(_storage, std::forward<Args>(args)...); }

    void Reset() {
        if (_ops != nullptr)
            _ops->destroy(_storage);
        _ops = nullptr;
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*move)(void* to, void* from);
        void (*destroy)(void* storage);
    };

    template <class Stored>
    static constexpr Ops kOps{
        [](void* storage, Args&&... args) -> R {
            return (*static_cast<Stored*>(storage))(std::forward<Args>(args)...);
        },
        [](void* to, void* from) { new (to) Stored(std::move(*static_cast<Stored*>(from))); },
        [](void* storage) { static_cast<Stored*>(storage)->~Stored(); },
    };

    void TakeFrom(TweenFunction& other) {
        if (other._ops == nullptr)
            return;
        other._ops->move(_storage, other._storage);
        _ops = other._ops;
        other.Reset();
    }

    alignas(std::max_align_t) unsigned char _storage[kInlineBytes];
    const Ops* _ops = nullptr;
};

using TweenCallback = TweenFunction<void()>;

}  // namespace soiree
