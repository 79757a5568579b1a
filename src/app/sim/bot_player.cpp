#include "app/sim/bot_player.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "app/shared/command_line.h"
#include "app/sim/avatar_walker.h"
#include "app/sim/bot_hands.h"
#include "app/sim/bot_perception.h"
#include "app/sim/bot_planner.h"
#include "app/sim/runner.h"

namespace soiree {
namespace {

// A walk that has not arrived in this much game time is given up and the next goal chosen.
constexpr double kLongestWalk = 45.0;
// Frames between two looks while standing at a goal, and between two checks for locked controls
// while walking.
constexpr int kLookEvery = 6;
constexpr int kLockCheckEvery = 30;
// Random input: the chance per frame that a burst starts, and how long a stick burst lasts.
constexpr float kBurstChance = 1.0f / 900.0f;
constexpr int kShortestBurst = 20;
constexpr int kLongestBurst = 120;
// Random input: the chance per frame of a restart, about one in ten minutes of game time.
constexpr float kRestartChance = 1.0f / (60.0f * 600.0f);
// The longest game --seconds may ask for: a week.
constexpr double kLongestGame = 7.0 * 24.0 * 3600.0;
// How far the avatar steps off a place to step on it again, in metres.
constexpr float kStepOffDistance = 2.5f;
// How long a site may take no money before the avatar steps off and on again.
constexpr double kStallSeconds = 1.5;

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

class BotPlayer {
public:
    BotPlayer(SimGame& game, const BotOptions& options)
        : _game(game),
          _options(options),
          _planner(options.seed),
          _hands(game),
          _noise(options.seed ^ 0xF1D6E7ull) {}

    BotHands& hands() { return _hands; }

    // Input for the coming frame; returns false once the house is full.
    bool Act() {
        if (_options.randomInput && Fidget())
            return true;
        if (!_goal) {
            const BotView view = Look();
            if (view.FullHouse())
                return false;
            Begin(_planner.Choose(view));
        }
        if (_walk) {
            Walk();
        } else {
            Stand();
        }
        return true;
    }

    // What the player sees, remembered for its choices.
    BotView Look() {
        BotView view = Eyes().Look();
        _planner.Remember(view);
        return view;
    }
    // What the player sees, for reporting only: the choices never depend on when it is asked.
    BotView See() const { return Eyes().Look(); }

    // Random input: now and then the player closes the game and opens it again.
    bool WantsRestart() { return _options.randomInput && _noise.Value() < kRestartChance; }
    // After a restart: a new scene, nothing of the old one is kept.
    void Forget() {
        GiveUp();
        _planner.Forget();
    }

private:
    double Now() const { return _game.scene().time().time; }
    // The eyes on the scene on show, which a restart replaces.
    BotEyes Eyes() const { return BotEyes(_game.scene()); }

    void Begin(Goal goal) {
        _goal = std::move(goal);
        _since = Now();
        _countdown = 0;
        _walk.reset();
        _stepOff.reset();
        if (!_goal->place.empty()) {
            GameObject* target = _game.scene().FindByPath(_goal->place);
            if (target == nullptr)
                return;
            _walk.emplace(*target);
            // Sites and money piles count the avatar that steps on, not one already standing there.
            if (_goal->place == _standingAt &&
                (_goal->kind == GoalKind::Buy || _goal->kind == GoalKind::Collect))
                _stepOff = StepOffPoint(target->transform().position());
        } else if (_goal->point) {
            _walk.emplace(*_goal->point);
        }
        if (_walk)
            _standingAt.clear();
        if (_stepOff)
            _walk.emplace(*_stepOff);
    }

    // A floor point a few steps from the avatar, away from `place`.
    Vector3 StepOffPoint(const Vector3& place) const {
        const Vector3 avatar = Eyes().AvatarPosition();
        Vector3 away(avatar.x - place.x, 0.0f, avatar.z - place.z);
        const float length = std::hypot(away.x, away.z);
        away = length > 0.1f ? away / length : Vector3(0.0f, 0.0f, 1.0f);
        return avatar + away * kStepOffDistance;
    }

