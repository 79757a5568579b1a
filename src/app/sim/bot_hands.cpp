#include "app/sim/bot_hands.h"

#include <algorithm>
#include <cstdio>

#include "app/shared/script.h"

namespace soiree {
namespace {

// Every digit of the float as a double, so the script reads back the very same float.
std::string Exact(float value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
    return text;
}

// "frames N" lines for `count` frames, none longer than a script command may ask for.
std::string FramesLines(int64_t count) {
    std::string lines;
    for (; count > 0; count -= kMaximumScriptFrames)
        lines += "frames " + std::to_string(std::min<int64_t>(count, kMaximumScriptFrames)) + "\n";
    return lines;
}

}  // namespace

void BotHands::Write(const std::string& line) {
    if (!_recording)
        return;
    _script << FramesLines(_pendingFrames) << line << "\n";
    _pendingFrames = 0;
}

std::string BotHands::Script() const {
    return _script.str() + FramesLines(_pendingFrames);
}

void BotHands::Stick(const Vector2& direction) {
    if (Holding() && direction == _held)
        return;
    if (!_game.finger().HoldStick(_game.scene(), direction).empty())
        return;  // no joystick on show
    _held = direction;
    Write("stick " + Exact(direction.x) + " " + Exact(direction.y));
}

void BotHands::Release() {
    if (!Holding())
        return;
    _game.finger().ReleaseStick(_game.scene());
    Write("release");
}

std::string BotHands::Click(const std::string& path) {
    std::string error = VirtualFinger::Click(_game.scene(), path);
    if (error.empty())
        Write("click " + path);
    return error;
}

void BotHands::Tap(const Vector2& screenPoint) {
    VirtualFinger::Tap(_game.scene(), screenPoint);
    Write("tap " + Exact(screenPoint.x) + " " + Exact(screenPoint.y));
}

std::string BotHands::Restart() {
    Write("restart");
    if (std::string error = _game.Stop(); !error.empty())
        return "progress not saved: " + error;
    if (std::string error = _game.Start(); !error.empty())
        return error;
    Frame();
    return {};
}

void BotHands::Frame() {
    _game.Frames(1);
    if (_recording)
        ++_pendingFrames;
}

}  // namespace soiree
