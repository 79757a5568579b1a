#pragma once
// The bot's fingers: the joystick finger and the tapping finger, through the same calls as the
// script's stick, release, tap and click. Every frame's input can be written down as script lines
// that replay the game on a fresh store.
#include <cstdint>
#include <sstream>
#include <string>

#include "app/sim/sim_game.h"
#include "platform/math.h"

namespace soiree {

class BotHands {
public:
    explicit BotHands(SimGame& game) : _game(game) {}

    // Writes the script from here on.
    void StartRecording() { _recording = true; }
    // The script so far, ending with the frames run since the last input.
    std::string Script() const;

    // Holds the stick at `direction`; a direction already held is not moved again.
    void Stick(const Vector2& direction);
    void Release();
    bool Holding() const { return _game.finger().IsHoldingStick(); }
    // Taps the centre of the UI element; returns an empty string or why it cannot.
    std::string Click(const std::string& path);
    void Tap(const Vector2& screenPoint);
    // Quits as a player closing the game would and starts it again on the same store, then runs its
    // first frame; returns an empty string or what went wrong.
    std::string Restart();
    // Runs one frame of the game.
    void Frame();

private:
    void Write(const std::string& line);

    SimGame& _game;
    Vector2 _held{};
    bool _recording = false;
    std::ostringstream _script;
    int64_t _pendingFrames = 0;
};

}  // namespace soiree
