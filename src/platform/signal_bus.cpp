/*
 * Keeps one channel of subscriptions per signal type, found by slot number, and calls the live
 * ones in subscription order when a signal is fired. A slot must be declared before it is used;
 * other calls on it are reported and ignored. Handlers may subscribe, unsubscribe or fire again
 * while a delivery runs, so removal only marks an entry until the outermost delivery of that
 * channel ends. Member subscriptions also end when their owner expires.
 */
#include "platform/signal_bus.h"

#include <algorithm>
#include <string>

#include "platform/debug_assert.h"

namespace soiree {

struct SignalBus::Channel {
    struct Subscription {
        uint64_t id = 0;               // free-function subscriptions only
        const void* object = nullptr;  // member subscriptions: the owner, never read through
        MethodKey method{};
        LifeWatch watch;
        bool watched = false;
        bool removed = false;
        // Behind a pointer so the handler running now stays put when a subscribe grows the list.
        std::unique_ptr<const Delivery> deliver;

        // Free-function subscriptions are not watched, so they stay live until removed explicitly.
        bool IsLive() const { return !removed && !(watched && watch.expired()); }
    };

    std::vector<Subscription> subscriptions;
    int deliveries = 0;  // fires of this type running now, nested ones included
    bool hasRemoved = false;

    // Outside a delivery this erases the entry at once and shifts those after it, so callers must
    // not touch the reference or continue their loop afterwards. During a delivery the entry keeps
    // its place, because Deliver walks the list by index.
    void Remove(Subscription& subscription) {
        subscription.removed = true;
        hasRemoved = true;
        if (deliveries == 0)
            Compact();
    }
    void Compact() {
        if (!hasRemoved)
            return;
        std::erase_if(subscriptions, [](const Subscription& subscription) { return subscription.removed; });
        hasRemoved = false;
    }
    // Drops the subscriptions whose owners are gone; only outside a delivery.
    void Prune() {
        if (deliveries > 0)
            return;
        std::erase_if(subscriptions, [](const Subscription& subscription) { return !subscription.IsLive(); });
        hasRemoved = false;
    }
};

namespace {
// Neither watch ordering before the other means both share one owner. This works even after the
// owner has expired, and it tells a new object from a dead one whose address it reuses, which
// comparing object pointers alone cannot do.
bool SameOwner(const LifeWatch& a, const LifeWatch& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

void Report(const std::string& message) {
    DebugAssertFailed("SignalBus: " + message);
}
}  // namespace

SignalBus::SignalBus() = default;
SignalBus::~SignalBus() = default;

// The counter is shared by all buses, so a slot number means the same in each of them.
std::size_t SignalBus::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

// Declaring a slot again keeps its channel and subscriptions. Declaring slot 5 on an empty bus
// grows the list to 6 and leaves slots 0 to 4 null, which FindChannel returns just like a slot
// past the end. Channels sit behind pointers, so growing the list does not move one that is
// delivering.
void SignalBus::DeclareSlot(std::size_t slot) {
    if (slot >= _channels.size())
        _channels.resize(slot + 1);
    if (_channels[slot] == nullptr)
        _channels[slot] = std::make_unique<Channel>();
}

SignalBus::Channel* SignalBus::FindChannel(std::size_t slot) const {
    return slot < _channels.size() ? _channels[slot].get() : nullptr;
}

SignalBus::Channel* SignalBus::RequireChannel(std::size_t slot, std::string_view type,
                                              std::string_view operation) const {
    Channel* channel = FindChannel(slot);
    if (channel == nullptr) {
        Report(std::string(operation) + " of undeclared signal type " + std::string(type) + " ignored");
    }
    return channel;
}

void SignalBus::AddMember(std::size_t slot, std::string_view type, LifeWatch watch, const void* object,
                          MethodKey method, bool nullHandler, Delivery deliver) {
    Channel* channel = RequireChannel(slot, type, "subscribe");
    if (channel == nullptr)
        return;
    if (nullHandler) {
        Report("subscribe to " + std::string(type) + " with a null member handler ignored");
        return;
    }
    // Does nothing during a delivery, so dead entries can remain and the loop below checks IsLive
    // itself.
    channel->Prune();
    for (const Channel::Subscription& existing : channel->subscriptions) {
        if (existing.IsLive() && existing.object == object && existing.method == method &&
            SameOwner(existing.watch, watch)) {
            Report("the same handler of the same object subscribed twice to " + std::string(type) +
                   "; the second subscription is ignored");
            return;
        }
    }
    Channel::Subscription& added = channel->subscriptions.emplace_back();
    added.object = object;
    added.method = method;
    added.watch = std::move(watch);
    added.watched = true;
    added.deliver = std::make_unique<const Delivery>(std::move(deliver));
}

void SignalBus::RemoveMember(std::size_t slot, std::string_view type, const LifeWatch& watch,
                             const void* object, MethodKey method) {
    Channel* channel = RequireChannel(slot, type, "unsubscribe");
    if (channel == nullptr)
        return;
    // Liveness is not required here, so an entry whose owner has expired but which is not yet
    // pruned can still be removed through its own watch.
    for (Channel::Subscription& existing : channel->subscriptions) {
        if (!existing.removed && existing.watched && existing.object == object && existing.method == method &&
            SameOwner(existing.watch, watch)) {
            channel->Remove(existing);
            return;
        }
    }
    // An owner that is gone has already lost its subscriptions; only a live one can miss.
    if (IsAlive(watch)) {
        Report("unsubscribe from " + std::string(type) +
               " found no subscription of that handler of that object");
    }
}

SubscriptionId SignalBus::AddFunction(std::size_t slot, std::string_view type, bool emptyHandler,
                                      Delivery deliver) {
    Channel* channel = RequireChannel(slot, type, "subscribe");
    if (channel == nullptr)
        return {};
    if (emptyHandler) {
        Report("subscribe to " + std::string(type) + " with an empty handler ignored");
        return {};
    }
    channel->Prune();
    Channel::Subscription& added = channel->subscriptions.emplace_back();
    // The counter serves every channel of this bus, so an id used with the wrong signal type
    // matches nothing there and is reported by RemoveFunction.
    added.id = _nextId++;
    added.deliver = std::make_unique<const Delivery>(std::move(deliver));
    return SubscriptionId{added.id};
}

void SignalBus::RemoveFunction(std::size_t slot, std::string_view type, SubscriptionId id) {
    Channel* channel = RequireChannel(slot, type, "unsubscribe");
    if (channel == nullptr)
        return;
    // An invalid id skips the search and goes straight to the report. Member subscriptions keep id
    // 0.
    if (id.IsValid()) {
        for (Channel::Subscription& existing : channel->subscriptions) {
            if (!existing.removed && existing.id == id.value) {
                channel->Remove(existing);
                return;
            }
        }
    }
    Report("unsubscribe from " + std::string(type) + " with subscription id " + std::to_string(id.value) +
           ", which is not subscribed to it");
}

void SignalBus::Deliver(std::size_t slot, std::string_view type, const void* value) {
    Channel* channel = RequireChannel(slot, type, "fire");
    if (channel == nullptr)
        return;
    // Ends the delivery even if a handler throws, so later removals are still compacted.
    struct DeliveryScope {
        Channel& channel;
        explicit DeliveryScope(Channel& running) : channel(running) { ++channel.deliveries; }
        ~DeliveryScope() {
            // A nested fire of the same type raises the count to 2, and its end lowers it to 1, so
            // only the outer delivery compacts.
            if (--channel.deliveries == 0)
                channel.Compact();
        }
    } scope(*channel);

    // Handlers subscribed during this delivery sit past `count` and wait for the next fire.
    const std::size_t count = channel->subscriptions.size();
    // Say there are 3 entries and the first handler removes the second and adds a fourth. Index 1
    // is skipped, index 2 still runs, the fourth waits, and compaction then leaves 3.
    for (std::size_t i = 0; i < count; ++i) {
        Channel::Subscription& subscription = channel->subscriptions[i];
        if (subscription.removed)
            continue;
        if (!subscription.IsLive()) {
            // Marked rather than erased, since erasing would shift the entries this loop, or an
            // outer one, has yet to visit.
            subscription.removed = true;
            channel->hasRemoved = true;
            continue;
        }
        // Taken before the call because a handler that subscribes may reallocate the list and
        // leave the subscription reference dangling, while the pointed-to Delivery stays where it
        // is.
        const Delivery& deliver = *subscription.deliver;
        deliver(value);
    }
}

}  // namespace soiree
