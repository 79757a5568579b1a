#pragma once
// Records window play as a soiree-sim script (soiree --record FILE): every pointer event the
// window's input sends to the game (the mouse, touches, and the virtual finger the steering keys
// drive) becomes a `press`, `drag` or `lift` line in pixels of the 1080 x 1920 reference screen,
// between `frames N` lines that count the game's frames. With every recorded frame advancing
// exactly 1/60 s, `soiree-sim --seed N --store COPY --script FILE` on a copy of the store the window
// started with replays the play to the same coins and store.
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "backends/sdl/key_finger.h"

namespace soiree {

class PlayRecorder {
public:
    // Opens (truncates) `path`; nullptr and `error` when it cannot be written.
    static std::unique_ptr<PlayRecorder> Open(const std::string& path, std::string& error);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // The header: how to replay, the seed, the screen's size in pixels.
    void Begin(uint64_t seed, int screenWidth, int screenHeight);
    // A pointer event before the next frame, at a point of a screen of `screenWidth` x `screenHeight`.
    void Pointer(int pointer, const sdl::FingerEvent& event, int screenWidth, int screenHeight);
    // A frame of the game has run.
    void FrameDone() { ++_framesRun; }
    // Writes the frames not written yet and closes the file; returns an empty string or why the
    // recording is incomplete. Called by the destructor when not called before.
    std::string Close();

private:
    PlayRecorder(std::string path, std::ofstream file) : _path(std::move(path)), _file(std::move(file)) {}
    void WriteFrames();

    std::string _path;
    std::ofstream _file;
    long long _framesRun = 0;
    long long _framesWritten = 0;
    bool _closed = false;
};

}  // namespace soiree
