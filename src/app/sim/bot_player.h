#pragma once
// `soiree-sim --bot`: a player that plays the game from wherever its store stands until the house
// is full (every placement, bar and the cap station built, both rooms bought, all seven staff
// hired) or a game-time limit passes. It sees only what the screen shows (BotEyes), decides with
// BotPlanner and acts only through the joystick and taps on visible UI (BotHands).
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/sim/sim_game.h"

namespace soiree {

struct BotOptions {
    uint64_t seed = 1;
    double seconds = 3.0 * 3600.0;          // game time to play at most
    std::optional<std::string> recordPath;  // where to write the commands as a script
    bool randomInput = false;               // mix in bursts of random stick moves and taps
    double progressEverySeconds = 5.0;      // wall time between progress lines
};

// Reads the value of --seconds or --record into `options`; returns an empty string or what is wrong.
std::string ParseBotOption(const std::string& option, const std::string& value, BotOptions& options);

// Plays the running game. Progress lines and the result go to `err`, a game dump line to `out` at
// the end. Returns kExitOk at a full house, kExitFailed when the limit passed without one, kExitUsage
// when the record file cannot be written.
int RunBot(SimGame& game, const BotOptions& options, std::ostream& out, std::ostream& err);

}  // namespace soiree