    void Walk() {
        if (++_countdown >= kLockCheckEvery) {
            _countdown = 0;
            if (Eyes().ControlsLocked())
                return GiveUp();
        }
        const AvatarWalk::Step step = _walk->Advance(_game.scene());
        if (step == AvatarWalk::Step::Walking && Now() - _since <= kLongestWalk) {
            _hands.Stick(_walk->direction());
            return;
        }
        if (step != AvatarWalk::Step::Arrived && !_stepOff) {
            _planner.Unreachable(*_goal, Now());
            return GiveUp();
        }
        _walk.reset();
        if (_stepOff) {  // off the place: now onto it
            _stepOff.reset();
            Begin(*_goal);
            return;
        }
        _hands.Release();
        _standingAt = _goal->place;
        _since = Now();
        _countdown = 0;
        _lastCoins.reset();
    }

    void Stand() {
        _hands.Release();
        if (_countdown-- > 0)
            return;
        _countdown = kLookEvery;
        const BotView view = Look();
        if (const std::string button = _planner.ClickNow(*_goal, view); !button.empty()) {
            if (!_hands.Click(button).empty() || _goal->kind == GoalKind::Close)
                _goal.reset();
            return;
        }
        if (_planner.Done(*_goal, view, _since) || Stalled(view)) {
            _planner.Ended(*_goal, view);
            _goal.reset();
        }
    }

    // A site that stops taking money while there is money to pay (someone else left its volume,
    // which halts the payment until the avatar steps on again) is left, to be stepped on afresh.
    bool Stalled(const BotView& view) {
        if (_goal->kind != GoalKind::Buy || !_goal->button.empty())
            return false;
        if (!_lastCoins || view.coins != *_lastCoins) {
            _lastCoins = view.coins;
            _lastPayment = view.time;
        }
        return view.time - _lastPayment > kStallSeconds;
    }

    void GiveUp() {
        _hands.Release();
        _walk.reset();
        _stepOff.reset();
        _standingAt.clear();
        _goal.reset();
    }

    // Random player input: now and then a burst of stick moves in one direction or a tap
    // somewhere on the screen. Returns true while a burst holds the stick.
    bool Fidget() {
        if (_burstFrames > 0) {
            if (--_burstFrames == 0)
                GiveUp();
            return _burstFrames > 0;
        }
        if (_noise.Value() >= kBurstChance)
            return false;
        if (_noise.Range(0, 3) == 0) {
            _hands.Tap({_noise.Range(0.0f, 1080.0f), _noise.Range(0.0f, 1920.0f)});
            return false;
        }
        _walk.reset();
        _hands.Stick({_noise.Range(-1.0f, 1.0f), _noise.Range(-1.0f, 1.0f)});
        _burstFrames = _noise.Range(kShortestBurst, kLongestBurst + 1);
        return true;
    }

    SimGame& _game;
    const BotOptions& _options;
    BotPlanner _planner;
    BotHands _hands;
    RandomEngine _noise;
    std::optional<Goal> _goal;
    std::optional<AvatarWalk> _walk;
    std::optional<Vector3> _stepOff;               // first off the place the avatar stands on
    std::string _standingAt;                       // the place the avatar walked to last and still stands at
    std::optional<std::optional<int>> _lastCoins;  // Buy: the wallet at the last payment seen
    double _lastPayment = 0.0;
    double _since = 0.0;
    int _countdown = 0;
    int _burstFrames = 0;
};

// Progress on standard error every few seconds of wall time: game time, coins and what was bought
// since the line before.
class ProgressLines {
public:
    ProgressLines(const BotOptions& options, std::ostream& err, const BotView& start)
        : _every(options.progressEverySeconds), _err(err), _reported(start.owned), _last(Clock::now()) {}

