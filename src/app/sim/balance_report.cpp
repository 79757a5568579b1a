/*
 * Turns a running game into a time series and a list of dated milestones, kept in memory until
 * Write puts them into the three files. OnBoot builds small predicates over the new scene's
 * components and subscribes to the signal bus; the signal handlers add to running totals. OnFrame
 * then advances the clock, moves the frame's earnings into a sliding window, checks the milestones
 * and samples last, so a sample sees all that its frame did. Predicates are replaced at each boot,
 * while totals, samples and milestones carry on. The expected order is OnBoot, Begin, OnFrame per
 * frame, End, Write.
 */
#include "app/sim/balance_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/sim/balance_plot.h"
#include "app/sim/sim_game.h"
#include "cap_station/queue_collector.h"
#include "economy/room_unlocker.h"
#include "frame/signals.h"
#include "platform/regular_file.h"
#include "production/generator.h"
#include "production/generator_pizza.h"
#include "staff/cap_attendant.h"
#include "staff/cleaner.h"
#include "staff/doorman.h"
#include "staff/waiter.h"
#include "tutorial/tutorial_manager.h"
#include "venue/collector.h"

namespace soiree {
namespace {

constexpr const char* kCsvFile = "balance.csv";
constexpr const char* kPlotFile = "balance.png";
constexpr const char* kSummaryFile = "summary.txt";
// The window is one minute long, so the plain sum of its earnings is already the income per minute
// and needs no scaling.
constexpr double kIncomeWindowSeconds = 60.0;
// Frames of 1/60 s add up to a whole second only within rounding.
constexpr double kTimeSlack = 1e-6;

// Adds one check per component found now; objects created later are not watched. The check tests
// its Ref before using it, so an empty one reads as not built.
template <class T>
void WatchBuilt(const Scene& scene, std::vector<std::function<bool()>>& checks) {
    for (T* component : scene.Existing<T>()) {
        Ref<T> watched(*component);
        checks.push_back([watched] { return watched && watched->IsBuilded(); });
    }
}

// Pushes a check and a name together. OnBoot pairs the two lists by index, so both must start
// empty and grow in step.
template <class T>
void WatchStaff(const Scene& scene, std::vector<std::function<bool()>>& checks,
                std::vector<std::string>& names) {
    for (T* component : scene.Existing<T>()) {
        Ref<T> watched(*component);
        checks.push_back([watched] { return watched && watched->IsUnlocked(); });
        names.push_back(component->gameObject().Path());
    }
}

int CountTrue(const std::vector<std::function<bool()>>& checks) {
    int count = 0;
    for (const auto& check : checks) count += check() ? 1 : 0;
    return count;
}

// The top-level object a room's look belongs to ("RoomB" for "RoomB/Look"), or `fallback`.
std::string RoomName(const Ref<GameObject>& look, const char* fallback) {
    if (!look)
        return fallback;
    const std::string path = look->Path();
    // Without a slash, find returns npos and substr keeps the whole path.
    return path.substr(0, path.find('/'));
}

std::string Seconds(double time) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f s", time);
    return text;
}

}  // namespace

// Leaves the three files behind empty, since opening them for the test truncates what an earlier
// report wrote. It stops at the first problem.
std::string BalanceReport::PrepareFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // A path taken by something other than a folder gets its own message here, ahead of the
    // system's error from create_directories.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_directory(folder, error))
        return "--report: \"" + folder.string() + "\" is not a folder";
    std::filesystem::create_directories(folder, error);
    if (error)
        return "--report: cannot create the folder \"" + folder.string() + "\": " + error.message();
    for (const char* name : {kCsvFile, kPlotFile, kSummaryFile}) {
        const std::filesystem::path file = folder / name;
        // Must come before the open below, which would already create or truncate the file.
        if (std::string problem = RegularFileProblem(file); !problem.empty())
            return "--report: \"" + file.string() + "\" " + problem;
        if (!std::ofstream(file, std::ios::binary | std::ios::trunc))
            return "--report: cannot write \"" + file.string() + "\"";
    }
    return {};
}

// The name is the identity: a later session finds the entry of an earlier one, and equal names
// share one entry. A new entry goes to the end, which sets the order in the summary. The reference
// holds until the next append.
BalanceMilestone& BalanceReport::Milestone(const std::string& name) {
    for (BalanceMilestone& milestone : _milestones)
        if (milestone.name == name)
            return milestone;
    return _milestones.emplace_back(BalanceMilestone{name, std::nullopt, false});
}

