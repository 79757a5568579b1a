#pragma once
// The balance report of a headless run (soiree-sim --report DIR): once per second of game time it
// samples the wallet, the income of the last minute, the guests served, the objects built and the
// staff hired, and notes when the tutorial ended, each room was bought, each staff member hired
// and the house was complete. At the end it writes DIR/balance.csv, DIR/balance.png (the same
// curves) and DIR/summary.txt (those times). Everything is read from the running game (its
// scene, its store, its signals), so it works for any script. Time runs on across restarts.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace soiree {

class SimGame;

struct BalanceSample {
    double time = 0.0;  // seconds of game time since the run began
    int32_t coins = 0;
    int64_t incomePerMinute = 0;  // coins earned in the last 60 s
    int64_t guestsServed = 0;
    int built = 0;  // bars, placements, the cap station and the pizza counter
    int staffHired = 0;
};

// A moment of the run: reached at `time`, or already so in the store the run started from.
struct BalanceMilestone {
    std::string name;
    std::optional<double> time;
    bool beforeRun = false;
};

class BalanceReport {
public:
    // Creates `folder` when missing and checks that the report's files can be written there;
    // returns an empty string or what is wrong.
    static std::string PrepareFolder(const std::filesystem::path& folder);

    explicit BalanceReport(std::filesystem::path folder) : _folder(std::move(folder)) {}

    // Each time the main scene has booted: subscribes to its signals and finds what to watch.
    void OnBoot(SimGame& game);
    // The first sample, once the game has started.
    void Begin(SimGame& game);
    // After every frame of `deltaTime` seconds.
    void OnFrame(SimGame& game, float deltaTime);
    // When the run has ended: one last sample of the final moment, unless a sample was just taken.
    void End(SimGame& game);
    // Writes the three files; returns an empty string or what could not be written.
    std::string Write() const;
    // The content patch files of the run (--set), listed at the top of the summary.
    void SetPatchFiles(std::vector<std::string> files) { _patchFiles = std::move(files); }

    const std::vector<BalanceSample>& samples() const { return _samples; }
    const std::vector<BalanceMilestone>& milestones() const { return _milestones; }

private:
    // A milestone and how to tell it is reached in the current session.
    struct Watched {
        std::string name;
        std::function<bool()> reached;
    };
    void CheckMilestones(bool atFirstSession);
    void Sample(SimGame& game);
    BalanceMilestone& Milestone(const std::string& name);

    std::filesystem::path _folder;
    std::vector<std::string> _patchFiles;
    int _sessions = 0;
    double _time = 0.0;
    double _nextSample = 0.0;
    int64_t _earnedThisFrame = 0;
    std::deque<std::pair<double, int64_t>> _lastMinuteEarnings;
    int64_t _lastMinuteTotal = 0;
    int64_t _guestsServed = 0;
    std::vector<std::function<bool()>> _builtChecks;
    std::vector<std::function<bool()>> _staffChecks;
    std::vector<Watched> _watched;
    int _built = 0;
    int _staffHired = 0;
    std::vector<BalanceSample> _samples;
    std::vector<BalanceMilestone> _milestones;
};

}  // namespace soiree