    // `played`: the game time of this run, across restarts.
    void MaybePrint(BotPlayer& player, double played) {
        if (std::chrono::duration<double>(Clock::now() - _last).count() < _every)
            return;
        _last = Clock::now();
        const BotView view = player.See();
        std::vector<std::string> bought;
        for (const std::string& name : view.owned)
            if (std::find(_reported.begin(), _reported.end(), name) == _reported.end())
                bought.push_back(name);
        _reported = view.owned;
        _err << "soiree-sim: bot: game time " << static_cast<long long>(played) << " s, coins "
             << view.coins.value_or(0) << ", " << view.owned.size() << " of " << BotView::FullHouseItems()
             << " owned; bought: " << (bought.empty() ? "nothing" : Joined(bought)) << "\n"
             << std::flush;
    }

private:
    using Clock = std::chrono::steady_clock;
    double _every;
    std::ostream& _err;
    std::vector<std::string> _reported;
    Clock::time_point _last;
};

}  // namespace

std::string ParseBotOption(const std::string& option, const std::string& value, BotOptions& options) {
    if (option == "--record") {
        if (value.empty())
            return "option --record needs a file path";
        options.recordPath = value;
        return command_line::CheckOutputFile(option, value);
    }
    double seconds = 0.0;
    std::istringstream stream(value);
    stream.imbue(std::locale::classic());
    stream >> seconds;
    if (!stream || stream.peek() != std::char_traits<char>::eof() || !(seconds > 0.0) ||
        seconds > kLongestGame)
        return "option --seconds: \"" + value + "\" is not a number of seconds above 0 and at most " +
               std::to_string(static_cast<long long>(kLongestGame));
    options.seconds = seconds;
    return {};
}

int RunBot(SimGame& game, const BotOptions& options, std::ostream& out, std::ostream& err) {
    std::ofstream record;
    if (options.recordPath) {
        record.open(*options.recordPath, std::ios::binary | std::ios::trunc);
        if (!record) {
            err << "soiree-sim: --record: cannot write the file \"" << *options.recordPath << "\"\n";
            return kExitUsage;
        }
    }
    BotPlayer player(game, options);
    if (options.recordPath)
        player.hands().StartRecording();
    player.hands().Frame();  // input counts from the game's first frame on
    ProgressLines progress(options, err, player.See());
    bool full = false;
    double playedBefore = 0.0;  // game time of the sessions before the last restart
    const auto played = [&] { return playedBefore + game.scene().time().time; };
    while (!game.StopRequested() && game.loadError().empty() && played() < options.seconds) {
        if (player.WantsRestart()) {
            playedBefore = played();
            if (std::string error = player.hands().Restart(); !error.empty()) {
                err << "soiree-sim: bot: restart: " << error << "\n";
                return kExitNotSaved;
            }
            player.Forget();
            continue;
        }
        if (!player.Act()) {
            full = true;
            break;
        }
        player.hands().Frame();
        progress.MaybePrint(player, played());
    }
    player.hands().Release();
    const BotView end = player.See();
    const bool stopped = !full && played() < options.seconds;
    if (full) {
        err << "soiree-sim: bot: full house at game time " << played() << " s\n";
    } else {
        err << (stopped ? "soiree-sim: bot: stopped" : "soiree-sim: bot: no full house") << " at game time "
            << played() << " s: " << end.owned.size() << " of " << BotView::FullHouseItems() << " owned ("
            << Joined(end.owned) << "), coins " << end.coins.value_or(0) << "\n";
    }
    if (options.recordPath) {
        record << "# Recorded by soiree-sim --bot --seed " << options.seed
               << "; replays on a fresh store with the same --seed.\n"
               << player.hands().Script();
        if (!record.flush()) {
            err << "soiree-sim: --record: cannot write the file \"" << *options.recordPath << "\"\n";
            return kExitUsage;
        }
    }
    out << game.DumpGame().dump() << "\n" << std::flush;
    return full || stopped ? kExitOk : kExitFailed;
}

}  // namespace soiree