void BalanceReport::OnBoot(SimGame& game) {
    GameSession& session = *game.session();
    // Read before the increment, or no session would ever count as the first.
    const bool firstSession = _sessions == 0;
    ++_sessions;
    // The bus lives as long as the session, and this report outlives the game.
    session.signalBus().Subscribe<EarnMoneySignal>(
        [this](const EarnMoneySignal& earned) { _earnedThisFrame += earned.MoneyCount; });
    // Guests go straight into a running total, while earnings wait for OnFrame because the window
    // needs a time for them.
    session.signalBus().Subscribe<StickmanChealSignal>(
        [this](const StickmanChealSignal&) { ++_guestsServed; });

    const Scene& scene = session.scene();
    // The old checks look at the previous scene's components; kept, they would be counted along
    // with the new ones.
    _builtChecks.clear();
    _staffChecks.clear();
    _watched.clear();
    WatchBuilt<Generator>(scene, _builtChecks);
    WatchBuilt<Collector>(scene, _builtChecks);
    WatchBuilt<QueueCollector>(scene, _builtChecks);
    WatchBuilt<GeneratorPizza>(scene, _builtChecks);
    std::vector<std::string> staffNames;
    WatchStaff<Officer>(scene, _staffChecks, staffNames);
    WatchStaff<OfficerType2>(scene, _staffChecks, staffNames);
    WatchStaff<OfficerType3>(scene, _staffChecks, staffNames);
    WatchStaff<OfficerType4>(scene, _staffChecks, staffNames);

    if (TutorialManager* tutorial = scene.FindObjectOfType<TutorialManager>(true)) {
        Ref<TutorialManager> watched(*tutorial);
        _watched.push_back(
            {"tutorial finished", [watched] { return watched && watched->TutorialSaver() == 1; }});
    }
    // Shared by the room milestones and the full house. Without a RoomUnlocker it stays empty and
    // puts no condition on the full house.
    std::vector<std::function<bool()>> rooms;
    if (RoomUnlocker* unlocker = scene.FindObjectOfType<RoomUnlocker>(true)) {
        Ref<RoomUnlocker> watched(*unlocker);
        rooms.push_back([watched] { return watched && watched->IsUnlocked; });
        rooms.push_back([watched] { return watched && watched->IsUnlocked2; });
        _watched.push_back({"room " + RoomName(unlocker->roomToUnlock, "Room1") + " bought", rooms[0]});
        _watched.push_back({"room " + RoomName(unlocker->roomToUnlock2, "Room2") + " bought", rooms[1]});
    }
    for (size_t index = 0; index < staffNames.size(); ++index)
        _watched.push_back({staffNames[index] + " hired", _staffChecks[index]});
    // all_of is true for an empty list, so a scene with nothing to build could otherwise count as
    // a full house at once.
    if (!_builtChecks.empty()) {
        _watched.push_back({"full house", [this, rooms] {
                                const auto yes = [](const std::function<bool()>& check) { return check(); };
                                return std::all_of(_builtChecks.begin(), _builtChecks.end(), yes) &&
                                       std::all_of(_staffChecks.begin(), _staffChecks.end(), yes) &&
                                       std::all_of(rooms.begin(), rooms.end(), yes);
                            }});
    }
    // Registered before anything is reached, so the summary can also list what never was.
    for (const Watched& watched : _watched) Milestone(watched.name);
    CheckMilestones(firstSession);
}

// A milestone is settled once, by a time or by beforeRun, and its predicate is not asked again;
// losing the state later changes nothing.
void BalanceReport::CheckMilestones(bool atFirstSession) {
    for (const Watched& watched : _watched) {
        BalanceMilestone& milestone = Milestone(watched.name);
        if (milestone.time || milestone.beforeRun || !watched.reached())
            continue;
        // What holds as the first session opens was kept in the store from an earlier game.
        if (atFirstSession)
            milestone.beforeRun = true;
        else
            milestone.time = _time;
    }
}

void BalanceReport::Begin(SimGame& game) {
    Sample(game);
    // Without this, the initial 0.0 would make the first frame take a second sample right away.
    _nextSample = 1.0;
}

