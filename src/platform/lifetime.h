#pragma once
// A liveness flag owned by an object and watched weakly by whatever refers to it (handles,
// signal subscriptions, routines, tweens). Once the owner ends it, every watcher reads it as gone.
#include <memory>

namespace soiree {

using LifeWatch = std::weak_ptr<const void>;

class Lifetime {
public:
    Lifetime() : _alive(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    LifeWatch Watch() const { return _alive; }
    bool IsAlive() const { return _alive != nullptr; }
    void End() { _alive.reset(); }

private:
    std::shared_ptr<const void> _alive;
};

inline bool IsAlive(const LifeWatch& watch) {
    return !watch.expired();
}

}  // namespace soiree
