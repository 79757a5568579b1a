#pragma once
// The bot's choices: from what it sees, the next thing a good player would do (close a panel,
// follow the tutorial's arrow, serve, buy, collect, let guests in, hand out caps, clean, pour),
// where to stand for it and when it is done. Ties and patience are drawn from its own seeded
// numbers, so a seed repeats a game exactly.
#include <map>
#include <optional>
#include <string>

#include "app/sim/bot_perception.h"
#include "platform/random.h"

namespace soiree {

enum class GoalKind {
    Close,
    Wait,
    Tutorial,
    Serve,
    Buy,
    Upgrades,
    CapShelves,
    Collect,
    Admit,
    Caps,
    PickUp,
    Dump,
    Pour
};

struct Goal {
    GoalKind kind = GoalKind::Wait;
    std::string place;             // the scene object to walk to; empty: `point`, or stay
    std::optional<Vector3> point;  // a floor point to walk to
    std::string button;            // Close: what to click; Buy: what to click once it can be clicked
    std::string what;              // what it is about (Buy: the offer's name)
    double longest = 1.0;          // seconds to stand there at most
    std::string hint;              // Tutorial: the hint shown when chosen
    int drinks = 0;                // Serve and Pour: drinks carried when chosen
    int garbage = 0;               // PickUp: garbage pieces carried when chosen
    int guests = 0;                // Caps: guests queued at the station when chosen
};

class BotPlanner {
public:
    explicit BotPlanner(uint64_t seed);

    // Forgets the places it left alone (a restart begins a new game clock).
    void Forget() { _avoidUntil.clear(); }
    // Notes the prices the view shows (panels and buttons that are hidden later).
    void Remember(const BotView& view);
    Goal Choose(const BotView& view);
    // Standing at the goal's place since `since` (game time): whether it is done.
    bool Done(const Goal& goal, const BotView& view, double since) const;
    // The goal ended standing at its place: one that changed nothing is left alone for a while.
    void Ended(const Goal& goal, const BotView& view);
    // The goal's place could not be reached: it is not chosen again for a while.
    void Unreachable(const Goal& goal, double now);
    // Standing there: the button to click now, if any.
    std::string ClickNow(const Goal& goal, const BotView& view) const;

private:
    std::optional<int> PriceOf(const std::string& name) const;
    std::optional<Goal> Purchase(const BotView& view);
    std::optional<int> CheapestOffer(const BotView& view) const;
    bool UpgradeWorthIt(int price, const BotView& view) const;
    std::optional<Goal> FollowArrow(const BotView& view);
    std::optional<Goal> Serve(const BotView& view);
    std::optional<Goal> Cleaning(const BotView& view);
    std::optional<Goal> Pour(const BotView& view);
    std::optional<Goal> CollectPile(const BotView& view, int atLeast);
    double Patience(double low, double high);

    bool Avoided(const std::string& place, double now) const;

    RandomEngine _random;
    std::map<std::string, double> _avoidUntil;  // places that could not be reached, until this game time
    double _now = 0.0;
    std::map<std::string, int> _prices;  // last price seen, by offer name or panel button
};

}  // namespace soiree