void BalanceReport::OnFrame(SimGame& game, float deltaTime) {
    _time += deltaTime;
    if (_earnedThisFrame != 0) {
        _lastMinuteEarnings.emplace_back(_time, _earnedThisFrame);
        _lastMinuteTotal += _earnedThisFrame;
        _earnedThisFrame = 0;
    }
    // Entries are in time order, so checking the front is enough. Coins earned at 10.0 s leave the
    // window when the clock reaches 70.0 s.
    while (!_lastMinuteEarnings.empty() &&
           _lastMinuteEarnings.front().first <= _time - kIncomeWindowSeconds + kTimeSlack) {
        _lastMinuteTotal -= _lastMinuteEarnings.front().second;
        _lastMinuteEarnings.pop_front();
    }
    if (game.session() != nullptr)
        CheckMilestones(false);
    if (_time + kTimeSlack >= _nextSample) {
        Sample(game);
        // The slack is needed here too: at 2.9999999 s the sample for second 3 is taken, and a
        // bare floor would set the next one to 3 again. A long frame from 2.9 to 5.4 s gives one
        // sample, and the next is due at 6.
        _nextSample = std::floor(_time + kTimeSlack) + 1.0;
    }
}

void BalanceReport::End(SimGame& game) {
    if (_samples.empty() || _samples.back().time + kTimeSlack < _time)
        Sample(game);
}

void BalanceReport::Sample(SimGame& game) {
    // Behind the loading scene the counts keep their last values.
    if (game.session() != nullptr) {
        _built = CountTrue(_builtChecks);
        _staffHired = CountTrue(_staffChecks);
    }
    // During the first minute the income is the sum so far, not projected to a full minute.
    _samples.push_back({_time, game.Coins(), _lastMinuteTotal, _guestsServed, _built, _staffHired});
}

std::string BalanceReport::Write() const {
    const std::filesystem::path csvPath = _folder / kCsvFile;
    std::ofstream csv(csvPath, std::ios::binary | std::ios::trunc);
    csv << "time_s,coins,income_per_min,guests_served,built,staff_hired\n";
    char time[32];
    for (const BalanceSample& sample : _samples) {
        std::snprintf(time, sizeof(time), "%.3f", sample.time);
        csv << time << ',' << sample.coins << ',' << sample.incomePerMinute << ',' << sample.guestsServed
            << ',' << sample.built << ',' << sample.staffHired << '\n';
    }
    csv.close();
    // Tested after close, because buffered text may fail only when flushed. A failed open also
    // shows up here, as the writes to it do nothing.
    if (!csv)
        return "--report: cannot write \"" + csvPath.string() + "\"";

    const std::filesystem::path summaryPath = _folder / kSummaryFile;
    std::ofstream summary(summaryPath, std::ios::binary | std::ios::trunc);
    if (!_patchFiles.empty()) {
        summary << "content patches:";
        for (const std::string& file : _patchFiles) summary << ' ' << file;
        summary << "\n";
    }
    summary << "game time of the run: " << Seconds(_time) << "\n";
    for (const BalanceMilestone& milestone : _milestones) {
        summary << milestone.name << ": "
                << (milestone.beforeRun ? "before the run"
                    : milestone.time    ? Seconds(*milestone.time)
                                        : "not reached")
                << "\n";
    }
    summary.close();
    if (!summary)
        return "--report: cannot write \"" + summaryPath.string() + "\"";

    std::vector<double> times;
    std::vector<PlotSeries> series{{"coins", {}},
                                   {"income per minute", {}},
                                   {"guests served", {}},
                                   {"built objects", {}},
                                   {"staff hired", {}}};
    // One value goes to each series per time, which keeps the lengths equal as WriteBalancePlot
    // requires. The indices follow the order of the titles above.
    for (const BalanceSample& sample : _samples) {
        times.push_back(sample.time);
        series[0].values.push_back(sample.coins);
        series[1].values.push_back(static_cast<double>(sample.incomePerMinute));
        series[2].values.push_back(static_cast<double>(sample.guestsServed));
        series[3].values.push_back(sample.built);
        series[4].values.push_back(sample.staffHired);
    }
    if (std::string error = WriteBalancePlot((_folder / kPlotFile).string(), times, series); !error.empty())
        return "--report: " + error;
    return {};
}

}  // namespace soiree
