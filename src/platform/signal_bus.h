#pragma once
// The signal bus: components talk through signals, small value records (EarnMoneySignal,
// StickmanGoSignal, ...) that are handed to every handler subscribed to the record's type.
//
// Contract
// - Main thread only.
// - A type is declared before anyone subscribes to it or fires it; declaring it again is harmless.
//   Subscribing to, unsubscribing from or firing an undeclared type is a programming error: it is
//   logged with the type's name and asserted (debug_assert.h), and then the call does nothing.
// - Fire is synchronous: every handler subscribed to the type runs, in subscription order, before
//   Fire returns. Firing a declared type that nobody listens to does nothing.
// - During a delivery a handler may call Fire (delivered at once, nested inside the outer fire),
//   Subscribe (the new handler hears the next fire of that type, not the one running now),
//   Unsubscribe (a handler removed before its turn in the running delivery is not called) and
//   Declare. It may not destroy the bus.
// - Member subscriptions belong to an owner: any object with `LifeWatch Watch() const`, such as
//   every Component. A handler whose owner's watch has expired is never called again and is
//   dropped, so a destroyed component's subscriptions go away with it. The same handler of the
//   same object is subscribed at most once per type; Unsubscribe names that handler and object.
// - Free-function subscriptions (services, tests) live until Unsubscribe with their id or the end
//   of the bus.
// - Fire allocates nothing: removals only mark entries, which are compacted once no delivery of
//   their type is running.
//
// Ownership: the bus owns copies of the handlers. It never owns an owner object and calls into one
// only while the owner's watch says it is alive.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/lifetime.h"
#include "platform/type_name.h"

namespace soiree {

// An object whose liveness the bus can watch.
template <class Owner>
concept SignalOwner = requires(const Owner& owner) {
    { owner.Watch() } -> std::convertible_to<LifeWatch>;
};

// Names one free-function subscription. The default value names none.
struct SubscriptionId {
    uint64_t value = 0;
    bool IsValid() const { return value != 0; }
    friend bool operator==(SubscriptionId, SubscriptionId) = default;
};

class SignalBus {
public:
    SignalBus();
    ~SignalBus();
    SignalBus(const SignalBus&) = delete;
    SignalBus& operator=(const SignalBus&) = delete;

    template <class T>
    void Declare() {
        DeclareSlot(SlotOf<T>());
    }
    template <class T>
    bool IsDeclared() const {
        return FindChannel(SlotOf<T>()) != nullptr;
    }

    // Member handlers, with the value or without it:
    //   bus.Subscribe<EarnMoneySignal>(*this, &GameManager::OnEarnMoney);
    //   bus.Subscribe<PayMoneySignal>(*this, &UpgradeButton::Refresh);
    template <class T, SignalOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
    void Subscribe(Owner& owner, void (Class::*handler)(const T&)) {
        Class* target = &owner;
        AddMember(
            SlotOf<T>(), TypeName<T>(), owner.Watch(), IdentityOf(owner), KeyOf(handler), handler == nullptr,
            [target, handler](const void* value) { (target->*handler)(*static_cast<const T*>(value)); });
    }
    template <class T, SignalOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
    void Subscribe(Owner& owner, void (Class::*handler)()) {
        Class* target = &owner;
        AddMember(SlotOf<T>(), TypeName<T>(), owner.Watch(), IdentityOf(owner), KeyOf(handler),
                  handler == nullptr, [target, handler](const void*) { (target->*handler)(); });
    }
    template <class T, SignalOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
    void Unsubscribe(Owner& owner, void (Class::*handler)(const T&)) {
        RemoveMember(SlotOf<T>(), TypeName<T>(), owner.Watch(), IdentityOf(owner), KeyOf(handler));
    }
    template <class T, SignalOwner Owner, class Class>
    requires std::derived_from<Owner, Class>
    void Unsubscribe(Owner& owner, void (Class::*handler)()) {
        RemoveMember(SlotOf<T>(), TypeName<T>(), owner.Watch(), IdentityOf(owner), KeyOf(handler));
    }

    // Free-function handlers. An empty handler or an undeclared type is reported and gives an
    // invalid id.
    template <class T>
    SubscriptionId Subscribe(std::function<void(const T&)> handler) {
        const bool empty = !handler;
        return AddFunction(
            SlotOf<T>(), TypeName<T>(), empty,
            [handler = std::move(handler)](const void* value) { handler(*static_cast<const T*>(value)); });
    }
    template <class T>
    void Unsubscribe(SubscriptionId id) {
        RemoveFunction(SlotOf<T>(), TypeName<T>(), id);
    }

    template <class T>
    void Fire(const T& value) {
        Deliver(SlotOf<T>(), TypeName<T>(), &value);
    }

private:
    struct Channel;
    using Delivery = std::function<void(const void* value)>;
    // The bytes of a member-function pointer: two subscriptions name the same handler when
    // their keys are equal.
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;

    template <class T>
    static std::size_t SlotOf() {
        static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "a signal type is a plain value record");
        static const std::size_t slot = NextSlot();
        return slot;
    }
    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey), "member-function pointers must fit the key");
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }
    // The complete object's address, whichever base the caller named it by.
    template <class Owner>
    static const void* IdentityOf(const Owner& owner) {
        if constexpr (std::is_polymorphic_v<Owner>) {
            return dynamic_cast<const void*>(&owner);
        } else {
            return &owner;
        }
    }

    static std::size_t NextSlot();
    void DeclareSlot(std::size_t slot);
    Channel* FindChannel(std::size_t slot) const;
    Channel* RequireChannel(std::size_t slot, std::string_view type, std::string_view operation) const;
    void AddMember(std::size_t slot, std::string_view type, LifeWatch watch, const void* object,
                   MethodKey method, bool nullHandler, Delivery deliver);
    void RemoveMember(std::size_t slot, std::string_view type, const LifeWatch& watch, const void* object,
                      MethodKey method);
    SubscriptionId AddFunction(std::size_t slot, std::string_view type, bool emptyHandler, Delivery deliver);
    void RemoveFunction(std::size_t slot, std::string_view type, SubscriptionId id);
    void Deliver(std::size_t slot, std::string_view type, const void* value);

    // Indexed by the type's slot; null where the type was not declared on this bus.
    std::vector<std::unique_ptr<Channel>> _channels;
    uint64_t _nextId = 1;
};

}  // namespace soiree
